#pragma once

#include "platform/Printer.h"
#include "platform/PrinterOperations.h"
#include "platform/Services.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QPrinterInfo;

namespace prdx {

// The real printer: QPrinter on the system's default printer, or a PDF file
// when there is none. The painter works in twips from the printable area's
// origin, in "宋体" (AR PL UMing CN), with thin solid black lines.
//
// A print action hands over its pages as a source (print): each page is
// drawn as it is laid out and then forgotten, so a report of a million lines
// costs no more memory than one of ten. Each item is checked before it is
// drawn: one that cannot be on paper (a position beyond ±1,000,000 twips or
// not a number, a size not above 0 or above 1,000 points) gives the document
// up. Operations given one by one are kept as pages until the end of the
// document, which is then printed the same way.
//
// Every document is drawn into a file first and goes on only once it is
// whole, so that one given up (cancelled, refused, failed) reaches nothing:
// - on the default printer, into a temporary PDF under prints/ drawn by the
//   printer's own engine (its paper, printable area and resolution), which
//   is then handed to the printer through CUPS in one job. CUPS's answer is
//   the outcome: a job it refuses or cannot take is a failure naming the
//   printer and the reason. What the printer does with an accepted job is
//   CUPS's to tell. The temporary file goes on every way out.
// - without one, into the PDF file through WriteFileSafely, which appears
//   only complete.
// The step that cannot be called back (the hand-over, the PDF put in place)
// is where a print run as a job begins finishing.
class QtPrinter : public OperationPrinter
{
public:
    // The printer `printer` (the system's default one). The document waits
    // in `spoolFolder` (made when missing) until it is whole.
    static std::unique_ptr<QtPrinter> onPrinter(const QPrinterInfo &printer, const QString &spoolFolder);
    // A PDF file at `path`. With `tellUser`, the notice after the end of the
    // document tells the user where the file is.
    static std::unique_ptr<QtPrinter> toPdf(const QString &path, bool tellUser);
    ~QtPrinter() override;

    QString notice() const override;
    Status print(PageSource &pages, JobProgress *progress = nullptr) override;
    void abort() override;

    // The PDF file's path; empty on a real printer.
    QString pdfPath() const { return m_pdfPath; }

private:
    QtPrinter();
    Status take(PrinterOperation operation) override;
    // Draws every page of `pages` into `file`; `fileFailure` words a write
    // of it that failed, from errno.
    Status draw(PageSource &pages, const QString &file, const std::function<Status(int)> &fileFailure);
    // Draws the document into a temporary file and hands it to the printer.
    Status printOnPrinter(PageSource &pages, JobProgress *progress);
    // Gives the whole PDF at `file` to CUPS as one job on this printer.
    Status handOver(const QString &file);

    std::unique_ptr<QPrinter> m_printer;
    // The pages given operation by operation, until the end of the document.
    std::vector<PageItems> m_given;
    PageReader m_reader;
    QString m_pdfPath;
    QString m_spoolFolder;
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
