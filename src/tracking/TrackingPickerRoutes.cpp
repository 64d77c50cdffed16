/*
 * Registers under the key "tracking" the picker route tables for the order query window. Each of
 * the three tables (products, operators, names) holds one row that names the window both as
 * 生产任务单查找 and as window::Scrwdcz.
 */
#include "tracking/TrackingPickerRoutes.h"

#include "platform/ui/WindowNames.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

void registerTrackingPickerRoutes()
{
    // The query window takes the product name alone and keeps its focus.
    const ProductRouteRow products[] = {
        {u"生产任务单查找", window::Scrwdcz, u"Text13", nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    // The operators row and the names row both end with PickerEnd::Close. They differ only in
    // their two boxes: Text14 and Command2 here, Text13 and Text14 below.
    const ListRouteRow operators[] = {
        {u"生产任务单查找", window::Scrwdcz, u"Text14", u"Command2", PickerEnd::Close},
    };
    const ListRouteRow names[] = {
        {u"生产任务单查找", window::Scrwdcz, u"Text13", u"Text14", PickerEnd::Close},
    };
    PickerRouteTables t;
    t.product = ProductRoutes(products);
    t.operators = ListRoutes(operators);
    t.names = ListRoutes(names);
    // The tables are moved in, so t must not be used after this call.
    setPickerRoutes(QStringLiteral("tracking"), std::move(t));
}

} // namespace prdx
