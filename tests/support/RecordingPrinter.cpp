/*
 * Records each operation a printer is given into a document that the printer shares with its
 * factory, so the record outlives the printer. take() counts the attempt, rejects calls after a
 * failure or an end, fails on demand, refuses at EndDocument what RefusalOf rejects, and otherwise
 * appends the operation. The factory hands each new printer the pending failure setting and then
 * resets it.
 */
#include "support/RecordingPrinter.h"

namespace prdx {

std::vector<PageItems> RecordedDocument::pages() const
{
    return PagesOf(operations);
}

PageItems RecordedDocument::items() const
{
    PageItems all;
    for (const PageItems &page : pages())
        all.insert(all.end(), page.begin(), page.end());
    return all;
}

int RecordedDocument::pageCount() const
{
    // Pages are split by NewPage, so two NewPage operations make three pages; an unopened document
    // has none.
    return opened ? count(PrinterOp::NewPage) + 1 : 0;
}

int RecordedDocument::count(PrinterOp op) const
{
    int n = 0;
    for (const PrinterOperation &o : operations)
        n += o.op == op ? 1 : 0;
    return n;
}

RecordingPrinter::RecordingPrinter(int failAtOperation)
    : m_failAt(failAtOperation)
{
}

Status RecordingPrinter::take(PrinterOperation operation)
{
    RecordedDocument &d = *m_document;
    d.opened = true;
    // Every call counts, refused or not, so N in failAt matches the Nth call to take.
    ++m_attempts;
    if (d.failed)
        return Status::failure(QStringLiteral("打印已中止。"));
    if (d.ended)
        return Status::failure(QStringLiteral("打印文档已结束。"));
    // With -1 only EndDocument fails; 0 never matches, since attempts start at 1.
    const bool fail = m_failAt == m_attempts || (m_failAt == -1 && operation.op == PrinterOp::EndDocument);
    if (fail) {
        d.failed = true;
        return Status::failure(QStringLiteral("打印机出错（测试）。"));
    }
    if (operation.op == PrinterOp::EndDocument) {
        // Like the real printer, refuse a document with an item that cannot be on paper.
        if (const QString why = RefusalOf(PagesOf(d.operations)); !why.isEmpty()) {
            d.failed = true;
            return Status::failure(why);
        }
    }
    // Only a successful operation is stored; once failed is set, every later call is refused.
    d.operations.push_back(std::move(operation));
    if (d.operations.back().op == PrinterOp::EndDocument)
        d.ended = true;
    return {};
}

void RecordingPrinter::abort()
{
    m_document->aborted = true;
}

namespace {

class NoticePrinter : public RecordingPrinter
{
public:
    explicit NoticePrinter(QString notice)
        : m_notice(std::move(notice))
    {
    }
    QString notice() const override { return document()->ended ? m_notice : QString(); }

private:
    QString m_notice;
};

} // namespace

std::unique_ptr<Printer> NoticePrinterFactory::create()
{
    return std::make_unique<NoticePrinter>(m_notice);
}

std::unique_ptr<Printer> RecordingPrinterFactory::create()
{
    auto printer = std::make_unique<RecordingPrinter>(m_failAt);
    // The failure setting applies to this one printer; later printers never fail unless told
    // again.
    m_failAt = 0;
    m_printers.push_back(printer->document());
    return printer;
}

std::vector<RecordedDocument> RecordingPrinterFactory::documents() const
{
    std::vector<RecordedDocument> out;
    for (const auto &d : m_printers) {
        if (d->opened)
            out.push_back(*d);
    }
    return out;
}

RecordedDocument RecordingPrinterFactory::lastDocument() const
{
    const std::vector<RecordedDocument> all = documents();
    return all.empty() ? RecordedDocument{} : all.back();
}

} // namespace prdx
