/*
 * Builds printer operations, reads a list of them into pages of placed texts and lines, and checks
 * those items before printing. PagesOf feeds each operation to one PageReader, whose position,
 * size and weight carry from one operation to the next and across pages. RefusalOf then walks the
 * pages in order and returns the first refused item's reason.
 */
#include "platform/PrinterOperations.h"

#include "common/Numbers.h"

#include <cmath>
#include <limits>

namespace prdx {

namespace {

constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();
constexpr double FarthestTwips = 1'000'000;
constexpr double LargestPoints = 1'000;

bool placeable(double twips)
{
    // NaN fails isfinite, so an item whose position is not a number is refused here.
    return std::isfinite(twips) && std::abs(twips) <= FarthestTwips;
}

// A number in a message: its decimal text, and words where it has none.
QString shown(double value)
{
    // NaN and infinities are caught before DecimalText so that they come out as words.
    if (std::isnan(value))
        return QStringLiteral("非数字");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("无穷大") : QStringLiteral("负无穷大");
    return DecimalText(value);
}

} // namespace

PrinterOperation PrinterOperation::of(PrinterOp op)
{
    PrinterOperation o;
    o.op = op;
    return o;
}

PrinterOperation PrinterOperation::valued(PrinterOp op, double value)
{
    PrinterOperation o = of(op);
    o.value = value;
    return o;
}

PrinterOperation PrinterOperation::bolded(bool bold)
{
    PrinterOperation o = of(PrinterOp::SetBold);
    o.bold = bold;
    return o;
}

PrinterOperation PrinterOperation::printed(const QString &text)
{
    PrinterOperation o = of(PrinterOp::PrintText);
    o.text = text;
    return o;
}

PrinterOperation PrinterOperation::line(double x1, double y1, double x2, double y2)
{
    PrinterOperation o = of(PrinterOp::DrawLine);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    return o;
}

std::vector<PageItems> PagesOf(const std::vector<PrinterOperation> &operations)
{
    // Starts with one page, so an empty list still gives one empty page, and items before any
    // NewPage land on it.
    std::vector<PageItems> out(1);
    PageReader reader;
    for (const PrinterOperation &o : operations)
        reader.take(o, out);
    return out;
}

void PageReader::take(const PrinterOperation &o, std::vector<PageItems> &pages)
{
    // The items need a last page to go to, even when the caller passes an empty list.
    if (pages.empty())
        pages.emplace_back();
    switch (o.op) {
    case PrinterOp::SetCurrentX:
        m_x = o.value;
        break;
    case PrinterOp::SetCurrentY:
        m_y = o.value;
        break;
    case PrinterOp::SetFontSize:
        m_size = o.value;
        break;
    case PrinterOp::SetBold:
        m_bold = o.bold;
        break;
    case PrinterOp::PrintText:
        pages.back().emplace_back(PageText{m_x, m_y, m_size, o.text, m_bold});
        // The next print without a new x and y gets NaN, which RefusalOf then refuses.
        m_x = Unknown;
        m_y = Unknown;
        break;
    case PrinterOp::DrawLine:
        // A line carries its own end points and leaves the current position and settings as they
        // are.
        pages.back().emplace_back(PageRule{o.x1, o.y1, o.x2, o.y2});
        break;
    case PrinterOp::NewPage:
        // Position, size and weight stay in force on the new page; only where items go changes.
        pages.emplace_back();
        break;
    case PrinterOp::EndDocument:
        break;
    }
}

QString RefusalOf(const PageItem &item)
{
    if (const auto *r = std::get_if<PageRule>(&item)) {
        if (!placeable(r->x1) || !placeable(r->y1) || !placeable(r->x2) || !placeable(r->y2))
            return QStringLiteral("一条线的位置超出纸面（%1, %2 至 %3, %4）。")
                .arg(shown(r->x1), shown(r->y1), shown(r->x2), shown(r->y2));
        return {};
    }
    const auto &t = std::get<PageText>(item);
    if (!placeable(t.x) || !placeable(t.y))
        return QStringLiteral("“%1”的位置超出纸面（%2, %3）。").arg(t.text, shown(t.x), shown(t.y));
    // The size must lie in (0, 1000]: 12 passes, while 0, -3 and 1000.5 fail.
    if (!std::isfinite(t.size) || t.size <= 0 || t.size > LargestPoints)
        return QStringLiteral("“%1”的字号 %2 无效。").arg(t.text, shown(t.size));
    return {};
}

QString RefusalOf(const std::vector<PageItems> &pages)
{
    for (const PageItems &page : pages) {
        for (const PageItem &item : page) {
            if (const QString why = RefusalOf(item); !why.isEmpty())
                return why + QStringLiteral("打印已取消。");
        }
    }
    return {};
}

} // namespace prdx
