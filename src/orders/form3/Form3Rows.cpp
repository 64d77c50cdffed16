#include "orders/form3/Form3Rows.h"

#include "orders/common/OrderRowRoutes.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

const OrderRowSet &OrderFormThreeRows()
{
    static const OrderRowSet rows =
        MakeOrderRowSet(OrderFormThreeRowCount, [](int k) { return QStringLiteral("生产任务单3%1").arg(k); });
    return rows;
}

void addForm3PickerRoutes(PickerRouteTables &tables)
{
    tables.product += ProductRowRoutes(QStringLiteral("scrwd3"), OrderFormThreeRows(), true);
}

} // namespace prdx
