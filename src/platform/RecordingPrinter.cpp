/*
 * Stands in for a printer in tests. Each printer call becomes one PrinterOperation appended
 * through record(), which can be made to fail on a chosen attempt. RecordedDocument replays the
 * stored operations into pages of positioned texts and rules. The factory gives its fail point to
 * the next printer it creates only, and keeps each printer's document so that the opened ones can
 * be read back afterwards.
 */
#include "platform/RecordingPrinter.h"

#include <cmath>
#include <limits>

namespace prdx {

namespace {

// NaN compares unequal to every number, including itself, so a test that expects a position never
// matches a text printed without one.
constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

PrinterOperation operation(PrinterOp op)
{
    PrinterOperation o;
    o.op = op;
    return o;
}

PrinterOperation valued(PrinterOp op, double value)
{
    PrinterOperation o = operation(op);
    o.value = value;
    return o;
}

} // namespace

std::vector<PageItems> RecordedDocument::pages() const
{
    // Starts with one page so that items before any NewPage land on page one. Operations Print,
    // NewPage, Print give two pages of one text each, and no operations give one empty page.
    std::vector<PageItems> out(1);
    // A document starts at the origin in 12 points, regular weight.
    double x = 0;
    double y = 0;
    double size = 12;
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
            // A print ends its line; where it leaves the position is not
            // something a page may rely on, so a text printed without
            // setting x and y again shows up with an unknown position.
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

PageItems RecordedDocument::items() const
{
    PageItems all;
    for (const PageItems &page : pages())
        all.insert(all.end(), page.begin(), page.end());
    return all;
}

int RecordedDocument::pageCount() const
{
    // Unlike pages(), this gives 0 for a printer that was never called.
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

Status RecordingPrinter::record(PrinterOperation operation)
{
    RecordedDocument &d = *m_document;
    d.opened = true;
    // Counted before the refusals below, so the fail point counts every attempt, including those
    // made after a failure or after the end.
    ++m_attempts;
    if (d.failed)
        return Status::failure(QStringLiteral("打印已中止。"));
    if (d.ended)
        return Status::failure(QStringLiteral("打印文档已结束。"));
    // A positive m_failAt fails that attempt, counting from 1; -1 fails the EndDocument; 0 never
    // matches. With 3, the third call fails and every later call returns the aborted failure.
    const bool fail = m_failAt == m_attempts || (m_failAt == -1 && operation.op == PrinterOp::EndDocument);
    if (fail) {
        d.failed = true;
        return Status::failure(QStringLiteral("打印机出错（测试）。"));
    }
    // Only operations that succeeded are stored; the one that failed is not.
    d.operations.push_back(std::move(operation));
    if (d.operations.back().op == PrinterOp::EndDocument)
        d.ended = true;
    return {};
}

Status RecordingPrinter::setCurrentX(double twips)
{
    return record(valued(PrinterOp::SetCurrentX, twips));
}

Status RecordingPrinter::setCurrentY(double twips)
{
    return record(valued(PrinterOp::SetCurrentY, twips));
}

Status RecordingPrinter::setFontSize(double points)
{
    return record(valued(PrinterOp::SetFontSize, points));
}

Status RecordingPrinter::setBold(bool bold)
{
    PrinterOperation o = operation(PrinterOp::SetBold);
    o.bold = bold;
    return record(std::move(o));
}

Status RecordingPrinter::printText(const QString &text)
{
    PrinterOperation o = operation(PrinterOp::PrintText);
    o.text = text;
    return record(std::move(o));
}

Status RecordingPrinter::drawLine(double x1, double y1, double x2, double y2)
{
    PrinterOperation o = operation(PrinterOp::DrawLine);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    return record(std::move(o));
}

Status RecordingPrinter::newPage()
{
    return record(operation(PrinterOp::NewPage));
}

Status RecordingPrinter::endDocument()
{
    return record(operation(PrinterOp::EndDocument));
}

std::unique_ptr<Printer> RecordingPrinterFactory::create()
{
    auto printer = std::make_unique<RecordingPrinter>(m_failAt);
    // Later printers get 0, which never fails, so one failure set on the factory hits one
    // document.
    m_failAt = 0;
    m_printers.push_back(printer->document());
    return printer;
}

std::vector<RecordedDocument> RecordingPrinterFactory::documents() const
{
    std::vector<RecordedDocument> out;
    for (const auto &d : m_printers) {
        // Printers that were created but never called are left out; the documents are returned as
        // copies.
        if (d->opened)
            out.push_back(*d);
    }
    return out;
}

RecordedDocument RecordingPrinterFactory::lastDocument() const
{
    const std::vector<RecordedDocument> all = documents();
    // A default, unopened document when no printer was ever used.
    return all.empty() ? RecordedDocument{} : all.back();
}

} // namespace prdx
