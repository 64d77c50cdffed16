/*
 * Defines order form four's six-row set and the template for the lines it stores, and moves each
 * shown row's columns into the fields the writer stores.
 */
#include "orders/form4/Form4Lines.h"

namespace prdx {

const OrderRowSet &OrderFormFourRows()
{
    // The set names five cells only, so no specification box, date or button counts as part of a
    // row.
    static const OrderRowSet rows = MakeOrderRowSet(
        OrderFormFourRowCount, {RowCell::Name, RowCell::Unit, RowCell::Quantity, RowCell::Operator, RowCell::Remark});
    return rows;
}

const OrderLineTemplate &OrderFormFourLines()
{
    static const OrderLineTemplate lines = [] {
        using Spare = OrderLineTemplate::Spare;
        OrderLineTemplate t;
        t.status = QString::fromUtf16(Printed);
        t.issueDate = OrderLineTemplate::IssueDate::Header;
        t.delivery = OrderLineTemplate::DeliveryDate::Header;
        t.deliveredOnSave = true;
        t.operatorText = QStringLiteral("备用");
        t.issuerText = QStringLiteral("备用");
        // Spare fields are one-based in name: bz1, bz4, bz5 and bz6 become indices 0, 3, 4 and 5.
        for (const int bz : {1, 4, 5, 6})
            t.spare[size_t(bz - 1)] = Spare::Header;
        t.storedRows = OrderLineTemplate::StoredRows::SkipEmptyRow;
        return t;
    }();
    return lines;
}

OrderRow FormFourStoredRow(const OrderRow &shown)
{
    // This initialiser is positional, so it depends on OrderRow's member order.
    return {shown.name, shown.unit, shown.quantity, shown.operatorName, shown.delivery, QString(), shown.remark};
}

} // namespace prdx
