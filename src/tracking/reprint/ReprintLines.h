#pragma once

#include "common/Status.h"
#include "tracking/reprint/ReprintPage.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace prdx {

class Database;
class RecordSet;

// The names of the seven boxes of row k (1 to 10) of the reprint window, in
// the order name, specification, unit, quantity, delivery date, operator,
// remark: order form one's row names, with text boxes of their own for the
// delivery dates.
QStringList ReprintRowBoxes(int k);

// What one stored order line puts into the window: the header's number,
// issue date and issuer, and the row values, each as the box shows it.
struct ReprintLine
{
    QString number;
    QString issueDate;
    QString issuer;
    ReprintRow row;
};

// The current line of a record set over the order lines.
ReprintLine ReprintLineOf(const RecordSet &lines);

// The order line that the table holds first, read alone; an empty table
// gives an empty line.
[[nodiscard]] Status ReadFirstOrderLine(Database &db, ReprintLine &line);

// The lines whose order number, without its outer blanks, is exactly the typed
// number without its outer blanks, in the table's order, as a record set of their own. On a
// failure `found` holds no line.
[[nodiscard]] Status FindOrderLines(Database &db, const QString &typed, std::unique_ptr<RecordSet> &found);

} // namespace prdx
