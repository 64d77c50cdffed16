#pragma once

#include "common/Twips.h" // TwipsPerMillimetre: one millimetre for the pages and their offsets

#include <QString>
#include <optional>

namespace prdx {

// Print offsets: typed and shown in millimetres, stored in twips. Every fixed
// print layout counts 57 twips to a millimetre. Both forms are plain decimals.

// The stored form (twips, decimal text) of a typed offset in millimetres: the
// number the text begins with, times 57 ("1.5" → "85.5", "abc" → "0").
// Nothing when the offset cannot be stored: its twips pass the largest number,
// or their text would not fit in a settings value.
std::optional<QString> StoredOffset(const QString &shownMillimetres);

// The shown form (millimetres, decimal text) of a stored offset in twips: the
// number the text begins with, divided by 57 ("85.5" → "1.5").
QString ShownOffset(const QString &storedTwips);

} // namespace prdx
