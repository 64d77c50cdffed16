/*
 * Converts print offsets between typed millimetres and stored twips, reading both leniently with
 * LeadingNumber and writing plain decimals.
 */
#include "common/PrintOffset.h"
#include "common/Numbers.h"
#include "common/SettingsFile.h"

#include <cmath>

namespace prdx {

std::optional<QString> StoredOffset(const QString &shownMillimetres)
{
    const double twips = LeadingNumber(shownMillimetres) * TwipsPerMillimetre;
    // A huge typed number reads as the largest double, and multiplying that by TwipsPerMillimetre
    // overflows to infinity, which has no storable text.
    if (!std::isfinite(twips))
        return std::nullopt;
    QString stored = PlainDecimalText(twips);
    if (stored.size() > MaxSettingBytes)
        return std::nullopt;
    return stored;
}

QString ShownOffset(const QString &storedTwips)
{
    return PlainDecimalText(LeadingNumber(storedTwips) / TwipsPerMillimetre);
}

} // namespace prdx
