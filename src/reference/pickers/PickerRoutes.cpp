/*
 * Keeps the picker route tables in one process-wide registry of named groups. Each setPickerRoutes
 * call replaces or adds one group and rebuilds the joined tables that the five accessors return.
 * ProductRoutes and ListRoutes turn compact rows into routes.
 */
#include "reference/pickers/PickerRoutes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace prdx {

namespace {

// A null pointer gives a null QString, so an absent focus stays empty and moves nothing.
QString text(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

struct Registry
{
    std::vector<std::pair<QString, PickerRouteTables>> groups;
    PickerRouteTables all;

    // The join is rebuilt from scratch in group registration order, so a replaced group keeps its
    // place. When two groups share a tag, findRoute finds the earlier group's route first.
    void join()
    {
        all = {};
        for (const auto &[group, t] : groups) {
            all.product += t.product;
            all.operators += t.operators;
            all.units += t.units;
            all.names += t.names;
            all.companies += t.companies;
        }
    }
};

Registry &registry()
{
    // Constructed on first use, so setting routes and reading them work in any order of startup.
    static Registry r;
    return r;
}

const PickerRouteTables &tables()
{
    return registry().all;
}

} // namespace

void setPickerRoutes(const QString &group, PickerRouteTables routes)
{
    Registry &r = registry();
    auto it = std::find_if(r.groups.begin(), r.groups.end(), [&](const auto &g) { return g.first == group; });
    if (it != r.groups.end())
        it->second = std::move(routes);
    else
        r.groups.emplace_back(group, std::move(routes));
    // The accessors return references to `all`, which stays the same object; only its contents
    // change after each join.
    r.join();
}

QList<PickerRoute> ProductRoutes(std::span<const ProductRouteRow> rows)
{
    QList<PickerRoute> out;
    for (const ProductRouteRow &row : rows) {
        // Product routes always end by hiding the picker.
        PickerRoute route{text(row.tag), row.window, {}, text(row.focus), PickerEnd::Hide};
        const std::pair<const char16_t *, const char16_t *> pairs[] = {
            {row.name, u"Text2"},   {row.spec, u"Text7"},   {row.unit, u"Text3"},
            {row.colour, u"Text9"}, {row.remark, u"Text6"},
        };
        // Only targets the row names are written, in the order name, spec, unit, colour, remark,
        // each from its fixed picker box.
        for (const auto &[target, box] : pairs) {
            if (target)
                route.writes.append({text(target), text(box)});
        }
        out.append(route);
    }
    return out;
}

QList<PickerRoute> ListRoutes(std::span<const ListRouteRow> rows)
{
    QList<PickerRoute> out;
    // Each list route makes exactly one write: picker box Text1 into the row's target control.
    for (const ListRouteRow &row : rows)
        out.append(
            {text(row.tag), row.window, {{text(row.target), QStringLiteral("Text1")}}, text(row.focus), row.end});
    return out;
}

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
