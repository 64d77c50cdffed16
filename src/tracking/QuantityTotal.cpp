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

QString OrderLinesTotal(const RecordSet &lines)
{
    const OrderLineReader reader(lines);
    QuantityTotal total;
    const int n = lines.recordCount();
    for (int row = 0; row < n; ++row)
        total.add(reader.quantity(row));
    return total.text();
}

} // namespace prdx
