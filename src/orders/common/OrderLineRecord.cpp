/*
 * Lays out one order line as the value list the table's insert takes by column position: thirteen
 * named fields, with invalid or absent dates as null values, then the twenty spare values.
 */
#include "orders/common/OrderLineRecord.h"

#include "common/Dates.h"

namespace prdx {

namespace {

QVariant storedDate(const QDate &date)
{
    return date.isValid() ? QVariant(StoredDate(date)) : QVariant();
}

} // namespace

std::array<QVariant, OrderLineRecord::SpareCount> OrderLineRecord::spareNames()
{
    std::array<QVariant, SpareCount> names;
    for (int i = 0; i < SpareCount; ++i)
        names[size_t(i)] = QStringLiteral("bz%1").arg(i + 1);
    return names;
}

QVariantList OrderLineRecord::byPosition() const
{
    QVariantList values;
    values.reserve(ColumnCount);
    values << xtbh << bh << storedDate(fdrq) << mc << gg << dw << sl << storedDate(jhq) << czr << bz << fdr
           << (sjjhq ? storedDate(*sjjhq) : QVariant()) << zt;
    for (const QVariant &v : spare)
        values << v;
    return values;
}

} // namespace prdx
