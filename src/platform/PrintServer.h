#pragma once

#include "common/Status.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace prdx {

// The print server (CUPS), asked through connections of our own on which no
// wait lasts without limit: a server that takes the connection but never
// answers (stopped, hung, behind a network that drops) is given up on after
// the limit, and told as a failure, never as "no printer".

// The longest any question to the print server waits without an answer.
inline constexpr int PrintServerAnswerMilliseconds = 30000;
// The limit in force: PrintServerAnswerMilliseconds unless shortened.
int PrintServerAnswerLimit();
// Tests shorten the limit; 0 puts it back.
void SetPrintServerAnswerLimit(int milliseconds);

// The margins of a sheet whose printable area nobody tells (a PDF made
// without a printer, a queue without a driver), in points from each edge.
inline constexpr double UntoldMarginPoints = 10;

// The default printer as the print server describes it.
struct PrintQueue
{
    QString name; // the queue as CUPS names it
    // Its default paper: the user's own default for it where one is set,
    // else the queue's; A4 where the queue tells none.
    QSizeF paperMillimetres;
    // Where its printable area lies on that paper, in points from each edge.
    QMarginsF printablePoints;
    QByteArray media; // the paper's name, as the job asks for it (PWG)
    QByteArray sides; // one- or two-sided, as the queue prints by default
};

// Asks the print server for the default printer, its paper and printable
// area (one request of our own for the paper). Ok with no queue where no
// print service runs or it answers that there is no default printer: the
// caller then writes a PDF. A server that
// does not answer within the limit is a failure. `stop` is asked while the
// answer is awaited: true gives the question up (JobCancelled).
[[nodiscard]] Status FindDefaultPrinter(std::optional<PrintQueue> &queue, const std::function<bool()> &stop = {});

// The name a job of the program's is listed by: the program's, then the
// document's.
QString PrintJobName(const QString &title);

// Hands the whole PDF at `file` to `queue` as one job named for `title`
// (PrintJobName), and is ok only once the server answered that it holds the
// whole document. Where that answer does not come, the server is asked
// again (SettleUnansweredJob). A job the server refuses is told with its
// reason in Chinese words. Each question, from the moment it is sent until
// its whole answer is read, waits one limit at most.
[[nodiscard]] Status SendToPrinter(const PrintQueue &queue, const QString &file, const QString &title);

// The answer to job `job`'s document on `printer` did not come (or was a
// refusal): the server is asked again, within one limit, retrying the
// connection while it breaks or is refused (a server starting again). Ok
// when the job is this print's own (named `jobName`, of this user) and will
// print by itself: it holds its whole document and is waiting, printing or
// done; one held for good (no hold of the queue's own) is released and ok
// once the server says it waits with its document. Else the job is
// cancelled and `failure` told once the server confirms it. A job the
// server no longer has or that is not this print's is told as not known
// and never cancelled; so is whatever cannot be learned.
[[nodiscard]] Status SettleUnansweredJob(const QString &printer, int job, const QString &jobName,
                                         const QString &failure);

} // namespace prdx
