/*
 * Supplies order form six's row layout, the named row set built from it, the picker routes for its
 * product and operator buttons, and the line template used when its rows are stored; each table is
 * built once in a function-local static and returned by reference.
 */
#include "orders/form6/Form6Rows.h"

#include "orders/common/OrderRowRoutes.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/WindowNames.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

namespace {
const QString &Window = window::Scrwd6;
}

const OrderRowGeometry &OrderFormSixRowGeometry()
{
    static const OrderRowGeometry g = [] {
        using Cell = OrderRowGeometry::Cell;
        OrderRowGeometry rows;
        // Row 1's top is 2760, 480 below the table's head rule at 2280; each following row is 360
        // lower while its boxes are 375 tall.
        rows.top = 2760;
        rows.pitch = 360;
        rows.height = 375;
        rows.boxFont = SongPoints;
        // No date: the whole order has one, in the header.
        rows.cells = {
            {Cell::Name, 1080, 1335},    {Cell::ProductButton, 2400, 375},  {Cell::CopyButton, 2760, 495},
            {Cell::Spec, 3240, 1455},    {Cell::Unit, 4680, 735},           {Cell::Quantity, 5400, 735},
            {Cell::Operator, 6120, 855}, {Cell::OperatorButton, 6960, 375}, {Cell::OperatorCopy, 7320, 495},
            {Cell::Remark, 7800, 1935},
        };
        rows.copyCaption = QStringLiteral("名称同上");
        rows.copyFont = CopyButtonPoints;
        rows.operatorCopyCaption = QStringLiteral("同上");
        // Row numbers from 10 on have two digits, so their label is 375 wide instead of 255.
        rows.beforeRow = [](QWidget *surface, int row, int top) {
            buildControl(surface, {Ctl::Label, QStringLiteral("Label%1").arg(7 + row), QString::number(row), 480,
                                   top + 120, row < 10 ? 255 : 375, 255, SongPoints});
        };
        return rows;
    }();
    return g;
}

const OrderRowSet &OrderFormSixRows()
{
    // The row count and the geometry's cell kinds decide which boxes each row has; the two lambdas
    // build the names of row k from RowCharacter(k).
    static const OrderRowSet rows = MakeOrderRowSet(
        OrderFormSixRowCount, OrderFormSixRowGeometry().cellKinds(),
        [](int k) { return QStringLiteral("生产任务单6") + RowCharacter(k); },
        [](int k) { return QStringLiteral("6") + RowCharacter(k); });
    return rows;
}

void addForm6PickerRoutes(PickerRouteTables &tables)
{
    tables.product += ProductRowRoutes(Window, OrderFormSixRows(), false);
    tables.operators += OperatorRowRoutes(Window, OrderFormSixRows());
}

const OrderLineTemplate &OrderFormSixLines()
{
    static const OrderLineTemplate lines = [] {
        OrderLineTemplate t;
        // One delivery date for the whole order, from the header. A row
        // left without a quantity is skipped, not the end of the order: the
        // filled rows under it are stored too.
        t.delivery = OrderLineTemplate::DeliveryDate::Header;
        t.storedRows = OrderLineTemplate::StoredRows::SkipZeroQuantity;
        return t;
    }();
    return lines;
}

} // namespace prdx
