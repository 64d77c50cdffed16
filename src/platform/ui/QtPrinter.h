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
// The operations of a document are collected and handed to the print system
// when the document ends, so that a print action that fails half-way never
// sends half a page to the printer, and a PDF is never left half written.
// An item that cannot be on paper (a position beyond ±1,000,000 twips or not
// a number, a size not above 0 or above 1,000 points) aborts the document
// and nothing is printed or written.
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

    // The PDF file's path; empty on a real printer.
    QString pdfPath() const { return m_pdfPath; }

private:
    QtPrinter();
    Status take(PrinterOperation operation) override;
    Status finish();
    Status play(const std::vector<PageItems> &pages);

    std::unique_ptr<QPrinter> m_printer;
    std::vector<PrinterOperation> m_collected;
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
