#pragma once

#include "common/Status.h"
#include "platform/PrintPage.h"
#include "tracking/OrderLineBuffer.h"
#include "tracking/QuantityTotal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace prdx {

class JobProgress;

// The statistics report of the order query window: a ruled list of order
// lines, 30 to a page, the delivery range on the first page, the total
// quantity under the last row.
inline constexpr int ReportRowsPerPage = 30;
inline constexpr double ReportRowPitch = 400;

// The dates the first page shows (the window's two pickers when printing).
struct ReportDates
{
    QDate from;
    QDate to;
};

// One page: the header on the first page (pageIndex 0); with rows, the
// frame, the heads and one row per line; with a total, the totals line at
// the place of the row after the last. Items in printing order.
PageItems StatisticsReportPage(const ReportDates &dates, int pageIndex, const std::vector<OrderLineBuffer> &rows,
                               const std::optional<QString> &total);

// The lines of a report, one at a time.
class ReportLines
{
public:
    virtual ~ReportLines() = default;
    // The next line into `line`; false at the end, or when reading failed or
    // was stopped: status() then says why.
    virtual bool next(OrderLineBuffer &line) = 0;
    virtual Status status() const { return {}; }
};

// The lines of a record set of scrwb from its first, whatever row is
// current; the record set is only read. With `progress`, each line read is
// reported against the record count, and a cancel ends the lines.
class RecordSetReportLines : public ReportLines
{
public:
    explicit RecordSetReportLines(RecordSet &lines, JobProgress *progress = nullptr);
    bool next(OrderLineBuffer &line) override;
    Status status() const override { return m_status; }

private:
    RecordSet &m_lines;
    OrderLineReader m_reader;
    JobProgress *m_progress;
    int m_row = 0;
    int m_failedBefore;
    Status m_status;
};

// The report's pages, laid out 30 lines a page as the printer asks for the
// next: at most one page of lines is held at a time. No lines: one page with
// the header alone. The total under the last row is that of every line.
class StatisticsReportSource : public PageSource
{
public:
    StatisticsReportSource(const ReportDates &dates, ReportLines &lines);
    bool next(PageItems &page) override;
    Status status() const override { return m_lines.status(); }

private:
    ReportDates m_dates;
    ReportLines &m_lines;
    std::vector<OrderLineBuffer> m_rows;
    std::optional<OrderLineBuffer> m_ahead; // the first line of the next page
    QuantityTotal m_total;
    int m_pageIndex = 0;
    bool m_done = false;
};

// Every page of a report of `lines` (a few lines: tests and previews).
std::vector<PageItems> StatisticsReportPages(const ReportDates &dates, const std::vector<OrderLineBuffer> &lines);

// The report of every line of `lines` as one print action (PrintPages), each
// page printed as it is laid out: a failure or a cancel aborts the document
// and is returned; after success `notice` holds what the user should be told
// afterwards (where a PDF was saved), or nothing. With `progress`, each line
// is reported and a cancel stops the print until the whole document goes to
// the printer, where the job begins finishing.
[[nodiscard]] Status PrintStatisticsReport(RecordSet &lines, const ReportDates &dates, QString &notice,
                                           JobProgress *progress = nullptr);

} // namespace prdx
