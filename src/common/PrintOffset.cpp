#include "common/PrintOffset.h"
#include "common/Numbers.h"

namespace prdx {

QString StoredOffset(const QString &shownMillimetres)
{
    return DecimalText(NumberValue(shownMillimetres) * TwipsPerMillimetre);
}

QString ShownOffset(const QString &storedTwips)
{
    return DecimalText(NumberValue(storedTwips) / TwipsPerMillimetre);
}

} // namespace prdx
