#include "common/PrintOffset.h"
#include "common/Numbers.h"

namespace prdx {

QString StoredOffset(const QString &shownMillimetres)
{
    return DecimalText(LeadingNumber(shownMillimetres) * TwipsPerMillimetre);
}

QString ShownOffset(const QString &storedTwips)
{
    return DecimalText(LeadingNumber(storedTwips) / TwipsPerMillimetre);
}

} // namespace prdx
