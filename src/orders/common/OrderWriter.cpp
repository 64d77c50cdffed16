/*
 * Turns the rows of an order into lines for the order-lines table and adds them. StoredRowIndexes
 * picks the rows that the template's rule keeps, OrderLines builds one record per kept row from
 * the header, the row and the template, and StoreOrderLines adds the records in one transaction,
 * reading its table again unless the commit succeeds. The record set path (WriteOrderLines on a
 * RecordSet) adds through a set the window already holds. The database path (AddOrderLines and the
 * other WriteOrderLines) adds through a record set that selects no line. The last two functions
 * propose the next order number.
 */
#include "orders/common/OrderWriter.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "platform/ReadAgainOnExit.h"
#include "platform/RecordSet.h"
#include "tables/OrderLinesTable.h"

namespace prdx {

bool IsStoredRow(int index, const OrderRow &row)
{
    // Row 0 passes whatever it holds; for a later row, a quantity of "0" or "" has number value 0,
    // so the row is left out.
    return index == 0 || NumberValue(row.quantity) != 0;
}

bool HasContent(const OrderRow &row)
{
    // Pointers let one loop test the six text fields without copying them; trimmed() makes a field
    // of blanks count as empty.
    for (const QString *text : {&row.name, &row.spec, &row.unit, &row.quantity, &row.operatorName, &row.remark}) {
        if (!text->trimmed().isEmpty())
            return true;
    }
    return false;
}

std::vector<int> StoredRowIndexes(const OrderLineTemplate &lines, const std::vector<OrderRow> &rows)
{
    using Rule = OrderLineTemplate::StoredRows;
    std::vector<int> stored;
    for (int i = 0; i < int(rows.size()); ++i) {
        const OrderRow &row = rows[size_t(i)];
        // Row 0 is taken before the rule is read, so even a Stop rule returns at least index 0
        // when there are rows; no rows give an empty list.
        if (i == 0) {
            stored.push_back(i);
            continue;
        }
        // SkipZeroQuantity adds the row itself and continues; the other cases break to the shared
        // push below or leave early. With quantities 5, 0, 3, SkipZeroQuantity gives {0, 2} and
        // StopAtZeroQuantity gives {0}.
        switch (lines.storedRows) {
        case Rule::SkipZeroQuantity:
            if (IsStoredRow(i, row))
                stored.push_back(i);
            continue;
        case Rule::StopAtZeroQuantity:
            if (NumberValue(row.quantity) == 0)
                return stored;
            break;
        case Rule::StopAtZeroName:
            // Ends the scan at the first later row whose name has number value 0; filled rows
            // after it are not looked at.
            if (NumberValue(row.name) == 0)
                return stored;
            break;
        case Rule::SkipEmptyRow:
            // Only a row with no text at all is dropped, so a named row with quantity 0 is still
            // stored under this rule.
            if (!HasContent(row))
                continue;
            break;
        }
        stored.push_back(i);
    }
    return stored;
}

std::vector<OrderLineRecord> OrderLines(const OrderLineTemplate &lines, const OrderHeader &header,
                                        const std::vector<OrderRow> &rows, const QDateTime &now)
{
    using Spare = OrderLineTemplate::Spare;
    // Stamp and day both come from the single `now`, so every line of this save carries the same
    // values.
    const QString stamp = SaveStamp(now);
    const QDate today = now.date();
    std::vector<OrderLineRecord> records;
    for (const int i : StoredRowIndexes(lines, rows)) {
        const OrderRow &row = rows[size_t(i)];
        OrderLineRecord r;
        r.xtbh = stamp;
        r.bh = header.number;
        // SaveDay dates each line with the save's day; any other choice takes the header's issue
        // date.
        r.fdrq = lines.issueDate == OrderLineTemplate::IssueDate::SaveDay ? today : header.issueDate;
        r.mc = row.name;
        r.gg = row.spec;
        r.dw = row.unit;
        r.sl = row.quantity;
        r.jhq = lines.delivery == OrderLineTemplate::DeliveryDate::EachRow ? row.delivery : header.delivery;
        r.czr = row.operatorName;
        // The overrides run in order: operatorText replaces every row's operator, then
        // firstRowOperatorText replaces it again on row 0 only, so on row 0 the first-row text
        // wins.
        if (lines.operatorText)
            r.czr = *lines.operatorText;
        if (i == 0 && lines.firstRowOperatorText)
            r.czr = *lines.firstRowOperatorText;
        r.bz = row.remark;
        r.fdr = lines.issuerText ? *lines.issuerText : header.issuer;
        // Without deliveredOnSave the field keeps whatever OrderLineRecord gives it by default.
        if (lines.deliveredOnSave)
            r.sjjhq = today;
        r.zt = lines.status;
        // Slots marked neither Header nor RowOperator keep the value from spareNames().
        // lines.spare and header.spare are indexed by the same s, so each needs at least as many
        // entries as that list.
        r.spare = OrderLineRecord::spareNames();
        for (size_t s = 0; s < r.spare.size(); ++s) {
            if (lines.spare[s] == Spare::Header)
                r.spare[s] = header.spare[s];
            else if (lines.spare[s] == Spare::RowOperator)
                r.spare[s] = row.operatorName;
        }
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<OrderLineRecord> OrderFormOneLines(const OrderHeader &header, const std::vector<OrderRow> &rows,
                                               const QDateTime &now)
{
    // Form one's layout is a default template, the same one its description's lines() hands out.
    return OrderLines(OrderLineTemplate{}, header, rows, now);
}

Status StoreOrderLines(RecordSet &lines, const std::vector<OrderLineRecord> &records)
{
    // Without a connection the call fails before any transaction, and the record set is left as it
    // was.
    Database *db = lines.database();
    if (!db)
        return Status::failure(QStringLiteral("没有数据库连接"));
    // After a rollback the record set would still list the lines added before
    // it: on every way out but a commit, a throw included, it reads its table
    // again and shows exactly what is stored. After a commit it already holds
    // what was stored: reading the whole table again would cost more than the
    // save. A failed reading changes nothing of what was stored, so it is not
    // the save's outcome.
    ReadAgainOnExit readAgain([&lines] { return lines.refresh(); });
    // The first failing addNew ends the loop, and its status becomes the transaction's result; a
    // default Status after the last record counts as success.
    const Status result = db->transaction([&]() -> Status {
        for (const OrderLineRecord &record : records) {
            if (Status s = lines.addNew(record.byPosition()); !s)
                return s;
        }
        return {};
    });
    if (result) {
        readAgain.dismiss();
        lines.moveFirst();
    } else {
        (void)readAgain.now();
    }
    return result;
}

Status WriteOrderLines(RecordSet &lines, const OrderHeader &header, const std::vector<OrderRow> &rows,
                       const QDateTime &now)
{
    return StoreOrderLines(lines, OrderFormOneLines(header, rows, now));
}

Status AddOrderLines(Database *db, const std::vector<OrderLineRecord> &records)
{
    if (!db)
        return Status::failure(QStringLiteral("没有数据库连接"));
    // Adding lines by position needs none of the stored ones: a record set
    // that selects no line, so a table of a million lines costs nothing here.
    const Status s = StoreOrderLines(*OrderLinesTable::NoLines(*db), records);
    // A success is passed through unchanged; only a failure is replaced, its message kept inside
    // the text that names the database file.
    return s ? s : Status::failure(DatabaseWriteFailureText(db->path(), s.message()));
}

Status WriteOrderLines(Database &db, const OrderLineTemplate &lines, const OrderHeader &header,
                       const std::vector<OrderRow> &rows, const QDateTime &now)
{
    return AddOrderLines(&db, OrderLines(lines, header, rows, now));
}

QString NextOrderNumber(const QString &number)
{
    return DecimalText(NumberValue(number) + 1);
}

QString NextPlainOrderNumber(const QString &number)
{
    return PlainDecimalText(LeadingNumber(number) + 1);
}

} // namespace prdx
