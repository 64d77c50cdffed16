#pragma once

#include "common/Status.h"
#include "tables/Selection.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace prdx {

class Database;
class JobProgress;
class RecordSet;

// What the tracking windows search order lines by. Each value is taken as the
// user typed it; the search trims it.
struct OrderLineCriteria
{
    // Field of the order lines and the text it must contain. An empty text
    // still asks the field for some text, so a field without a value is not found.
    std::vector<std::pair<QString, QString>> contains;
    // Delivery dates from the first to the last day, both included.
    std::optional<std::pair<QDate, QDate>> delivery;
    // Status word compared exactly.
    std::optional<QString> status;
};

// The order lines: the statements on their table, and its name.
namespace OrderLinesTable {

inline const QString Name = QStringLiteral("scrwb");

// A record set that selects no line: lines are added through it by position
// without reading the table, so a table of a million lines costs nothing.
std::unique_ptr<RecordSet> NoLines(Database &db);

// The order number of the last stored line (greatest rowid); "" for an empty
// table or a line without a number. One row is read, whatever the table's size.
[[nodiscard]] Status LastNumber(Database &db, QString &number);

// The line the table holds first, alone, as a read record set (empty for an
// empty table).
[[nodiscard]] Status FirstLine(Database &db, std::unique_ptr<RecordSet> &first);

// The lines whose order number, without its outer blanks, is exactly `number`
// (already without its outer blanks), in the table's order: "1" is not part of
// "10" or "21". On a failure `found` holds no line.
[[nodiscard]] Status LinesNumbered(Database &db, const QString &number, std::unique_ptr<RecordSet> &found);

// The lines `selection` finds, in one pass in the table's order: `visit` gets
// each line's rowid and its quantity (sl) as the stored UTF-8 text (empty for
// no value), valid only while it runs, and returns false to stop.
[[nodiscard]] Status ForEachQuantity(Database &db, const Selection &selection,
                                     const std::function<bool(qint64 rowid, QByteArrayView quantity)> &visit);

// The delivery range as text comparisons on the stored yyyy-MM-dd form that
// include the whole last day (also a stored value carrying a time), the
// status as `= ?`, then the contains matches as `like ?` bound to '%' +
// trimmed value + '%' (a typed % or _ stays a wildcard; SQLite's like ignores
// the case of Latin letters), an empty value finding the same lines as '%%';
// all joined by and, the conditions that leave the fewest lines first.
Selection Matching(const OrderLineCriteria &criteria);

// Deletes every line but the first in the table's order, in one statement and
// one transaction: all of them go, or none. `progress` hears how many lines
// of `total` (< 0: not known) are deleted, and stopping it rolls the delete
// back, even half way through its statement (JobCancelled()). Whatever
// `progress` throws is thrown here, after the rollback.
[[nodiscard]] Status DeleteAllButFirst(Database &db, JobProgress &progress, qint64 total);

} // namespace OrderLinesTable

} // namespace prdx
