#include "orders/form3/Form3Rows.h"

#include "orders/common/OrderRowRoutes.h"
#include "platform/ui/WindowNames.h"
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
    tables.product += ProductRowRoutes(window::Scrwd3, OrderFormThreeRows(), true);
}

const OrderLineTemplate &OrderFormThreeLines()
{
    static const OrderLineTemplate lines = [] {
        OrderLineTemplate t;
        // The 7k−2 box holds the colour: in czr (row 1 keeps the field's name
        // there) and in bz2; the customer goes into bz1.
        t.firstRowOperatorText = QStringLiteral("czr");
        t.spare[0] = OrderLineTemplate::Spare::Header;
        t.spare[1] = OrderLineTemplate::Spare::RowOperator;
        // Row 1 and every later row with a quantity: a row left empty in
        // the middle of an order is printed, so the rows after it are kept too.
        t.storedRows = OrderLineTemplate::StoredRows::SkipZeroQuantity;
        return t;
    }();
    return lines;
}

} // namespace prdx
