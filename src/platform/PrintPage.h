#pragma once

#include "platform/Status.h"

#include <QString>
#include <variant>
#include <vector>

namespace prdx {

class Printer;

// A printed page as data: rules and texts in twips, in the order they are
// printed. Pages are built as such lists, tests compare the lists, and one
// routine plays a list onto a printer.

// A line between two absolute points.
struct PageRule
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const PageRule &) const = default;
};

// One text with its top-left corner at (x, y), in `size` points.
struct PageText
{
    double x = 0;
    double y = 0;
    double size = 12;
    QString text;
    bool bold = false;
    bool operator==(const PageText &) const = default;
};

using PageItem = std::variant<PageRule, PageText>;
using PageItems = std::vector<PageItem>;

// Every item moved down by `dy` twips (both ends of a rule).
PageItems ShiftedDown(const PageItems &items, double dy);

// Prints one text: sets x, y and size every time (and bold on for a bold
// item), then prints. An empty text sets the position and prints nothing.
[[nodiscard]] Status PrintTextAt(Printer &printer, const PageText &item);
// Draws one rule as a thin solid black line between absolute points.
[[nodiscard]] Status DrawRule(Printer &printer, const PageRule &rule);
// Plays a list in its order; stops at the first failure.
[[nodiscard]] Status PlayPage(Printer &printer, const PageItems &items);

} // namespace prdx
