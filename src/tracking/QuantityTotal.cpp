#include "tracking/QuantityTotal.h"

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

Status OrderLinesTotal(const RecordSet &lines, QString &total)
{
    const OrderLineReader reader(lines);
    QuantityTotal sum;
    const Status s = lines.forEachRow([&](const RecordSet::WalkedRow &row) {
        sum.add(reader.quantity(row));
        return true;
    });
    if (s)
        total = sum.text();
    return s;
}

} // namespace prdx
