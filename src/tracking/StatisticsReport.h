#pragma once

#include "platform/PrintPage.h"
#include "platform/Status.h"
#include "tracking/OrderLineBuffer.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace prdx {

class RecordSet;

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

// Every page of a report of `lines`; the total is that of the lines printed.
// No lines: one page with the header alone.
std::vector<PageItems> StatisticsReportPages(const ReportDates &dates, const std::vector<OrderLineBuffer> &lines);

// Prints the report of every line of `lines`, from the first whatever row is
// current, as one document on a printer from services().printers. The
// record set is only read. A failure aborts the document and is returned.
// After success `notice` holds what the user should be told afterwards
// (where a PDF was saved), or nothing.
// Unlike PrintPages it builds and plays one page at a time: a report of a
// long table runs to thousands of pages, which are never all in memory.
[[nodiscard]] Status PrintStatisticsReport(const RecordSet &lines, const ReportDates &dates, QString &notice);

} // namespace prdx
