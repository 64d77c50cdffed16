#pragma once

#include "platform/PrintPage.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace prdx {

// The page of order form five: two workshop instruction sheets one below the
// other, the powder-mixing floor's "二楼打粉生产指令单" and the production
// floor's "一楼生产车间指令单". Every item is bold; the titles are 14 and 12
// points, everything else 10. Positions are twips before the page offset; the
// first sheet lies on tenths of a millimetre, so they keep their fractions.

// The font sizes of the sheets.
inline constexpr double FirstSheetTitlePoints = 14;
inline constexpr double SecondSheetTitlePoints = 12;
inline constexpr double SheetPoints = 10;

// The page in printing order: the first sheet's rules, then its texts, then
// the second sheet's rules and texts. `boxText` gives the text of a box of
// the window by its name; a value is printed as it is, an empty one leaves
// its cell blank.
PageItems InstructionSheetsPage(const std::function<QString(const QString &)> &boxText);

// A page offset in whole twips from the twips a settings box holds: the
// nearest whole number, a half going to the even neighbour (142.5 → 142,
// 85.5 → 86). Nothing when the number is not finite or lies beyond what a
// 32-bit position holds.
std::optional<std::int32_t> WholeTwipsOffset(double twips);

} // namespace prdx
