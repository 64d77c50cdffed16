#pragma once

#include "platform/Printer.h"
#include "platform/PrinterOperations.h"
#include "platform/Services.h"

#include <QString>
#include <memory>

class QPrinter;

namespace prdx {

// The real printer: QPrinter on the system's default printer, or a PDF file
// when there is none. The painter works in twips from the printable area's
// origin, in "宋体" (AR PL UMing CN), with thin solid black lines.
//
// A print action hands over its pages as a source (print): each page is
// drawn as it is laid out and then forgotten, so a report of a million lines
// costs no more memory than one of ten. Each item is checked before it is
// drawn: one that cannot be on paper (a position beyond ±1,000,000 twips or
// not a number, a size not above 0 or above 1,000 points) aborts the
// document. An aborted document leaves nothing: a PDF is written through
// WriteFileSafely and appears only complete; on a real printer the job is
// withdrawn (QPrinter::abort). Operations given one by one are kept as
// pages until the end of the document, which is then printed the same way.
class QtPrinter : public OperationPrinter
{
public:
    // The system's default printer.
    static std::unique_ptr<QtPrinter> onDefaultPrinter();
    // A PDF file at `path`. With `tellUser`, the notice after the end of the
    // document tells the user where the file is.
    static std::unique_ptr<QtPrinter> toPdf(const QString &path, bool tellUser);
    ~QtPrinter() override;

    QString notice() const override;
    Status print(PageSource &pages) override;
    void abort() override;

    // The PDF file's path; empty on a real printer.
    QString pdfPath() const { return m_pdfPath; }

private:
    QtPrinter();
    Status take(PrinterOperation operation) override;
    // Draws every page of `pages` onto the printer's current output.
    Status draw(PageSource &pages);

    std::unique_ptr<QPrinter> m_printer;
    // The pages given operation by operation, until the end of the document.
    std::vector<PageItems> m_given;
    PageReader m_reader;
    QString m_pdfPath;
    bool m_tellUser = false;
    bool m_ended = false;
    bool m_failed = false;
};

// Printers for print actions: the default printer, or with none a new PDF
// file under prints/ in the program's folder.
class QtPrinterFactory : public PrinterFactory
{
public:
    std::unique_ptr<Printer> create() override;
};

} // namespace prdx
