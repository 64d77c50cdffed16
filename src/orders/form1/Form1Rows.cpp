/*
 * Describes the ten entry rows of order form one: where they stand, which cells each has, and the
 * tags the product and operator pickers show for each row. It also adds the routes that send
 * picker results back to those rows. The geometry and the row set are each built once as
 * function-local statics, and the row set takes its cell kinds from the geometry, so the two
 * always agree.
 */
#include "orders/form1/Form1Rows.h"

#include "orders/common/OrderRowRoutes.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/WindowNames.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

namespace {
const QString &Window = window::Scrwd1;
}

const OrderRowGeometry &OrderFormOneRowGeometry()
{
    static const OrderRowGeometry g = [] {
        using Cell = OrderRowGeometry::Cell;
        OrderRowGeometry rows;
        // Row 1's top matches that of the print button, below the column labels at 1920.
        rows.top = 2280;
        rows.pitch = 360;
        rows.height = 375;
        rows.boxFont = SongPoints;
        // A product button, an operator button and, on rows 2 and on, the
        // copy button; no copy button for the operator.
        rows.cells = {
            {Cell::Name, 1560, 1335},      {Cell::ProductButton, 2880, 375}, {Cell::Spec, 3240, 1455},
            {Cell::Unit, 4680, 735},       {Cell::Quantity, 5400, 735},      {Cell::Delivery, 6120, 1455},
            {Cell::CopyButton, 7560, 495}, {Cell::Operator, 8040, 855},      {Cell::OperatorButton, 8880, 375},
            {Cell::Remark, 9240, 975},
        };
        rows.copyCaption = QStringLiteral("名日同上");
        rows.copyFont = CopyButtonPoints;
        // The row numbers, Label8 … Label17.
        rows.beforeRow = [](QWidget *surface, int row, int top) {
            // Rows 2 and 3 get a wider number label than the others. Names run Label8 for row 1 to
            // Label17 for row 10, clear of Label1 to Label7 used by the header columns.
            const int numberWidth = (row == 2 || row == 3) ? 375 : 255;
            buildControl(surface, {Ctl::Label, QStringLiteral("Label%1").arg(7 + row), QString::number(row), 960,
                                   top + 120, numberWidth, 255, SongPoints});
        };
        return rows;
    }();
    return g;
}

const OrderRowSet &OrderFormOneRows()
{
    static const OrderRowSet rows = MakeOrderRowSet(
        OrderFormOneRowCount, OrderFormOneRowGeometry().cellKinds(),
        [](int k) { return QStringLiteral("生产任务单%1").arg(k); },
        [](int k) {
            static const char16_t *const Ordinals[] = {u"第一行", u"第二行", u"第三行", u"第四行", u"第五行",
                                                       u"第六行", u"第七行", u"第八行", u"第九行", u"第十行"};
            // k counts from 1, so only 1 to 10 index the table.
            return QString::fromUtf16(Ordinals[k - 1]);
        });
    return rows;
}

void addForm1PickerRoutes(PickerRouteTables &tables)
{
    // Both route tables are built from the same row set, so product and operator results reach the
    // same rows.
    tables.product += ProductRowRoutes(Window, OrderFormOneRows(), false);
    tables.operators += OperatorRowRoutes(Window, OrderFormOneRows());
}

} // namespace prdx
