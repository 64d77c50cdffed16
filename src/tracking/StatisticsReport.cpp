#include "tracking/StatisticsReport.h"

#include "common/Dates.h"
#include "orders/common/OrderPageLayout.h"
#include "platform/Job.h"
#include "platform/RecordSet.h"
#include "tracking/QuantityTotal.h"

#include <array>

namespace prdx {

namespace {

// Positions in twips from the printable origin. Every x, and the title's,
// the dates' and the frame's y, is a whole millimetre of the pages; the rows
// step by ReportRowPitch, and the foot rule lies where no millimetre does.
constexpr double mm(int millimetres)
{
    return millimetres * TwipsPerMillimetre;
}

constexpr double FrameTop = mm(30);                      // rule above the heads
constexpr double HeadBottom = FrameTop + ReportRowPitch; // rule below the heads
constexpr double FootRule = 14570;                       // same place whatever the rows
constexpr double TableLeft = mm(7);
constexpr double TableRight = mm(190);

constexpr double TitleSize = 14;
constexpr double HeaderSize = 10;
constexpr double HeadSize = 10;
constexpr double CellSize = 9;

struct ReportColumn
{
    double left; // its left rule
    const char16_t *head;
    QString OrderLineBuffer::*field;
};

// "单位 " keeps its trailing blank.
const std::array<ReportColumn, 8> Columns = {{
    {mm(7), u"单号", &OrderLineBuffer::bh},
    {mm(22), u"名称", &OrderLineBuffer::mc},
    {mm(52), u"规格", &OrderLineBuffer::gg},
    {mm(72), u"单位 ", &OrderLineBuffer::dw},
    {mm(87), u"数量", &OrderLineBuffer::sl},
    {mm(99), u"交货期", &OrderLineBuffer::jhq},
    {mm(119), u"操作人", &OrderLineBuffer::czr},
    {mm(139), u"备注", &OrderLineBuffer::bz},
}};

// The nine verticals: the columns' left rules and the right edge.
constexpr std::array<double, 9> Verticals = {mm(7),  mm(22),  mm(52),  mm(72),    mm(87),
                                             mm(99), mm(119), mm(139), TableRight};

PageRule across(double y)
{
    return PageRule{TableLeft, y, TableRight, y};
}

// Bottom rule of row r (1-based) of a page.
double rowBottom(int r)
{
    return HeadBottom + ReportRowPitch * r;
}

// Top of the texts of row r; row 0 is the heads.
double rowTextTop(int r)
{
    return FrameTop + CellInset + ReportRowPitch * r;
}

} // namespace

PageItems StatisticsReportPage(const ReportDates &dates, int pageIndex, const std::vector<OrderLineBuffer> &rows,
                               const std::optional<QString> &total)
{
    PageItems items;
    if (pageIndex == 0) {
        items.emplace_back(OrderPageText(mm(72), mm(15), QStringLiteral("统 计 报 表"), TitleSize));
        items.emplace_back(OrderPageText(mm(123), mm(24), QStringLiteral("开始日期："), HeaderSize));
        items.emplace_back(OrderPageText(mm(139), mm(24), ShortDate(dates.from), HeaderSize));
        items.emplace_back(OrderPageText(mm(158), mm(24), QStringLiteral("结束日期："), HeaderSize));
        items.emplace_back(OrderPageText(mm(174), mm(24), ShortDate(dates.to), HeaderSize));
    }
    if (rows.empty())
        return items;

    items.emplace_back(across(FrameTop));
    items.emplace_back(across(HeadBottom));
    items.emplace_back(across(FootRule));
    for (const ReportColumn &c : Columns)
        items.emplace_back(OrderPageText(c.left + CellInset, rowTextTop(0), QString::fromUtf16(c.head), HeadSize));

    int r = 0;
    for (const OrderLineBuffer &line : rows) {
        ++r;
        items.emplace_back(across(rowBottom(r)));
        for (double x : Verticals)
            items.emplace_back(PageRule{x, FrameTop, x, rowBottom(r)});
        for (const ReportColumn &c : Columns)
            items.emplace_back(OrderPageText(c.left + CellInset, rowTextTop(r), line.*c.field, CellSize));
    }
    if (total) {
        // At the place of the next row, also below a thirtieth row: it is
        // never carried to a page of its own.
        items.emplace_back(OrderPageText(mm(144), rowTextTop(r + 1), QStringLiteral("总计数量："), CellSize));
        items.emplace_back(OrderPageText(mm(167), rowTextTop(r + 1), *total, CellSize));
    }
    return items;
}

RecordSetReportLines::RecordSetReportLines(RecordSet &lines, JobProgress *progress)
    : m_lines(lines)
    , m_reader(lines)
    , m_progress(progress)
    , m_failedBefore(lines.failedReadings())
{
}

bool RecordSetReportLines::next(OrderLineBuffer &line)
{
    if (!m_status)
        return false;
    // The document begins finishing only as it goes to the printer: a cancel
    // asked for until then gives it up, however far it was laid out.
    if (m_row >= m_lines.recordCount())
        return false;
    if (m_progress && m_progress->cancelled()) {
        m_status = JobCancelled();
        return false;
    }
    line = m_reader.read(m_row++);
    // A line that could not be read is no line to print.
    if (m_lines.failedReadings() != m_failedBefore) {
        m_status = Status::failure(QStringLiteral("读取数据时出错：") + m_lines.lastReadFailure().message());
        return false;
    }
    if (m_progress)
        m_progress->report(m_row, m_lines.recordCount());
    return true;
}

StatisticsReportSource::StatisticsReportSource(const ReportDates &dates, ReportLines &lines)
    : m_dates(dates)
    , m_lines(lines)
{
    m_rows.reserve(ReportRowsPerPage);
}

bool StatisticsReportSource::next(PageItems &page)
{
    if (m_done)
        return false;
    m_rows.clear();
    if (m_ahead) {
        m_rows.push_back(std::move(*m_ahead));
        m_ahead.reset();
    }
    OrderLineBuffer line;
    while (int(m_rows.size()) < ReportRowsPerPage && m_lines.next(line)) {
        m_total.add(line.sl);
        m_rows.push_back(std::move(line));
    }
    // A full page is the last one only when no line follows it: the last
    // page carries the total.
    if (int(m_rows.size()) == ReportRowsPerPage && m_lines.next(line)) {
        m_total.add(line.sl);
        m_ahead = std::move(line);
    }
    if (!m_lines.status()) {
        m_done = true;
        return false;
    }
    const bool last = !m_ahead;
    m_done = last;
    page = StatisticsReportPage(m_dates, m_pageIndex++, m_rows,
                                last && !m_rows.empty() ? std::optional<QString>(m_total.text()) : std::nullopt);
    return true;
}

namespace {

class ListedReportLines : public ReportLines
{
public:
    explicit ListedReportLines(const std::vector<OrderLineBuffer> &lines)
        : m_lines(lines)
    {
    }
    bool next(OrderLineBuffer &line) override
    {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines[m_next++];
        return true;
    }

private:
    const std::vector<OrderLineBuffer> &m_lines;
    size_t m_next = 0;
};

} // namespace

std::vector<PageItems> StatisticsReportPages(const ReportDates &dates, const std::vector<OrderLineBuffer> &lines)
{
    ListedReportLines listed(lines);
    StatisticsReportSource source(dates, listed);
    std::vector<PageItems> pages;
    for (PageItems page; source.next(page);)
        pages.push_back(std::move(page));
    return pages;
}

Status PrintStatisticsReport(RecordSet &lines, const ReportDates &dates, QString &notice, JobProgress *progress)
{
    notice.clear();
    RecordSetReportLines rows(lines, progress);
    StatisticsReportSource pages(dates, rows);
    return PrintPages(pages, notice, progress, QStringLiteral("统计报表"));
}

} // namespace prdx
