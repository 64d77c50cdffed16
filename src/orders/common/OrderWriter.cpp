#include "orders/common/OrderWriter.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "platform/RecordSet.h"

namespace prdx {

bool IsStoredRow(int index, const OrderRow &row)
{
    return index == 0 || NumberValue(row.quantity) != 0;
}

std::vector<OrderLineRecord> OrderFormOneLines(const OrderHeader &header, const std::vector<OrderRow> &rows,
                                               const QDateTime &now)
{
    const QString stamp = SaveStamp(now);
    std::vector<OrderLineRecord> records;
    for (int i = 0; i < int(rows.size()); ++i) {
        const OrderRow &row = rows[size_t(i)];
        if (!IsStoredRow(i, row))
            continue;
        OrderLineRecord r;
        r.xtbh = stamp;
        r.bh = header.number;
        r.fdrq = now.date();
        r.mc = row.name;
        r.gg = row.spec;
        r.dw = row.unit;
        r.sl = row.quantity;
        r.jhq = row.delivery;
        r.czr = row.operatorName;
        r.bz = row.remark;
        r.fdr = header.issuer;
        r.zt = QString::fromUtf16(NotDelivered);
        r.spare = OrderLineRecord::spareNames();
        records.push_back(std::move(r));
    }
    return records;
}

Status StoreOrderLines(RecordSet &lines, const std::vector<OrderLineRecord> &records)
{
    Database *db = lines.database();
    if (!db)
        return Status::failure(QStringLiteral("没有数据库连接"));
    const Status result = db->transaction([&]() -> Status {
        for (const OrderLineRecord &record : records) {
            if (Status s = lines.addNew(record.byPosition()); !s)
                return s;
        }
        return {};
    });
    // After a commit the record set already holds what was stored: reading
    // the whole table again would cost more than the save. After a rollback
    // it would still list the lines added before the failure; reading again
    // shows exactly what the table holds. A failed reading changes nothing of
    // what was stored, so it is not the save's outcome.
    if (result)
        lines.moveFirst();
    else
        (void)lines.refresh();
    return result;
}

Status WriteOrderLines(RecordSet &lines, const OrderHeader &header, const std::vector<OrderRow> &rows,
                       const QDateTime &now)
{
    return StoreOrderLines(lines, OrderFormOneLines(header, rows, now));
}

QString NextOrderNumber(const QString &number)
{
    return DecimalText(NumberValue(number) + 1);
}

} // namespace prdx
