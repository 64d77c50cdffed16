#include "tracking/QuantityTotal.h"

#include "platform/Job.h"

#include "common/Numbers.h"
#include "platform/RecordSet.h"
#include "tracking/OrderLineBuffer.h"

namespace prdx {

void QuantityTotal::add(const QString &quantity)
{
    m_sum += NumberValue(quantity);
}

QString QuantityTotal::text() const
{
    return DecimalText(m_sum);
}

Status OrderLinesTotal(const RecordSet &lines, QString &total, JobProgress *progress)
{
    const OrderLineReader reader(lines);
    QuantityTotal sum;
    qint64 done = 0;
    bool stopped = false;
    Status s = lines.forEachRow([&](const RecordSet::WalkedRow &row) {
        sum.add(reader.quantity(row));
        if (progress) {
            progress->report(++done, lines.recordCount());
            stopped = progress->cancelled();
        }
        return !stopped;
    });
    if (s && stopped)
        s = JobCancelled();
    if (s)
        total = sum.text();
    return s;
}

} // namespace prdx
