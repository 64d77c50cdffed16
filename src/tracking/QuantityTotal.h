#pragma once

#include "common/DecimalSum.h"
#include "common/Status.h"

#include <QString>
#include <vector>

namespace prdx {

class Database;
class JobProgress;
struct Selection;

// The total quantity of order lines: the exact sum of the number each
// quantity text begins with, as NumberValue reads it ("3个" is 3, "约5" and ""
// are 0), written as DecimalSum writes it ("115.5", "1500", "0.0000001").
class QuantityTotal
{
public:
    void add(const QString &quantity);
    QString text() const { return m_sum.text(); }

private:
    DecimalSum m_sum;
};

// What a search of the order lines found: their rowids in the table's order,
// and the total of their quantities.
struct FoundLines
{
    std::vector<qint64> rowids;
    QString total;
};

// The lines of scrwb that `selection` finds and their total, in one pass over
// the table. A failure is returned and `found` is left empty. With
// `progress`, each line found is reported (how many there are is known only
// at the end) and a cancel stops the search (returned as a failure).
[[nodiscard]] Status FindLinesWithTotal(Database &db, const Selection &selection, FoundLines &found,
                                        JobProgress *progress = nullptr);

} // namespace prdx
