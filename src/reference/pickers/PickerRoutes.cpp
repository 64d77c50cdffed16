#include "reference/pickers/PickerRoutes.h"

namespace prdx {

namespace {

// A row of the product picker's table: the caller's boxes for the product's
// name, specification, unit, colour and remark, and the box that gets the
// focus. nullptr: the route has no such box.
struct ProductRouteRow
{
    const char16_t *tag;
    const char16_t *window;
    const char16_t *name;   // gets Text2 (品名)
    const char16_t *spec;   // gets Text7 (规格, as edited)
    const char16_t *unit;   // gets Text3 (单位)
    const char16_t *colour; // gets Text9 (备注二)
    const char16_t *remark; // gets Text6 (备注)
    const char16_t *focus;
};

// Every product route only hides the picker, so that it keeps its search.
constexpr ProductRouteRow ProductRoutes[] = {
    {u"生产任务单1", u"scrwd1", u"Text1", u"Text2", u"Text4", nullptr, u"Text6", u"Text3"},
    {u"生产任务单2", u"scrwd1", u"Text8", u"Text9", u"Text7", nullptr, u"Text13", u"Text10"},
    {u"生产任务单3", u"scrwd1", u"Text15", u"Text16", u"Text11", nullptr, u"Text20", u"Text17"},
    {u"生产任务单4", u"scrwd1", u"Text22", u"Text23", u"Text14", nullptr, u"Text27", u"Text24"},
    {u"生产任务单5", u"scrwd1", u"Text29", u"Text30", u"Text18", nullptr, u"Text34", u"Text31"},
    {u"生产任务单6", u"scrwd1", u"Text36", u"Text37", u"Text21", nullptr, u"Text41", u"Text38"},
    {u"生产任务单7", u"scrwd1", u"Text43", u"Text44", u"Text28", nullptr, u"Text48", u"Text45"},
    {u"生产任务单8", u"scrwd1", u"Text50", u"Text51", u"Text35", nullptr, u"Text55", u"Text52"},
    {u"生产任务单9", u"scrwd1", u"Text57", u"Text58", u"Text42", nullptr, u"Text62", u"Text59"},
    {u"生产任务单10", u"scrwd1", u"Text64", u"Text65", u"Text49", nullptr, u"Text69", u"Text66"},
    {u"生产任务单21", u"scrwd2", u"Text4", u"Text5", u"Text6", nullptr, u"Text8", u"Text7"},
    {u"生产任务单31", u"scrwd3", u"Text1", u"Text2", u"Text4", u"Text5", u"Text6", u"Text3"},
    {u"生产任务单32", u"scrwd3", u"Text8", u"Text9", u"Text7", u"Text12", u"Text13", u"Text10"},
    {u"生产任务单33", u"scrwd3", u"Text15", u"Text16", u"Text11", u"Text19", u"Text20", u"Text17"},
    {u"生产任务单34", u"scrwd3", u"Text22", u"Text23", u"Text14", u"Text26", u"Text27", u"Text24"},
    {u"生产任务单35", u"scrwd3", u"Text29", u"Text30", u"Text18", u"Text33", u"Text34", u"Text31"},
    {u"生产任务单36", u"scrwd3", u"Text36", u"Text37", u"Text21", u"Text40", u"Text41", u"Text38"},
    {u"生产任务单37", u"scrwd3", u"Text43", u"Text44", u"Text28", u"Text47", u"Text48", u"Text45"},
    {u"生产任务单38", u"scrwd3", u"Text50", u"Text51", u"Text35", u"Text54", u"Text55", u"Text52"},
    {u"生产任务单61", u"scrwd6", u"Text1", u"Text2", u"Text4", nullptr, u"Text6", u"Text3"},
    {u"生产任务单62", u"scrwd6", u"Text8", u"Text9", u"Text7", nullptr, u"Text13", u"Text10"},
    {u"生产任务单63", u"scrwd6", u"Text15", u"Text16", u"Text11", nullptr, u"Text20", u"Text17"},
    {u"生产任务单64", u"scrwd6", u"Text22", u"Text23", u"Text14", nullptr, u"Text27", u"Text24"},
    {u"生产任务单65", u"scrwd6", u"Text29", u"Text30", u"Text18", nullptr, u"Text34", u"Text31"},
    {u"生产任务单66", u"scrwd6", u"Text36", u"Text37", u"Text21", nullptr, u"Text41", u"Text38"},
    {u"生产任务单67", u"scrwd6", u"Text43", u"Text44", u"Text28", nullptr, u"Text48", u"Text45"},
    {u"生产任务单68", u"scrwd6", u"Text50", u"Text51", u"Text35", nullptr, u"Text55", u"Text52"},
    {u"生产任务单69", u"scrwd6", u"Text57", u"Text58", u"Text42", nullptr, u"Text62", u"Text59"},
    {u"生产任务单6A", u"scrwd6", u"Text64", u"Text65", u"Text49", nullptr, u"Text69", u"Text66"},
    // The query window takes the product name alone and keeps its focus.
    {u"生产任务单查找", u"scrwdcz", u"Text13", nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A row of a one-column picker's table: the target is emptied, then gets Text1.
struct ListRouteRow
{
    const char16_t *tag;
    const char16_t *window;
    const char16_t *target;
    const char16_t *focus; // nullptr: no move
    PickerEnd end;
};

constexpr auto Hide = PickerEnd::Hide;
constexpr auto Close = PickerEnd::Close;

constexpr ListRouteRow OperatorRoutes[] = {
    {u"第一行", u"scrwd1", u"Text5", nullptr, Hide},
    {u"第二行", u"scrwd1", u"Text12", u"Text13", Hide},
    {u"第三行", u"scrwd1", u"Text19", u"Text20", Hide},
    {u"第四行", u"scrwd1", u"Text26", u"Text27", Close},
    {u"第五行", u"scrwd1", u"Text33", u"Text34", Close},
    {u"第六行", u"scrwd1", u"Text40", u"Text41", Close},
    {u"第七行", u"scrwd1", u"Text47", u"Text48", Close},
    {u"第八行", u"scrwd1", u"Text54", u"Text55", Close},
    {u"第九行", u"scrwd1", u"Text61", u"Text62", Close},
    {u"第十行", u"scrwd1", u"Text68", u"Text69", Close},
    {u"生产任务单查找", u"scrwdcz", u"Text14", u"Command2", Close},
    {u"生产任务单2", u"scrwd2", u"Text2", u"Command2", Close},
    {u"61", u"scrwd6", u"Text5", nullptr, Hide},
    {u"62", u"scrwd6", u"Text12", u"Text13", Hide},
    {u"63", u"scrwd6", u"Text19", u"Text20", Hide},
    {u"64", u"scrwd6", u"Text26", u"Text27", Close},
    {u"65", u"scrwd6", u"Text33", u"Text34", Close},
    {u"66", u"scrwd6", u"Text40", u"Text41", Close},
    {u"67", u"scrwd6", u"Text47", u"Text48", Close},
    {u"68", u"scrwd6", u"Text54", u"Text55", Close},
    {u"69", u"scrwd6", u"Text61", u"Text62", Close},
    {u"6A", u"scrwd6", u"Text68", u"Text69", Close},
    // Order form seven's tag: into order form six's first specification box.
    {u"生产任务单6", u"scrwd6", u"Text2", u"Command2", Close},
};

constexpr ListRouteRow NameRoutes[] = {
    {u"生产任务单查找", u"scrwdcz", u"Text13", u"Text14", Close},
};

QString text(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

template<std::size_t N>
QList<PickerRoute> productRoutes(const ProductRouteRow (&rows)[N])
{
    QList<PickerRoute> out;
    for (const ProductRouteRow &row : rows) {
        PickerRoute route{text(row.tag), text(row.window), {}, text(row.focus), PickerEnd::Hide};
        const std::pair<const char16_t *, const char16_t *> pairs[] = {
            {row.name, u"Text2"}, {row.spec, u"Text7"}, {row.unit, u"Text3"},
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

template<std::size_t N>
QList<PickerRoute> listRoutes(const ListRouteRow (&rows)[N])
{
    QList<PickerRoute> out;
    for (const ListRouteRow &row : rows)
        out.append({text(row.tag), text(row.window), {{text(row.target), QStringLiteral("Text1")}},
                    text(row.focus), row.end});
    return out;
}

} // namespace

const QList<PickerRoute> &productPickerRoutes()
{
    static const QList<PickerRoute> routes = productRoutes(ProductRoutes);
    return routes;
}

const QList<PickerRoute> &operatorPickerRoutes()
{
    static const QList<PickerRoute> routes = listRoutes(OperatorRoutes);
    return routes;
}

const QList<PickerRoute> &unitPickerRoutes()
{
    // No window of the program addresses the unit picker.
    static const QList<PickerRoute> routes;
    return routes;
}

const QList<PickerRoute> &namePickerRoutes()
{
    static const QList<PickerRoute> routes = listRoutes(NameRoutes);
    return routes;
}

} // namespace prdx
