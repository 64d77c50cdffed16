/*
 * Lays out ruled table pages as lists of rules and texts and plays such lists onto a Printer.
 * Printer::print takes pages one at a time from a PageSource and puts newPage between two of them.
 * It ends the document only when the source reports no failure and the job's beginFinishing allows
 * it; otherwise it aborts the document. PrintPages takes its printer from services().printers and
 * fills `notice` only after success.
 */
#include "platform/PrintPage.h"

#include "platform/Job.h"
#include "platform/Printer.h"
#include "platform/Services.h"

namespace prdx {

PageItems Shifted(const PageItems &items, double dx, double dy)
{
    PageItems out;
    out.reserve(items.size());
    for (const PageItem &item : items) {
        if (const auto *rule = std::get_if<PageRule>(&item))
            out.emplace_back(PageRule{rule->x1 + dx, rule->y1 + dy, rule->x2 + dx, rule->y2 + dy});
        else {
            PageText text = std::get<PageText>(item);
            text.x += dx;
            text.y += dy;
            out.emplace_back(std::move(text));
        }
    }
    return out;
}

PageItems RuledTablePage(const RuledTableLayout &layout, const std::vector<std::vector<QString>> &cells)
{
    PageItems page;
    if (layout.columns.empty())
        return page;
    const double left = layout.columns.front().rule;
    const double bottom = layout.bottom();
    const auto text = [&](double x, double y, const QString &value) {
        page.emplace_back(PageText{x, y, layout.textSize, value, false});
    };

    // rows + 2 horizontal rules, from the head row's top down to bottom(). Example: top 1000,
    // pitch 400, rows 3 gives y = 1000, 1400, 1800, 2200, 2600, and bottom() = 1000 + 400 × 4 =
    // 2600.
    for (int k = 0; k <= layout.rows + 1; ++k) {
        const double y = layout.top + layout.pitch * k;
        page.emplace_back(PageRule{left, y, layout.right, y});
    }
    for (const RuledColumn &c : layout.columns)
        page.emplace_back(PageRule{c.rule, layout.top, c.rule, bottom});
    page.emplace_back(PageRule{layout.right, layout.top, layout.right, bottom});

    page.insert(page.end(), layout.header.begin(), layout.header.end());
    for (const RuledColumn &c : layout.columns)
        text(c.headX, layout.rowTextY(0), c.head);
    for (int row = 1; row <= layout.rows; ++row) {
        // Rows 1 to 9 always use rowNumberX. From row 10 on, twoDigitRowNumberX is used when it is
        // not 0.
        const bool wide = row >= 10 && layout.twoDigitRowNumberX != 0;
        text(wide ? layout.twoDigitRowNumberX : layout.rowNumberX, layout.rowTextY(row), QString::number(row));
    }
    page.insert(page.end(), layout.footer.begin(), layout.footer.end());

    for (int row = 1; row <= layout.rows; ++row) {
        // `cells` counts from 0 while rows count from 1. A row past its end gets null and prints
        // empty texts.
        const std::vector<QString> *values = size_t(row - 1) < cells.size() ? &cells[size_t(row - 1)] : nullptr;
        // Column 0 holds the row numbers, so column c reads values[c - 1]. With three columns,
        // values[0] and values[1] are read and any further values are ignored.
        for (size_t c = 1; c < layout.columns.size(); ++c) {
            const size_t i = c - 1;
            text(layout.columns[c].cellX, layout.rowTextY(row),
                 values && i < values->size() ? (*values)[i] : QString());
        }
    }
    return page;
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
    // The position and size are still set, so an empty cell costs no printer state.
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

bool ListedPages::next(PageItems &page)
{
    if (m_next >= m_pages.size())
        return false;
    // Each page is moved out and handed out once. The listed copy is left behind emptied.
    page = std::move(m_pages[m_next++]);
    return true;
}

Status Printer::print(PageSource &pages, JobProgress *progress)
{
    PageItems page;
    // newPage comes only between two pages: n pages make n − 1 calls. An empty source goes
    // straight to the checks below.
    bool first = true;
    while (pages.next(page)) {
        if (!first) {
            if (Status s = newPage(); !s)
                return s;
        }
        first = false;
        if (Status s = PlayPage(*this, page); !s)
            return s;
    }
    // A source that stopped early aborts the document, so its pages so far are never sent.
    if (Status s = pages.status(); !s) {
        abort();
        return s;
    }
    // A cancel that came first aborts the document, and it ends as a cancelled job.
    if (progress && !progress->beginFinishing()) {
        abort();
        return JobCancelled();
    }
    return endDocument();
}

Status PrintPages(PageSource &pages, QString &notice, JobProgress *progress, const QString &documentName)
{
    notice.clear();
    PrinterFactory *factory = services().printers;
    // A missing factory and a factory that gives no printer both end in the same failure.
    std::unique_ptr<Printer> printer = factory ? factory->create() : nullptr;
    if (!printer)
        return Status::failure(QStringLiteral("没有可用的打印机。"));
    printer->setDocumentName(documentName);
    if (Status s = printer->print(pages, progress); !s)
        return s;
    notice = printer->notice();
    return {};
}

Status PrintPages(std::vector<PageItems> pages, QString &notice, const QString &documentName)
{
    // Without a progress there is no cancel: the document always goes on to finish.
    ListedPages listed(std::move(pages));
    return PrintPages(listed, notice, nullptr, documentName);
}

} // namespace prdx
