#pragma once

#include "common/Status.h"

#include <QString>

namespace prdx {

class JobProgress;
class PageSource;

// The default printer as the order pages use it. Positions are twips from
// the top-left corner of the printable area, y downward; a text is placed
// with its top-left corner at the current position. The document opens at
// the first operation and starts in regular weight. Any operation can fail;
// after a failure the document is aborted and further operations fail too.
class Printer
{
public:
    virtual ~Printer() = default;
    virtual Status setCurrentX(double twips) = 0;
    virtual Status setCurrentY(double twips) = 0;
    virtual Status setFontSize(double points) = 0;
    virtual Status setBold(bool bold) = 0;
    virtual Status printText(const QString &text) = 0;
    virtual Status drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual Status newPage() = 0;
    virtual Status endDocument() = 0;
    // The name the document goes by (a print queue lists the job by it),
    // such as "生产任务单 0012"; set before the document opens.
    virtual void setDocumentName(const QString &name) { (void)name; }
    // Prints a whole document from `pages`: each page as it is laid out,
    // a new page between two, then the end. A failure of the printer or of
    // the source aborts the document and is returned. A print run as a job
    // passes its `progress`: the document begins finishing just before the
    // step that cannot be called back, and a cancel asked before that gives
    // it up (JobCancelled). By default each page is played as operations and
    // the end of the document is that step.
    virtual Status print(PageSource &pages, JobProgress *progress = nullptr);
    // Gives up the document before its end: nothing of it reaches a printer
    // or a file.
    virtual void abort() {}
    // What the user should be told once the document has ended and the
    // caller has finished its own work (where a PDF file was saved), or nothing.
    virtual QString notice() const { return {}; }
};

} // namespace prdx
