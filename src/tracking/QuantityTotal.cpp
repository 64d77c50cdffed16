#include "tracking/QuantityTotal.h"

#include "common/Numbers.h"
#include "platform/Job.h"
#include "tables/OrderLinesTable.h"

namespace prdx {

void QuantityTotal::add(const QString &quantity)
{
    m_sum.add(ReadNumber(quantity));
}

Status FindLinesWithTotal(Database &db, const Selection &selection, FoundLines &found, JobProgress *progress)
{
    found = {};
    if (progress && progress->cancelled())
        return JobCancelled();
    std::vector<qint64> rowids;
    QuantityTotal total;
    bool stopped = false;
    Status s = OrderLinesTable::ForEachQuantity(db, selection, [&](qint64 rowid, QByteArrayView quantity) {
        rowids.push_back(rowid);
        total.add(QString::fromUtf8(quantity));
        if (progress) {
            progress->report(qint64(rowids.size()), -1);
            stopped = progress->cancelled();
        }
        return !stopped;
    });
    // A cancel while the pass met no line to report still stops the search;
    // once the lines are handed over, none is taken.
    if (s && (stopped || (progress && !progress->beginFinishing())))
        s = JobCancelled();
    if (s) {
        found.rowids = std::move(rowids);
        found.total = total.text();
    }
    return s;
}

} // namespace prdx
