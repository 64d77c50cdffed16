#pragma once

#include "common/Status.h"

#include <QString>

namespace prdx {

class JobProgress;
class RecordSet;

// The total quantity of order lines: the sum of the number each quantity
// text begins with (NumberValue: "3个" is 3, "约5" and "" are 0), as
// DecimalText ("115.5", "1500").
class QuantityTotal
{
public:
    void add(const QString &quantity);
    double sum() const { return m_sum; }
    QString text() const;

private:
    double m_sum = 0;
};

// The total of every line of the record set into `total`, walking the lines
// without keeping them; the current row does not move. A reading that fails
// is returned and `total` is left as it was. With `progress`, each line is
// reported and a cancel stops the walk (returned as a failure).
[[nodiscard]] Status OrderLinesTotal(const RecordSet &lines, QString &total, JobProgress *progress = nullptr);

} // namespace prdx
