#include "platform/PrintPage.h"

#include "platform/Printer.h"

namespace prdx {

PageItems ShiftedDown(const PageItems &items, double dy)
{
    PageItems out;
    out.reserve(items.size());
    for (const PageItem &item : items) {
        if (const auto *rule = std::get_if<PageRule>(&item))
            out.emplace_back(PageRule{rule->x1, rule->y1 + dy, rule->x2, rule->y2 + dy});
        else {
            PageText text = std::get<PageText>(item);
            text.y += dy;
            out.emplace_back(std::move(text));
        }
    }
    return out;
}

Status PrintTextAt(Printer &printer, const PageText &item)
{
    // Position and size are set for every item: nothing relies on what an
    // earlier item left behind.
    if (Status s = printer.setCurrentX(item.x); !s)
        return s;
    if (Status s = printer.setCurrentY(item.y); !s)
        return s;
    if (Status s = printer.setFontSize(item.size); !s)
        return s;
    if (item.bold) {
        if (Status s = printer.setBold(true); !s)
            return s;
    }
    if (item.text.isEmpty())
        return {};
    return printer.printText(item.text);
}

Status DrawRule(Printer &printer, const PageRule &rule)
{
    return printer.drawLine(rule.x1, rule.y1, rule.x2, rule.y2);
}

Status PlayPage(Printer &printer, const PageItems &items)
{
    for (const PageItem &item : items) {
        const Status s = std::holds_alternative<PageRule>(item) ? DrawRule(printer, std::get<PageRule>(item))
                                                                : PrintTextAt(printer, std::get<PageText>(item));
        if (!s)
            return s;
    }
    return {};
}

} // namespace prdx
