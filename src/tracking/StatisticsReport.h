#pragma once

#include "platform/PrintPage.h"
#include "platform/Status.h"
#include "tracking/OrderLineBuffer.h"
#include "tracking/QuantityTotal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace prdx {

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

// Lays out the report line by line, 30 lines to a page.
class StatisticsReportBuilder
{
public:
    explicit StatisticsReportBuilder(const ReportDates &dates);
    void add(OrderLineBuffer line);
    // Every page; the total under the last row is that of the lines added.
    // No lines: one page with the header alone.
    std::vector<PageItems> finish();

private:
    void layOut(const std::optional<QString> &total);

    ReportDates m_dates;
    std::vector<OrderLineBuffer> m_rows; // of the page being filled
    QuantityTotal m_total;
    std::vector<PageItems> m_pages;
};

// Every page of a report of `lines`.
std::vector<PageItems> StatisticsReportPages(const ReportDates &dates, const std::vector<OrderLineBuffer> &lines);
// Every page of a report of every line of the record set, from the first
// whatever row is current; the record set is only read. A reading that
// fails is returned.
[[nodiscard]] Status StatisticsReportPages(const RecordSet &lines, const ReportDates &dates,
                                           std::vector<PageItems> &pages);

// The report of every line of `lines` as one print action (PrintPages): a
// failure aborts the document and is returned; after success `notice` holds
// what the user should be told afterwards (where a PDF was saved), or nothing.
[[nodiscard]] Status PrintStatisticsReport(const RecordSet &lines, const ReportDates &dates, QString &notice);

} // namespace prdx
