#include "orders/form3/Form3Rows.h"

#include "orders/common/OrderRowRoutes.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/WindowNames.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

const OrderRowGeometry &OrderFormThreeRowGeometry()
{
    static const OrderRowGeometry g = [] {
        using Cell = OrderRowGeometry::Cell;
        OrderRowGeometry rows;
        rows.top = 3720;
        rows.pitch = 360;
        rows.height = 375;
        rows.boxFont = SongPoints;
        // The 7k−2 box is the row's colour; there is no operator button.
        rows.cells = {
            {Cell::Name, 1560, 1335},      {Cell::ProductButton, 2880, 375}, {Cell::Spec, 3240, 1455},
            {Cell::Unit, 4680, 735},       {Cell::Quantity, 5400, 735},      {Cell::Delivery, 6120, 1455},
            {Cell::CopyButton, 7560, 495}, {Cell::Operator, 8040, 855},      {Cell::Remark, 8880, 975},
        };
        rows.copyCaption = QStringLiteral("名日同上");
        rows.copyFont = CopyButtonPoints;
        rows.beforeRow = [](QWidget *surface, int row, int top) {
            buildControl(surface, {Ctl::Label, QStringLiteral("Label%1").arg(7 + row), QString::number(row), 840,
                                   top + 120, 255, 255, SongPoints});
        };
        return rows;
    }();
    return g;
}

const OrderRowSet &OrderFormThreeRows()
{
    static const OrderRowSet rows = MakeOrderRowSet(OrderFormThreeRowCount, OrderFormThreeRowGeometry().cellKinds(),
                                                    [](int k) { return QStringLiteral("生产任务单3%1").arg(k); });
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
