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

// The default printer as the print server describes it.
struct PrintQueue
{
    QString name;            // the queue as CUPS names it
    QSizeF paperMillimetres; // its default paper
    // Where its printable area lies on that paper, in points from each edge.
    QMarginsF printablePoints;
    QByteArray media; // the paper's name, as the job asks for it
    QByteArray sides; // one- or two-sided, as the queue prints by default
};

// Asks the print server for the default printer, its paper and printable
// area. Ok with no queue where no print service runs or it answers that
// there is no default printer: the caller then writes a PDF. A server that
// does not answer within the limit is a failure. `stop` is asked while the
// answer is awaited: true gives the question up (JobCancelled).
[[nodiscard]] Status FindDefaultPrinter(std::optional<PrintQueue> &queue, const std::function<bool()> &stop = {});

// Hands the whole PDF at `file` to `queue` as one job named `title`, and is
// ok only once the server answered that it holds the whole document. Where
// that answer does not come, the server is asked again on a new connection:
// a job that holds the document is printed; one that does not is cancelled
// and told failed once the server confirms the cancel; what cannot be
// learned is told as not known, with the job's number. A job the server
// refuses is told with its reason in Chinese words.
[[nodiscard]] Status SendToPrinter(const PrintQueue &queue, const QString &file, const QString &title);

// The answer to job `job`'s document on `printer` did not come (or was a
// refusal): the server is asked again on a new connection, within one
// limit, whether the job holds its whole document. Ok when it does and will
// print by itself; else the job is cancelled and `failure` told once the
// server confirms it; what cannot be learned is told as not known.
[[nodiscard]] Status SettleUnansweredJob(const QString &printer, int job, const QString &failure);

} // namespace prdx
