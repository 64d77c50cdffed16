/*
 * Builds, for each named row, the routes the product and operator pickers follow: which picker box
 * lands in which row box, where the focus goes next, and whether the picker hides or closes.
 */
#include "orders/common/OrderRowRoutes.h"

namespace prdx {

QList<PickerRoute> ProductRowRoutes(const QString &window, const OrderRowSet &rows, bool withColour)
{
    QList<PickerRoute> out;
    for (const OrderRowNames &r : rows) {
        PickerRoute route{r.productTag, window, {}, r.quantity, PickerEnd::Hide};
        route.writes = {
            {r.name, QStringLiteral("Text2")}, {r.spec, QStringLiteral("Text7")}, {r.unit, QStringLiteral("Text3")}};
        if (withColour)
            route.writes.append({r.operatorName, QStringLiteral("Text9")});
        route.writes.append({r.remark, QStringLiteral("Text6")});
        // Every row in the set gets a route, even when its product tag is empty because the set
        // was made without a tag function.
        out.append(route);
    }
    return out;
}

QList<PickerRoute> OperatorRowRoutes(const QString &window, const OrderRowSet &rows)
{
    QList<PickerRoute> out;
    for (const OrderRowNames &r : rows) {
        out.append({r.operatorTag,
                    window,
                    {{r.operatorName, QStringLiteral("Text1")}},
                    r.row == 1 ? QString() : r.remark,
                    r.row <= 3 ? PickerEnd::Hide : PickerEnd::Close});
    }
    return out;
}

} // namespace prdx
