#include "reference/pickers/PickerRoutes.h"

#include "orders/form1/Form1Rows.h"
#include "orders/form3/Form3Rows.h"
#include "orders/form6/Form6Rows.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

// A row of the product picker's table: the caller's boxes for the product's
// name, specification, unit, colour and remark, and the box that gets the
// focus. nullptr: the route has no such box.
struct ProductRouteRow
{
    const char16_t *tag;
    QString window;
    const char16_t *name;   // gets Text2 (品名)
    const char16_t *spec;   // gets Text7 (规格, as edited)
    const char16_t *unit;   // gets Text3 (单位)
    const char16_t *colour; // gets Text9 (备注二)
    const char16_t *remark; // gets Text6 (备注)
    const char16_t *focus;
};

// The routes of windows without order rows. Every product route only hides
// the picker, so that it keeps its search.
const ProductRouteRow ProductRoutes[] = {
    {u"生产任务单21", window::Scrwd2, u"Text4", u"Text5", u"Text6", nullptr, u"Text8", u"Text7"},
    // The query window takes the product name alone and keeps its focus.
    {u"生产任务单查找", window::Scrwdcz, u"Text13", nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A row of a one-column picker's table: the target is emptied, then gets Text1.
struct ListRouteRow
{
    const char16_t *tag;
    QString window;
    const char16_t *target;
    const char16_t *focus; // nullptr: no move
    PickerEnd end;
};

constexpr auto Close = PickerEnd::Close;

const ListRouteRow OperatorRoutes[] = {
    {u"生产任务单查找", window::Scrwdcz, u"Text14", u"Command2", Close},
    {u"生产任务单2", window::Scrwd2, u"Text2", u"Command2", Close},
    // Order form seven's tag: into order form six's first specification box.
    {u"生产任务单6", window::Scrwd6, u"Text2", u"Command2", Close},
};

const ListRouteRow NameRoutes[] = {
    {u"生产任务单查找", window::Scrwdcz, u"Text13", u"Text14", Close},
};

QString text(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

template <std::size_t N> QList<PickerRoute> productRoutes(const ProductRouteRow (&rows)[N])
{
    QList<PickerRoute> out;
    for (const ProductRouteRow &row : rows) {
        PickerRoute route{text(row.tag), row.window, {}, text(row.focus), PickerEnd::Hide};
        const std::pair<const char16_t *, const char16_t *> pairs[] = {
            {row.name, u"Text2"},   {row.spec, u"Text7"},   {row.unit, u"Text3"},
            {row.colour, u"Text9"}, {row.remark, u"Text6"},
        };
        for (const auto &[target, box] : pairs) {
            if (target)
                route.writes.append({text(target), text(box)});
        }
        out.append(route);
    }
    return out;
}

template <std::size_t N> QList<PickerRoute> listRoutes(const ListRouteRow (&rows)[N])
{
    QList<PickerRoute> out;
    for (const ListRouteRow &row : rows)
        out.append(
            {text(row.tag), row.window, {{text(row.target), QStringLiteral("Text1")}}, text(row.focus), row.end});
    return out;
}

const PickerRouteTables &tables()
{
    static const PickerRouteTables all = [] {
        PickerRouteTables t;
        addForm1PickerRoutes(t);
        addForm3PickerRoutes(t);
        addForm6PickerRoutes(t);
        t.product += productRoutes(ProductRoutes);
        t.operators += listRoutes(OperatorRoutes);
        // No window of the program addresses the unit picker.
        t.names += listRoutes(NameRoutes);
        // Order form two's first two configurable columns take a customer's
        // name and contact person; no focus moves, the picker closes.
        t.companies.append(
            {QStringLiteral("生产任务单21"),
             window::Scrwd2,
             {{QStringLiteral("Text9"), QStringLiteral("Text1")}, {QStringLiteral("Text10"), QStringLiteral("Text2")}},
             QString(),
             PickerEnd::Close});
        return t;
    }();
    return all;
}

} // namespace

const QList<PickerRoute> &productPickerRoutes()
{
    return tables().product;
}

const QList<PickerRoute> &operatorPickerRoutes()
{
    return tables().operators;
}

const QList<PickerRoute> &unitPickerRoutes()
{
    return tables().units;
}

const QList<PickerRoute> &namePickerRoutes()
{
    return tables().names;
}

const QList<PickerRoute> &companyPickerRoutes()
{
    return tables().companies;
}

} // namespace prdx
