#pragma once

#include "common/Status.h"
#include "common/Twips.h"

#include <QString>
#include <variant>
#include <vector>

namespace prdx {

class JobProgress;
class Printer;

// A printed page as data: rules and texts in twips, in the order they are
// printed. Pages are built as such lists, tests compare the lists, and one
// routine plays a list onto a printer.

// Positions are twips (common/Twips.h) from the printable origin of the page.
// A cell's text starts this far right of and below its cell's corner (1 mm).
inline constexpr double CellInset = 57;
// Two neighbouring rules of a ruled table, unless the table says otherwise (7 mm).
inline constexpr double RuledRowPitch = 7 * TwipsPerMillimetre;
// The size of a page's texts unless told otherwise.
inline constexpr double PagePoints = 12;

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
    double size = PagePoints;
    QString text;
    bool bold = false;
    bool operator==(const PageText &) const = default;
};

using PageItem = std::variant<PageRule, PageText>;
using PageItems = std::vector<PageItem>;

// Every item moved across by `dx` and down by `dy` twips (both ends of a rule).
PageItems Shifted(const PageItems &items, double dx, double dy);

// One column of a ruled table: its left rule, its head and where the head
// and the row texts start.
struct RuledColumn
{
    double rule = 0;
    QString head;
    double headX = 0;
    double cellX = 0; // unused for the row-number column
};

// The layout of a ruled table page: a head row and `rows` numbered rows
// between horizontal rules `pitch` apart, crossed by each column's left rule
// and the right edge. The first column holds the row numbers.
struct RuledTableLayout
{
    double top = 0;
    double right = 0;
    int rows = 0;
    double pitch = RuledRowPitch;
    std::vector<RuledColumn> columns;
    double rowNumberX = 0;
    // Where a two-digit row number starts; 0: at rowNumberX like the others.
    double twoDigitRowNumberX = 0;
    double textSize = PagePoints;
    PageItems header; // printed after the rules, before the heads
    PageItems footer; // printed after the row numbers, before the rows

    double bottom() const { return top + pitch * (rows + 1); }
    // The top of the texts of row `row` (1 to rows); row 0 is the head row.
    double rowTextY(int row) const { return top + pitch * row + CellInset; }
};

// The page of a ruled table, in printing order: the horizontal rules top to
// bottom, the vertical rules left to right, the header, the heads, the row
// numbers, the footer, then each row's cells left to right. `cells[r][c]` is
// the text of row r + 1 in column c + 1 (the columns after the row numbers);
// missing rows and cells print as empty texts.
PageItems RuledTablePage(const RuledTableLayout &layout, const std::vector<std::vector<QString>> &cells);

// Prints one text: sets x, y and size every time (and bold on for a bold
// item), then prints. An empty text sets the position and prints nothing.
[[nodiscard]] Status PrintTextAt(Printer &printer, const PageText &item);
// Draws one rule as a thin solid black line between absolute points.
[[nodiscard]] Status DrawRule(Printer &printer, const PageRule &rule);
// Plays a list in its order; stops at the first failure.
[[nodiscard]] Status PlayPage(Printer &printer, const PageItems &items);

// The pages of one document, laid out one at a time when the printer asks
// for the next: the printer draws each page and forgets it, so that nothing
// holds a whole document however long it is.
class PageSource
{
public:
    virtual ~PageSource() = default;
    // Lays out the next page into `page` (whatever it held is replaced);
    // false when there is no further page, or when laying out failed or was
    // stopped: status() then says why.
    virtual bool next(PageItems &page) = 0;
    // Why the pages ended early; ok when they ran to their end.
    virtual Status status() const { return {}; }
};

// A few pages laid out beforehand: an order's one page or its two copies.
class ListedPages : public PageSource
{
public:
    explicit ListedPages(std::vector<PageItems> pages)
        : m_pages(std::move(pages))
    {
    }
    bool next(PageItems &page) override;

private:
    std::vector<PageItems> m_pages;
    size_t m_next = 0;
};

// One print action: a printer from services().printers prints the pages of
// `pages` as one document, each page drawn as it is laid out, with a new page
// between two of them, then ends the document. A failure of the printer or
// of the source aborts the document and is returned; the caller then stores
// nothing. After success `notice` holds what the user should be told once
// the caller has finished (where a PDF was saved), or nothing. A print run
// as a job passes its `progress`: the document begins finishing only as it
// goes to the printer (or its PDF into place), and a cancel asked until then
// sends nothing. `documentName` is what the document goes by in the print
// queue ("生产任务单 0012").
[[nodiscard]] Status PrintPages(PageSource &pages, QString &notice, JobProgress *progress = nullptr,
                                const QString &documentName = {});
[[nodiscard]] Status PrintPages(std::vector<PageItems> pages, QString &notice, const QString &documentName = {});

} // namespace prdx
