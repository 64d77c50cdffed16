#pragma once

#include "platform/PrintServer.h"
#include "platform/Printer.h"
#include "platform/PrinterOperations.h"
#include "platform/Services.h"

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFile;

namespace prdx {

// The real printer: the system's default printer, or a PDF file when there
// is none. The painter works in twips from the printable area's origin, in
// "宋体" (AR PL UMing CN), with thin solid black lines.
//
// A print action hands over its pages as a source (print): each page is
// drawn as it is laid out and then forgotten, so a report of a million lines
// costs no more memory than one of ten. Each item is checked before it is
// drawn: one that cannot be on paper (a position beyond ±1,000,000 twips or
// not a number, a size not above 0 or above 1,000 points) gives the document
// up. Operations given one by one are kept as pages until the end of the
// document, which is then printed the same way.
//
// The default printer is looked up as the document is printed, off the
// windows' thread when the print runs as a job, with every question to the
// print server bounded (PrintServer). Every document is drawn into a file
// first and goes on only once it is whole, so that one given up (cancelled,
// refused, failed) reaches nothing:
// - on the default printer, into a temporary PDF under prints/ laid out on
//   the queue's paper and printable area, which is then handed to the print
//   server as one job named for the program and the document; the print is
//   done only on the server's answer that it holds the whole document
//   (SendToPrinter). The temporary file goes on every way out.
// - without one, into the PDF file through WriteFileSafely, which appears
//   only complete.
// The step that cannot be called back (the hand-over, the PDF put in place)
// is where a print run as a job begins finishing.
class QtPrinter : public OperationPrinter
{
public:
    // The system's default printer, looked up when the document is printed;
    // with none, a new PDF file under prints/ in `programFolder`, the user
    // told where it went.
    static std::unique_ptr<QtPrinter> onDefaultPrinter(const QString &programFolder);
    // A PDF file at `path`. With `tellUser`, the notice after the end of the
    // document tells the user where the file is.
    static std::unique_ptr<QtPrinter> toPdf(const QString &path, bool tellUser);
    ~QtPrinter() override;

    void setDocumentName(const QString &name) override { m_documentName = name; }
    QString notice() const override;
    Status print(PageSource &pages, JobProgress *progress = nullptr) override;
    void abort() override;

    // The PDF file's path; empty on a real printer, and until the lookup
    // of the default printer found none (the lookup is due while it is empty).
    QString pdfPath() const { return m_pdfPath; }

private:
    QtPrinter();
    Status take(PrinterOperation operation) override;
    // Draws every page of `pages` into `out` on `layout`; `fileFailure`
    // words a write of it that failed, from errno.
    Status draw(PageSource &pages, QFile &out, const QPageLayout &layout,
                const std::function<Status(int)> &fileFailure);
    // Draws the document into the PDF file and puts it in place.
    Status printToPdf(PageSource &pages, JobProgress *progress);
    // Draws the document into a temporary file and hands it to the printer.
    Status printOnPrinter(const PrintQueue &queue, PageSource &pages, JobProgress *progress);

    // The pages given operation by operation, until the end of the document.
    std::vector<PageItems> m_given;
    PageReader m_reader;
    QString m_programFolder;
    QString m_pdfPath;
    QString m_documentName;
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
