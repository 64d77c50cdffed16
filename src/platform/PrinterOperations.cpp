#include "platform/PrinterOperations.h"

#include <cmath>
#include <limits>

namespace prdx {

namespace {

constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();
constexpr double FarthestTwips = 1'000'000;
constexpr double LargestPoints = 1'000;

bool placeable(double twips)
{
    return std::isfinite(twips) && std::abs(twips) <= FarthestTwips;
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
    std::vector<PageItems> out(1);
    double x = 0;
    double y = 0;
    double size = PagePoints;
    bool bold = false;
    for (const PrinterOperation &o : operations) {
        switch (o.op) {
        case PrinterOp::SetCurrentX:
            x = o.value;
            break;
        case PrinterOp::SetCurrentY:
            y = o.value;
            break;
        case PrinterOp::SetFontSize:
            size = o.value;
            break;
        case PrinterOp::SetBold:
            bold = o.bold;
            break;
        case PrinterOp::PrintText:
            out.back().emplace_back(PageText{x, y, size, o.text, bold});
            x = Unknown;
            y = Unknown;
            break;
        case PrinterOp::DrawLine:
            out.back().emplace_back(PageRule{o.x1, o.y1, o.x2, o.y2});
            break;
        case PrinterOp::NewPage:
            out.emplace_back();
            break;
        case PrinterOp::EndDocument:
            break;
        }
    }
    return out;
}

QString RefusalOf(const PageItem &item)
{
    if (const auto *r = std::get_if<PageRule>(&item)) {
        if (!placeable(r->x1) || !placeable(r->y1) || !placeable(r->x2) || !placeable(r->y2))
            return QStringLiteral("一条线的位置超出纸面（%1, %2 至 %3, %4）。")
                .arg(r->x1)
                .arg(r->y1)
                .arg(r->x2)
                .arg(r->y2);
        return {};
    }
    const auto &t = std::get<PageText>(item);
    if (!placeable(t.x) || !placeable(t.y))
        return QStringLiteral("“%1”的位置超出纸面（%2, %3）。").arg(t.text).arg(t.x).arg(t.y);
    if (!std::isfinite(t.size) || t.size <= 0 || t.size > LargestPoints)
        return QStringLiteral("“%1”的字号 %2 无效。").arg(t.text).arg(t.size);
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
