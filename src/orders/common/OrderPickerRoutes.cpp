#include "orders/common/OrderPickerRoutes.h"

#include "orders/form1/Form1Rows.h"
#include "orders/form3/Form3Rows.h"
#include "orders/form6/Form6Rows.h"
#include "platform/ui/WindowNames.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

namespace {

constexpr auto Close = PickerEnd::Close;

} // namespace

void registerOrderPickerRoutes()
{
    const ProductRouteRow products[] = {
        {u"生产任务单21", window::Scrwd2, u"Text4", u"Text5", u"Text6", nullptr, u"Text8", u"Text7"},
    };
    const ListRouteRow operators[] = {
        {u"生产任务单2", window::Scrwd2, u"Text2", u"Command2", Close},
        // Order form seven's tag: into order form six's first specification box.
        {u"生产任务单6", window::Scrwd6, u"Text2", u"Command2", Close},
    };
    PickerRouteTables t;
    addForm1PickerRoutes(t);
    addForm3PickerRoutes(t);
    addForm6PickerRoutes(t);
    t.product += ProductRoutes(products);
    t.operators += ListRoutes(operators);
    // Order form two's first two configurable columns take a customer's name
    // and contact person; no focus moves, the picker closes.
    t.companies.append(
        {QStringLiteral("生产任务单21"),
         window::Scrwd2,
         {{QStringLiteral("Text9"), QStringLiteral("Text1")}, {QStringLiteral("Text10"), QStringLiteral("Text2")}},
         QString(),
         Close});
    setPickerRoutes(QStringLiteral("orders"), std::move(t));
}

} // namespace prdx
