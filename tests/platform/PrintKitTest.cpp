/*
 * Checks the print kit from page building to paper. `describe` and `described` turn page items
 * into readable lines, so whole pages compare as ordered string lists. `eightRowLayout` gives a
 * ruled table to lay out, and `CountingPages` is a page source that reports to a callback each
 * time the printer asks for a page. The fixture's recording printer (`printers`) keeps each
 * document's operations, while `QtPrinter::toPdf` writes real files into the test folder. Those
 * files are checked for refused items, streaming, leftover files and the printed text size.
 */
#include "platform/PrintPage.h"
#include "platform/PrinterOperations.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/QtPrinter.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <functional>
#include <limits>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

// An item that is not a `PageRule` is read as a `PageText`, so a differing rule or text shows up
// as a plain line in an `EXPECT_EQ` failure.
QString describe(const PageItem &item)
{
    if (const auto *r = std::get_if<PageRule>(&item))
        return u"rule (%1,%2)-(%3,%4)"_s.arg(r->x1).arg(r->y1).arg(r->x2).arg(r->y2);
    const auto &t = std::get<PageText>(item);
    return u"text \"%1\" at (%2,%3) size %4"_s.arg(t.text).arg(t.x).arg(t.y).arg(t.size);
}

// Keeps the items' order, so a comparison of two lists also checks the order in which they were
// drawn.
QStringList described(const PageItems &items)
{
    QStringList out;
    for (const PageItem &item : items)
        out.append(describe(item));
    return out;
}

// A table shaped like a page of eight rows whose heads and row numbers all
// stand at the cell inset, with a header line above and a footer below.
RuledTableLayout eightRowLayout()
{
    // The numbers trace into the expectations below: rules start at `top` 3078, rows are 399
    // apart, and the right edge is 11115.
    RuledTableLayout layout;
    layout.top = 3078;
    layout.right = 11115;
    layout.rows = 8;
    // The test expects cell texts only in the two columns whose last value is nonzero. The first
    // column's cells hold the row numbers at `rowNumberX` instead.
    layout.columns = {{855, u"序号"_s, 912, 0}, {1425, u"名称"_s, 1482, 1482}, {3135, u" 规 格"_s, 3192, 3192}};
    layout.rowNumberX = 912;
    layout.header = {PageText{855, 2565, 12, u"客户名称："_s, false}};
    layout.footer = {PageText{8151, 6840, 12, u"发单人："_s, false}};
    return layout;
}

class PrintKitTest : public AppFixture
{};

TEST_F(PrintKitTest, ARuledTableDrawsItsRulesThenHeaderHeadsNumbersFooterAndRowsInThatOrder)
{
    // Only three rows of cells are given, the second of them empty. The expectations still print
    // all eight rows, with missing cells as empty texts.
    const PageItems page = RuledTablePage(eightRowLayout(), {{u"齿轮"_s, u"M2"_s}, {}, {u"轴"_s}});
    QStringList expected;
    // Ten horizontal rules, one for each k from 0 to 9. k=0 is the top of the head band, and each
    // of the eight rows adds one more, so the last lies at 3078+399*9 = 6669.
    for (int k = 0; k <= 9; ++k)
        expected << u"rule (855,%1)-(11115,%1)"_s.arg(3078 + 399 * k);
    // One vertical rule at each column's left x and one at the right edge, each running from the
    // first horizontal rule to the last.
    for (int x : {855, 1425, 3135, 11115})
        expected << u"rule (%1,3078)-(%1,6669)"_s.arg(x);
    expected << u"text \"客户名称：\" at (855,2565) size 12"_s;
    // Heads stand 57 below `top` at their own x: 3078+57 = 3135.
    expected << u"text \"序号\" at (912,3135) size 12"_s << u"text \"名称\" at (1482,3135) size 12"_s
             << u"text \" 规 格\" at (3192,3135) size 12"_s;
    // Row numbers start one band down: 3078+399+57 = 3534. Row 8 lands at 3534+399*7 = 6327.
    for (int row = 1; row <= 8; ++row)
        expected << u"text \"%1\" at (912,%2) size 12"_s.arg(row).arg(3534 + 399 * (row - 1));
    expected << u"text \"发单人：\" at (8151,6840) size 12"_s;
    // Rows and cells that were not given are left as empty strings, and each one is expected as a
    // `""` text at its place.
    const QString cells[8][2] = {{u"齿轮"_s, u"M2"_s}, {}, {u"轴"_s, QString()}};
    for (int row = 1; row <= 8; ++row) {
        const int y = 3534 + 399 * (row - 1);
        expected << u"text \"%1\" at (1482,%2) size 12"_s.arg(cells[row - 1][0]).arg(y)
                 << u"text \"%1\" at (3192,%2) size 12"_s.arg(cells[row - 1][1]).arg(y);
    }
    EXPECT_EQ(described(page), expected);

    // Ten rows: "10" stands where the layout puts two-digit numbers, if anywhere.
    RuledTableLayout ten = eightRowLayout();
    ten.rows = 10;
    // Gives the x of the text "10", or -1 if the page has none.
    const auto numberTen = [](const PageItems &items) {
        for (const PageItem &item : items) {
            if (const auto *t = std::get_if<PageText>(&item); t && t->text == u"10"_s)
                return t->x;
        }
        return -1.0;
    };
    // Without `twoDigitRowNumberX`, "10" sits at `rowNumberX` (912). Once it is set, "10" moves to
    // 855.
    EXPECT_EQ(numberTen(RuledTablePage(ten, {})), 912);
    ten.twoDigitRowNumberX = 855;
    EXPECT_EQ(numberTen(RuledTablePage(ten, {})), 855);
}

TEST_F(PrintKitTest, ShiftedMovesEveryItemAcrossAndDown)
{
    const PageItems items = {PageRule{855, 2280, 11115, 2280}, PageText{3990, 855, 14, u"公司"_s, true}};
    // Every coordinate moves by (-57, 7700). For example, 855-57 = 798, 2280+7700 = 9980 and
    // 3990-57 = 3933. A text's size and last field stay as they were.
    const PageItems moved = Shifted(items, -57, 7700);
    EXPECT_EQ(std::get<PageRule>(moved[0]), (PageRule{798, 9980, 11058, 9980}));
    EXPECT_EQ(std::get<PageText>(moved[1]), (PageText{3933, 8555, 14, u"公司"_s, true}));
}

TEST_F(PrintKitTest, SeveralPagesAreOneDocumentWithANewPageBetweenTwoAndOneEnd)
{
    const PageItems first = {PageRule{0, 0, 100, 0}, PageText{57, 57, 12, u"一"_s, false}};
    const PageItems second = {PageText{57, 57, 12, u"二"_s, false}};
    QString notice;
    // Both pages go to the recording printer as one document, which is why a single `NewPage` and
    // a single `EndDocument` are expected.
    ASSERT_TRUE(PrintPages({first, second}, notice).ok());
    EXPECT_TRUE(notice.isEmpty());
    const std::vector<RecordedDocument> docs = printers.documents();
    ASSERT_EQ(docs.size(), 1u);
    const RecordedDocument &doc = docs.front();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.count(PrinterOp::NewPage), 1);
    EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
    EXPECT_EQ(doc.operations.back().op, PrinterOp::EndDocument);
    const std::vector<PageItems> pages = doc.pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(described(pages[0]), described(first));
    EXPECT_EQ(described(pages[1]), described(second));

    // A failure on the second page aborts the document: no end, no notice.
    printers.failAt(8);
    const Status s = PrintPages({first, second}, notice);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.message().isEmpty());
    EXPECT_FALSE(printers.lastDocument().ended);
    EXPECT_EQ(printers.lastDocument().count(PrinterOp::EndDocument), 0);
}

TEST_F(PrintKitTest, TheRealPrinterRefusesItemsThatCannotBeOnPaperAndWritesNothing)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *what;
        PageItem item;
    } refused[] = {
        {"x not a number", PageText{NaN, 855, 12, u"甲"_s, false}},
        {"y infinite", PageText{855, Inf, 12, u"甲"_s, false}},
        {"x beyond a million", PageText{1'000'001, 855, 12, u"甲"_s, false}},
        {"y below minus a million", PageText{855, -1'000'001, 12, u"甲"_s, false}},
        {"size zero", PageText{855, 855, 0, u"甲"_s, false}},
        {"size negative", PageText{855, 855, -12, u"甲"_s, false}},
        {"size above a thousand", PageText{855, 855, 1000.5, u"甲"_s, false}},
        {"size not a number", PageText{855, 855, NaN, u"甲"_s, false}},
        {"size infinite", PageText{855, 855, Inf, u"甲"_s, false}},
        {"rule end not a number", PageRule{0, 0, NaN, 0}},
        {"rule beyond a million", PageRule{0, 0, 0, 1'000'001}},
    };
    // Each case prints a valid text and then the bad item. `PlayPage` itself still succeeds; the
    // refusal only shows at `endDocument`. At that point the document is aborted: it reports
    // 打印已取消, leaves neither the PDF nor its `.part` file, and keeps failing on a second
    // `endDocument`.
    for (const auto &c : refused) {
        const QString pdf = path(u"refused.pdf"_s);
        auto p = QtPrinter::toPdf(pdf, true);
        ASSERT_TRUE(PlayPage(*p, {PageText{855, 855, 12, u"正常"_s, false}, c.item}).ok()) << c.what;
        const Status s = p->endDocument();
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_TRUE(s.message().contains(u"打印已取消"_s)) << c.what << ": " << s.message().toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.what;
        EXPECT_FALSE(QFileInfo::exists(pdf + u".part"_s)) << c.what;
        EXPECT_TRUE(p->notice().isEmpty()) << c.what;
        EXPECT_FALSE(p->endDocument().ok()) << c.what << ": the document stays aborted";
    }

    // A text printed without a position of its own has none to print at.
    {
        auto p = QtPrinter::toPdf(path(u"unplaced.pdf"_s), false);
        // `PrintTextAt` places one text. The bare `printText` after it has no position, so the
        // document fails at its end and writes no file.
        ASSERT_TRUE(PrintTextAt(*p, PageText{855, 855, 12, u"一"_s, false}).ok());
        ASSERT_TRUE(p->printText(u"二"_s).ok());
        EXPECT_FALSE(p->endDocument().ok());
        EXPECT_FALSE(QFileInfo::exists(path(u"unplaced.pdf"_s)));
    }

    // The limits themselves can be printed.
    auto p = QtPrinter::toPdf(path(u"limits.pdf"_s), false);
    // The bounds are inclusive: positions of plus or minus 1,000,000 and size 1000 are accepted. A
    // size of 0.5 passes as well, since zero and below are refused.
    ASSERT_TRUE(PlayPage(*p, {PageText{-1'000'000, 1'000'000, 1000, u"甲"_s, false},
                              PageText{855, 855, 0.5, u"乙"_s, false}, PageRule{-1'000'000, 0, 1'000'000, 0}})
                    .ok());
    const Status s = p->endDocument();
    EXPECT_TRUE(s.ok()) << s.message().toStdString();

    // The tests' recording printer refuses the same items, so that window
    // tests see what a user would.
    QString notice;
    // A size of zero is refused by the recording printer too. It marks the document failed rather
    // than ended.
    const Status recorded = PrintPages({{PageText{855, 855, 0, u"甲"_s, false}}}, notice);
    EXPECT_FALSE(recorded.ok());
    EXPECT_TRUE(recorded.message().contains(u"打印已取消"_s)) << recorded.message().toStdString();
    EXPECT_TRUE(printers.lastDocument().failed);
    EXPECT_FALSE(printers.lastDocument().ended);
}

// Pages laid out on demand: each page, and the document's file, as far as
// the printer has got when the next page is asked for.
class CountingPages : public PageSource
{
public:
    // A `failBefore` of 0 never fails, because `m_laidOut + 1` is at least 1. The `asked` callback
    // receives the number of pages laid out so far.
    CountingPages(int pages, int failBefore, std::function<void(int)> asked)
        : m_pages(pages)
        , m_failBefore(failBefore)
        , m_asked(std::move(asked))
    {
    }
    bool next(PageItems &page) override
    {
        // The callback runs before any decision, so it fires once for each page and once more for
        // the final call that returns false. With 5 pages that makes 6 calls.
        m_asked(m_laidOut);
        // With `failBefore` 3, two pages are laid out. The third request then sets the failure
        // status "已取消。" and returns false instead of a page.
        if (m_laidOut + 1 == m_failBefore) {
            m_status = Status::failure(u"已取消。"_s);
            return false;
        }
        // Running out of pages returns false while `m_status` stays the default, which is the
        // normal end of the document.
        if (m_laidOut == m_pages)
            return false;
        ++m_laidOut;
        page = {PageRule{0, 0, 5000, 0}, PageText{855, 855, 12, u"第%1页"_s.arg(m_laidOut), false}};
        return true;
    }
    Status status() const override { return m_status; }

private:
    int m_pages;
    int m_failBefore;
    std::function<void(int)> m_asked;
    int m_laidOut = 0;
    Status m_status;
};

// Each page goes to the printer before the next is laid out, and a document
// whose pages stop half-way (a failure, a cancel) is given up: a PDF never
// appears, and no temporary file stays beside it.
TEST_F(PrintKitTest, PagesArePrintedAsTheyAreLaidOutAndADocumentStoppedHalfWayLeavesNoFile)
{
    // Each pair holds the pages laid out so far and the number of `PrintText` operations the last
    // recorded document held at that request.
    std::vector<std::pair<int, int>> seen; // pages laid out, pages' texts the printer had taken
    QString notice;
    CountingPages counted(5, 0, [&](int laidOut) {
        seen.emplace_back(laidOut,
                          printers.documents().empty() ? 0 : printers.documents().back().count(PrinterOp::PrintText));
    });
    ASSERT_TRUE(PrintPages(counted, notice).ok());
    // Five pages plus the final request that ends the source.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto &[laidOut, printed] : seen)
        EXPECT_EQ(printed, laidOut) << "every page laid out is printed before the next is asked for";
    EXPECT_EQ(printers.lastDocument().pageCount(), 5);
    EXPECT_TRUE(printers.lastDocument().ended);

    CountingPages stopped(5, 3, [](int) {});
    EXPECT_FALSE(PrintPages(stopped, notice).ok());
    EXPECT_TRUE(printers.lastDocument().aborted);
    EXPECT_FALSE(printers.lastDocument().ended);

    // The PDF printer: written while the pages come, complete only at the end.
    const QString pdf = path(u"streamed.pdf"_s);
    {
        auto p = QtPrinter::toPdf(pdf, true);
        bool pdfBeforeEnd = false;
        // Checked at every request, so a PDF that showed up half-written during printing would set
        // the flag.
        CountingPages whole(3, 0, [&](int) { pdfBeforeEnd = pdfBeforeEnd || QFileInfo::exists(pdf); });
        const Status s = p->print(whole);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        EXPECT_FALSE(pdfBeforeEnd) << "the file appears only complete";
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        // A finished PDF leaves a notice; the cancelled one further down leaves none.
        EXPECT_FALSE(p->notice().isEmpty());
    }
    // A listing of the folder taken before the cancelled print, so any temporary file that stays
    // behind shows up as a difference.
    const QStringList before = QDir(folder()).entryList(QDir::Files);
    const QString half = path(u"half.pdf"_s);
    auto p = QtPrinter::toPdf(half, true);
    CountingPages cancelled(5, 3, [](int) {});
    const Status s = p->print(cancelled);
    EXPECT_FALSE(s.ok());
    // The page source's own status message becomes the message of the print.
    EXPECT_EQ(s.message(), u"已取消。"_s);
    EXPECT_FALSE(QFileInfo::exists(half));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), before) << "no temporary file is left";
    EXPECT_TRUE(p->notice().isEmpty());
}

// A refusal names the numbers as decimal text, never as 1.14103e+06.
TEST_F(PrintKitTest, ARefusalNamesItsNumbersInDecimals)
{
    const struct
    {
        PageItem item;
        QString message;
    } cases[] = {
        {PageRule{570, 1141030.5, 570, 0}, u"一条线的位置超出纸面（570, 1141030.5 至 570, 0）。"_s},
        {PageText{2500000, -0.25, 12, u"甲"_s, false}, u"“甲”的位置超出纸面（2500000, -0.25）。"_s},
        {PageText{855, 855, 1234.5, u"乙"_s, false}, u"“乙”的字号 1234.5 无效。"_s},
        {PageText{std::numeric_limits<double>::quiet_NaN(), 855, 12, u"丙"_s, false},
         u"“丙”的位置超出纸面（非数字, 855）。"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RefusalOf(c.item), c.message);
}

TEST_F(PrintKitTest, ARefusedItemThroughThePrintActionLeavesNoFileUnderPrints)
{
    // A precondition of the fixture: with no default printer, the real factory cannot reach a
    // physical printer.
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "the fixture's print server is not there";
    QtPrinterFactory factory;
    services().printers = &factory;
    QString notice;
    // The second page's size of 2000 is above the limit of 1000, so the whole document is refused
    // and nothing is left under `prints`.
    const Status s =
        PrintPages({{PageText{855, 855, 12, u"甲"_s, false}}, {PageText{855, 855, 2000, u"乙"_s, false}}}, notice);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_TRUE(QDir(QDir(folder()).filePath(u"prints"_s)).entryList(QDir::Files).isEmpty());
}

// The printed size in absolute terms: a CJK character is one em wide, so four
// of them at 12 points span 48 points, at 24 points 96.
TEST_F(PrintKitTest, TextsArePrintedAtTheirSizeInPoints)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    // This test depends on the external `pdftotext` tool and is skipped where the tool is missing.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = path(u"size.pdf"_s);
    auto p = QtPrinter::toPdf(pdf, false);
    ASSERT_TRUE(
        PlayPage(*p, {PageText{1440, 2880, 12, u"国国国国"_s, false}, PageText{1440, 5760, 24, u"中中中中"_s, false}})
            .ok());
    ASSERT_TRUE(p->endDocument().ok());

    QProcess run;
    // `-bbox` writes HTML in which each word tag carries `xMin` and `xMax` in points, and `-`
    // sends that HTML to standard output.
    run.start(pdftotext, {u"-bbox"_s, pdf, u"-"_s});
    ASSERT_TRUE(run.waitForFinished());
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    // Finds the word's text between `>` and `<`, steps back to the `<word` tag that opens it, and
    // returns the difference between `xMax` and `xMin`.
    const auto width = [&](const QString &word) {
        const qsizetype at = html.indexOf(u">%1<"_s.arg(word));
        const qsizetype start = html.lastIndexOf(u"<word"_s, at);
        const QString tag = html.mid(start, at - start);
        const auto attr = [&](const QString &name) {
            const qsizetype i = tag.indexOf(name + u"=\""_s);
            // Takes the value after `name="` up to the next quote mark and reads it as a number.
            return tag.mid(i + name.size() + 2).section(u'"', 0, 0).toDouble();
        };
        return attr(u"xMax"_s) - attr(u"xMin"_s);
    };
    // Four one-em characters at 12 points make 48 points. The tolerance of 1 point, and 2 at twice
    // the size, absorbs rounding in the reported boxes.
    EXPECT_NEAR(width(u"国国国国"_s), 48, 1) << html.toStdString();
    EXPECT_NEAR(width(u"中中中中"_s), 96, 2) << html.toStdString();
}

} // namespace
} // namespace prdx::test
