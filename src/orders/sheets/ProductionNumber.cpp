/*
 * Turns a typed production number into stored text, checking for blank text first, then text that
 * starts with no number, then the leading number.
 */
#include "orders/sheets/ProductionNumber.h"

#include "common/Numbers.h"

namespace prdx {

QString StoredProductionNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    if (!StartsWithNumber(text))
        return text;
    return PlainDecimalText(LeadingNumber(text));
}

} // namespace prdx
