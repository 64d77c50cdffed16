#pragma once

#include "common/Status.h"
#include "orders/common/OrderHeader.h"
#include "orders/common/OrderLineRecord.h"
#include "orders/common/OrderLineTemplate.h"
#include "orders/common/OrderRow.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace prdx {

class Database;
class RecordSet;

// Whether a row of an order is stored: the first row always, a later row
// when the number value of its quantity is not 0. A zero row is skipped, and
// the rows after it are still looked at, so a filled row after a gap is kept.
bool IsStoredRow(int index, const OrderRow &row);

// Whether any text of a row holds more than blanks (the date does not count).
bool HasContent(const OrderRow &row);

// Which rows of an order the template stores, by index, in row order.
std::vector<int> StoredRowIndexes(const OrderLineTemplate &lines, const std::vector<OrderRow> &rows);

// The lines of one save at `now` as the template lays them out: one per
// stored row, in row order, sharing the stamp.
std::vector<OrderLineRecord> OrderLines(const OrderLineTemplate &lines, const OrderHeader &header,
                                        const std::vector<OrderRow> &rows, const QDateTime &now);

// The lines of order form one for one save at `now`: one per stored row, in
// row order, sharing the stamp, the order number, the day of the save as the
// issue date, the issuer and the status "未交货".
std::vector<OrderLineRecord> OrderFormOneLines(const OrderHeader &header, const std::vector<OrderRow> &rows,
                                               const QDateTime &now);

// Adds lines to the end of `lines`' table in one transaction: all of them
// are stored, or none. After a failure, a throw included, the record set
// reads its table again, so it never shows a line that was not stored.
[[nodiscard]] Status StoreOrderLines(RecordSet &lines, const std::vector<OrderLineRecord> &records);

// Saves the order of order form one through the record set on scrwb.
[[nodiscard]] Status WriteOrderLines(RecordSet &lines, const OrderHeader &header, const std::vector<OrderRow> &rows,
                                     const QDateTime &now);

// Adds lines to the end of scrwb in one transaction without reading the
// lines already stored. No connection is a failure: nothing is stored. A
// failure of the database file names it (DatabaseWriteFailureText).
[[nodiscard]] Status AddOrderLines(Database *db, const std::vector<OrderLineRecord> &records);

// Saves an order as the template lays out its lines, adding them to scrwb
// without reading the lines already stored.
[[nodiscard]] Status WriteOrderLines(Database &db, const OrderLineTemplate &lines, const OrderHeader &header,
                                     const std::vector<OrderRow> &rows, const QDateTime &now);

// The number proposed after `number`: its number value plus one, as plain
// decimal text ("0012" → "13", "12.5" → "13.5", "" or "abc" → "1").
QString NextOrderNumber(const QString &number);

// The number proposed after `number` in the order windows that write plain
// decimals only (order forms two and four): the number its text begins with,
// a D exponent read as E ("1D2" → "101"), plus one, never in exponent form.
QString NextPlainOrderNumber(const QString &number);

} // namespace prdx
