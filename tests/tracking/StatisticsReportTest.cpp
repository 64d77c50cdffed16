/*
 * Tests the statistics report: QuantityTotal's exact summing of quantity strings,
 * StatisticsReportPages' layout of header, frame, rows and total into pages, and
 * PrintStatisticsReport sending those pages to a recording printer. Page tests turn each page's
 * items into description strings and compare them with expected texts and rules at fixed
 * coordinates. Print tests fill the scrwb table through AppFixture and inspect the document that
 * the printer factory recorded.
 */
#include "tracking/StatisticsReport.h"
#include "platform/Job.h"
#include "platform/RecordSet.h"
#include "platform/RecordingPrinter.h"
#include "support/AppFixture.h"
#include "support/PageCompare.h"
#include "tracking/OrderLineBuffer.h"
#include "tracking/OrderLines.h"
#include "tracking/QuantityTotal.h"

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// Describes every item in page order, so a whole page can be checked with one list comparison.
QStringList described(const PageItems &items)
{
    QStringList out;
    for (const PageItem &item : items)
        out.append(describePageItem(item));
    return out;
}

// Keeps only the text items, in page order, and drops the rules, so a test can index the nth text
// on a page.
std::vector<PageText> texts(const PageItems &items)
{
    std::vector<PageText> out;
    for (const PageItem &item : items) {
        if (const auto *t = std::get_if<PageText>(&item))
            out.push_back(*t);
    }
    return out;
}

// Each line gets its number as the order number and the quantity "2", so n lines should total 2n,
// as the pagination test checks.
std::vector<OrderLineBuffer> numberedLines(int n)
{
    std::vector<OrderLineBuffer> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back(
            {QString::number(i), u"名%1"_s.arg(i), u"M8"_s, u"个"_s, u"2"_s, u"2024/3/5"_s, u"张三"_s, u"备注"_s});
    return lines;
}

// The report dates are expected in the header as 2024/3/5 and 2024/3/9, without leading zeros.
const ReportDates Dates{QDate(2024, 3, 5), QDate(2024, 3, 9)};

// This is a page's whole content when there are no lines: the title, two date labels and their
// values. The empty-table tests compare it exactly, and the one-line test builds on it.
const QStringList Header = {
    u"text \"统 计 报 表\" at (4104,855) size 14"_s, u"text \"开始日期：\" at (7011,1368) size 10"_s,
    u"text \"2024/3/5\" at (7923,1368) size 10"_s,   u"text \"结束日期：\" at (9006,1368) size 10"_s,
    u"text \"2024/3/9\" at (9918,1368) size 10"_s,
};

TEST(QuantityTotal, SumsTheNumberEachQuantityBeginsWith)
{
    // Builds n copies of one quantity for the long sums below.
    const auto times = [](int n, const QString &quantity) { return QStringList(n, quantity); };
    // 35 nines: two thousand of them pass 128 bits.
    const QString nines35(35, u'9');
    const struct
    {
        QStringList quantities;
        QString total;
    } cases[] = {
        {{u"100"_s, u"12.5"_s, u"3个"_s, u"约5"_s}, u"115.5"_s},
        {{u"8"_s}, u"8"_s},
        {{u""_s, u"abc"_s}, u"0"_s},
        {{u" 1 5 "_s, u"-2"_s, u"0.1"_s, u"0.2"_s}, u"13.3"_s},
        {{u"1000"_s, u"500"_s}, u"1500"_s},
        // Exact where adding doubles is not: these gave "1000.00000000016",
        // "30.0000000000002" and "1000029.99999999".
        {times(10000, u"0.1"_s), u"1000"_s},
        {times(300, u"0.1"_s), u"30"_s},
        {times(300, u"0.1"_s) << u"1000000"_s, u"1000030"_s},
        {{u"2.5"_s, u"-2.4"_s}, u"0.1"_s},
        // Plain decimals, never the exponent form, up to 15 significant digits.
        {{u"0.000001"_s}, u"0.000001"_s},
        {{u"0.0000001"_s}, u"0.0000001"_s},
        {{u"0.000000000000001"_s}, u"0.000000000000001"_s},
        {{u"999999999999999"_s}, u"999999999999999"_s},
        {{u"-0.5"_s, u"0.25"_s}, u"-0.25"_s},
        {{u"12.50"_s, u"0.50"_s}, u"13"_s},
        // Each quantity counts with the value NumberValue reads in it.
        {{u"1E3"_s, u"0.5"_s}, u"1000.5"_s},
        {{u"&H10"_s}, u"16"_s},
        {{u"&O17"_s, u"&HFFFFFFFFFFFFFFFF"_s}, u"1.84467440737096E+19"_s},
        {{u"１２．５"_s, u"－２"_s}, u"10.5"_s},
        {{u"3个"_s}, u"3"_s},
        {{u""_s, u"约5"_s}, u"0"_s},
        {{u"1e"_s, u"2e+"_s}, u"3"_s},
        // More than 15 significant digits, or out of the plain range: as
        // DecimalText writes the double of the exact sum.
        {{u"999999999999999"_s, u"0.5"_s}, u"1E+15"_s},
        {{u"1234567890.12345678"_s}, u"1234567890.12346"_s},
        {{u"1000000000000000"_s}, u"1E+15"_s},
        {{u"0.0000000000000001"_s}, u"1E-16"_s},
        {{u"1E300"_s, u"1"_s}, u"1E+300"_s},
        // Sums beyond 128 bits stay exact: no wrapped or rounded-away total.
        {{u"1E40"_s, u"0.5"_s, u"-1E40"_s}, u"0.5"_s},
        {{u"1E300"_s, u"7"_s, u"-1E300"_s}, u"7"_s},
        {{u"0.5"_s, u"1E-40"_s, u"-1E-40"_s, u"1E30"_s, u"-1E30"_s}, u"0.5"_s},
        {times(2000, nines35) << u"-2E38"_s, u"-2000"_s},
        // Beyond a double a quantity counts as NumberValue reads it: the largest number.
        {{u"1E999"_s, u"2"_s, u"-1E999"_s}, u"2"_s},
        {{u"1E999"_s}, u"1.79769313486231E+308"_s},
        {{u"1E-999"_s, u"4"_s}, u"4"_s},
        // A million lines of 15-digit quantities.
        {times(1000000, u"999999999999999"_s), u"9.99999999999999E+20"_s},
    };
    // A fresh QuantityTotal for each case keeps sums from carrying over. The failure message shows
    // only the count and the first six quantities, since one case has a million.
    for (const auto &c : cases) {
        QuantityTotal total;
        for (const QString &q : c.quantities)
            total.add(q);
        EXPECT_EQ(total.text(), c.total) << c.quantities.size()
                                         << " lines: " << c.quantities.mid(0, 6).join(u'|').toStdString();
    }
}

TEST(StatisticsReportPages, OneLineIsOnePageWithEveryRuleAndTextInPlace)
{
    // The quantity "5件" should count as its leading 5, and the remark keeps its surrounding spaces
    // in the printed cell.
    const std::vector<OrderLineBuffer> one = {
        {u"0012"_s, u"齿轮"_s, u"M2 Z30"_s, u"个"_s, u"5件"_s, u"2024/3/5"_s, u"李四"_s, u" 加急 "_s}};
    const auto pages = StatisticsReportPages(Dates, one);
    ASSERT_EQ(pages.size(), 1u);

    QStringList expected = Header;
    expected << u"rule (399,1710)-(10830,1710)"_s << u"rule (399,2110)-(10830,2110)"_s
             << u"rule (399,14570)-(10830,14570)"_s;
    // These are the column left edges. Each head and cell text sits 57 units right of its column's
    // rule, so the first column's text is at x 456.
    const int lefts[] = {399, 1254, 2964, 4104, 4959, 5643, 6783, 7923};
    // The unit head is laid out with a trailing space, and the tests match it exactly.
    const QString heads[] = {u"单号"_s, u"名称"_s,   u"规格"_s,   u"单位 "_s,
                             u"数量"_s, u"交货期"_s, u"操作人"_s, u"备注"_s};
    for (int i = 0; i < 8; ++i)
        expected << u"text \"%1\" at (%2,1767) size 10"_s.arg(heads[i]).arg(lefts[i] + 57);
    // Rows are 400 high: the heads run from 1710 to 2110, and the single row runs from 2110 to
    // 2510 with its cells at 2110 + 57 = 2167.
    expected << u"rule (399,2510)-(10830,2510)"_s;
    // One vertical rule stands at each column edge plus the right edge 10830, spanning the heads
    // and the one row.
    for (int x : {399, 1254, 2964, 4104, 4959, 5643, 6783, 7923, 10830})
        expected << u"rule (%1,1710)-(%1,2510)"_s.arg(x);
    const QString cells[] = {u"0012"_s, u"齿轮"_s,     u"M2 Z30"_s, u"个"_s,
                             u"5件"_s,  u"2024/3/5"_s, u"李四"_s,   u" 加急 "_s};
    for (int i = 0; i < 8; ++i)
        expected << u"text \"%1\" at (%2,2167) size 9"_s.arg(cells[i]).arg(lefts[i] + 57);
    // The total goes on the line below the last row, at 2510 + 57 = 2567, and its value 5 is the
    // one line's quantity.
    expected << u"text \"总计数量：\" at (8208,2567) size 9"_s << u"text \"5\" at (9519,2567) size 9"_s;
    EXPECT_EQ(described(pages[0]), expected);
}

TEST(StatisticsReportPages, PagesBreakAfterThirtyRowsAndTheTotalNeverMovesToAPageOfItsOwn)
{
    const struct
    {
        int lines;
        size_t pages;
        int rowsOnLastPage;
    } cases[] = {{30, 1, 30}, {31, 2, 1}, {60, 2, 30}, {61, 3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        const auto pages = StatisticsReportPages(Dates, numberedLines(c.lines));
        ASSERT_EQ(pages.size(), c.pages);
        for (size_t p = 0; p < pages.size(); ++p) {
            // Title and dates on the first page only; frame and heads on every page.
            EXPECT_EQ(findPageText(pages[p], u"统 计 报 表"_s) != nullptr, p == 0);
            EXPECT_EQ(findPageText(pages[p], u"开始日期："_s) != nullptr, p == 0);
            ASSERT_NE(findPageText(pages[p], u"单位 "_s), nullptr);
            EXPECT_EQ(described(pages[p]).count(u"rule (399,14570)-(10830,14570)"_s), 1);
            // The rows continue from page to page in order.
            const int firstOnPage = int(p) * 30 + 1;
            const PageText *first = findPageText(pages[p], QString::number(firstOnPage));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->y, 2167);
        }
        const PageItems &last = pages.back();
        // Row r of a page sits at 1767 + 400r. For 30 rows that is 13767, which puts the total at
        // 14167, still above the foot rule at 14570.
        const double lastRowY = 1767 + 400.0 * c.rowsOnLastPage;
        EXPECT_EQ(findPageText(last, QString::number(c.lines))->y, lastRowY);
        const PageText *label = findPageText(last, u"总计数量："_s);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->y, lastRowY + 400);
        EXPECT_EQ(findPageText(last, QString::number(2 * c.lines))->y,
                  lastRowY + 400); // the total of the lines printed
        for (size_t p = 0; p + 1 < pages.size(); ++p)
            EXPECT_EQ(findPageText(pages[p], u"总计数量："_s), nullptr);
    }
    // Below a thirtieth row, between its bottom rule and the foot rule.
    EXPECT_EQ(findPageText(StatisticsReportPages(Dates, numberedLines(30)).back(), u"总计数量："_s)->y, 14167);
}

TEST(StatisticsReportPages, AnEmptyTableGivesTheHeaderAlone)
{
    // An empty table still gives one page, but it holds only the header, with no frame or heads.
    const auto pages = StatisticsReportPages(Dates, {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(described(pages[0]), Header);
}

class StatisticsReportPrintTest : public AppFixture
{
protected:
    void fill(int n)
    {
        for (int i = 1; i <= n; ++i)
            insert(u"scrwb"_s,
                   orderLine({{"bh", QString::number(i)}, {"sl", u"3个"_s}, {"jhq", u"2024-03-0%1"_s.arg(i % 9 + 1)}}));
    }
};

TEST_F(StatisticsReportPrintTest, PrintsEveryLineFromTheFirstAsOneDocumentWithoutMovingTheCurrentRow)
{
    fill(31);
    QString notice;
    RecordSet lines(&db(), u"scrwb"_s);
    ASSERT_TRUE(lines.refresh().ok());
    // The current row is moved away from the first so the test can show that printing reads every
    // line and restores this position.
    lines.moveTo(17);

    ASSERT_TRUE(PrintStatisticsReport(lines, Dates, notice).ok());
    EXPECT_EQ(lines.absolutePosition(), 17);
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    // Two pages need only one NewPage, because the first page is begun without one.
    EXPECT_EQ(doc.count(PrinterOp::NewPage), 1);
    EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
    ASSERT_EQ(doc.pageCount(), 2);
    const auto pages = doc.pages();
    // The first cell is text 13 on the page, after the five header texts and the eight heads.
    EXPECT_EQ(texts(pages[0]).at(5 + 8).text, u"1"_s); // after the header and the heads
    EXPECT_EQ(findPageText(pages[0], u"2024/3/2"_s)->x, 5700);
    EXPECT_EQ(findPageText(pages[1], u"31"_s)->y, 2167);
    EXPECT_EQ(findPageText(pages[1], u"93"_s)->y, 2567); // 31 × 3
}

// A report of many pages goes to the printer page by page: when a line is
// read, every page before the one being laid out has been printed, so no
// more than a page of lines is ever held.
TEST_F(StatisticsReportPrintTest, ManyPagesGoToThePrinterAsTheyAreLaidOut)
{
    // All 300 inserts go through one transaction.
    ASSERT_TRUE(db().transaction([&] {
        fill(300);
        return Status();
    }));
    RecordSet lines(&db(), u"scrwb"_s);
    ASSERT_TRUE(lines.refresh().ok());

    class Watch : public JobProgress
    {
    public:
        explicit Watch(const RecordingPrinterFactory &printers)
            : m_printers(printers)
        {
        }
        // report is called as lines are read. It looks at the printer's newest document to check
        // that earlier pages are already out and that the document has not yet ended.
        void report(qint64 done, qint64 total) override
        {
            const auto docs = m_printers.documents();
            const int newPages = docs.empty() ? 0 : docs.back().count(PrinterOp::NewPage);
            EXPECT_EQ(total, 300);
            // Line `done` is read while its page, or the one before it, is laid out.
            EXPECT_GE(newPages, int(done - 1) / ReportRowsPerPage - 2) << "line " << done;
            EXPECT_TRUE(docs.empty() || !docs.back().ended);
            last = {done, newPages};
        }
        bool cancelled() const override { return false; }
        std::pair<qint64, int> last;

    private:
        const RecordingPrinterFactory &m_printers;
    } watch(printers);

    QString notice;
    ASSERT_TRUE(PrintStatisticsReport(lines, Dates, notice, &watch).ok());
    EXPECT_EQ(watch.last, (std::pair<qint64, int>{300, 8})) << "nine pages were out when the last line was read";
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 10);
    EXPECT_EQ(findPageText(doc.pages().back(), u"900"_s)->y, 14167); // 300 × 3 under the thirtieth row
}

TEST_F(StatisticsReportPrintTest, EmptyTablePrintsTheHeaderAndEndsTheDocument)
{
    QString notice;
    RecordSet lines(&db(), u"scrwb"_s);
    ASSERT_TRUE(lines.refresh().ok());
    ASSERT_TRUE(PrintStatisticsReport(lines, Dates, notice).ok());
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 1);
    // The header draws no rules, so an empty document has no DrawLine at all.
    EXPECT_EQ(doc.count(PrinterOp::DrawLine), 0);
    EXPECT_EQ(described(doc.items()), Header);
}

TEST_F(StatisticsReportPrintTest, APrinterFailureIsReturnedAndTheDocumentIsNotEnded)
{
    fill(40);
    QString notice;
    RecordSet lines(&db(), u"scrwb"_s);
    ASSERT_TRUE(lines.refresh().ok());
    // A negative value selects failAtEnd, and the others are passed to failAt. Each run must
    // return a failure and leave the last document unended.
    for (int failAt : {1, 600, -1}) {
        SCOPED_TRACE(failAt);
        if (failAt < 0)
            printers.failAtEnd();
        else
            printers.failAt(failAt);
        EXPECT_FALSE(PrintStatisticsReport(lines, Dates, notice).ok());
        EXPECT_FALSE(printers.lastDocument().ended);
    }
}

} // namespace
} // namespace prdx::test
