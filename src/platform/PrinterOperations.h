#pragma once

#include "platform/PrintPage.h"
#include "platform/Printer.h"

#include <QString>
#include <vector>

namespace prdx {

enum class PrinterOp
{
    SetCurrentX,
    SetCurrentY,
    SetFontSize,
    SetBold,
    PrintText,
    DrawLine,
    NewPage,
    EndDocument
};

// One printer operation with its arguments: a value for the settings, the
// text for PrintText, the two end points for DrawLine.
struct PrinterOperation
{
    PrinterOp op = PrinterOp::EndDocument;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double value = 0; // x, y or size
    bool bold = false;
    QString text;
    bool operator==(const PrinterOperation &) const = default;

    static PrinterOperation of(PrinterOp op);
    static PrinterOperation valued(PrinterOp op, double value);
    static PrinterOperation bolded(bool bold);
    static PrinterOperation printed(const QString &text);
    static PrinterOperation line(double x1, double y1, double x2, double y2);
};

// A printer that turns every call into one operation and hands it to
// `take`: the real printer collects them, the tests' printer records them.
class OperationPrinter : public Printer
{
public:
    Status setCurrentX(double twips) override { return take(PrinterOperation::valued(PrinterOp::SetCurrentX, twips)); }
    Status setCurrentY(double twips) override { return take(PrinterOperation::valued(PrinterOp::SetCurrentY, twips)); }
    Status setFontSize(double points) override
    {
        return take(PrinterOperation::valued(PrinterOp::SetFontSize, points));
    }
    Status setBold(bool bold) override { return take(PrinterOperation::bolded(bold)); }
    Status printText(const QString &text) override { return take(PrinterOperation::printed(text)); }
    Status drawLine(double x1, double y1, double x2, double y2) override
    {
        return take(PrinterOperation::line(x1, y1, x2, y2));
    }
    Status newPage() override { return take(PrinterOperation::of(PrinterOp::NewPage)); }
    Status endDocument() override { return take(PrinterOperation::of(PrinterOp::EndDocument)); }

protected:
    virtual Status take(PrinterOperation operation) = 0;
};

// The pages that a list of operations makes: every text with the position,
// size and weight in force when it was printed, and every line. A document
// starts at the origin in 12 points, regular weight. A print ends its line;
// where it leaves the position is nothing a page may rely on, so a text
// printed without setting x and y again gets a position that is not a number.
std::vector<PageItems> PagesOf(const std::vector<PrinterOperation> &operations);

// The same reading one operation at a time: what an operation prints goes to
// the last page of `pages` (one is started when there is none), and a new
// page starts another.
class PageReader
{
public:
    void take(const PrinterOperation &operation, std::vector<PageItems> &pages);

private:
    double m_x = 0;
    double m_y = 0;
    double m_size = PagePoints;
    bool m_bold = false;
};

// Why a printer must refuse an item, or nothing when it can be printed: a
// position that is not finite or lies beyond ±1,000,000 twips, a size that
// is not finite, not positive or above 1,000 points.
QString RefusalOf(const PageItem &item);
// Why a printer must refuse a document: the first item it must refuse, and
// that nothing is printed; or nothing when every item can be printed.
QString RefusalOf(const std::vector<PageItems> &pages);

} // namespace prdx
