#pragma once

namespace prdx {

// The units that pages, print offsets and window layouts are measured in:
// positions in twips (1/1440 inch).
inline constexpr double TwipsPerInch = 1440;
inline constexpr double TwipsPerPoint = 20;
inline constexpr double TwipsPerMillimetre = 57; // the pages' own millimetre, not 56.7

} // namespace prdx
