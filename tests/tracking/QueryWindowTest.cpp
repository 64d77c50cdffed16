/*
 * Tests the order-line query window scrwdcz end to end. It covers the window as it opens, its grid
 * columns, each criterion box, the total of found quantities, refresh, the two pickers, printing
 * and cancelling. Each test fills scrwb through addLine, opens the window and drives it with
 * clicks and typing. It then checks the grid, the boxes, the messages recorded by messages and the
 * documents recorded by printers. Answers to modal messages are queued before the click that shows
 * them. TableScans hooks every SQLite connection to count full-table steps, so one test can bound
 * how often a search reads scrwb.
 */
#include "platform/RecordSet.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtPrinter.h"
#include "reference/pickers/Picker.h"
#include "support/AppFixture.h"
#include "support/PageCompare.h"
#include "support/RowLoading.h"
#include "tracking/OrderLines.h"
#include "tracking/Scrwdcz.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <mutex>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// The pickers open on this day. A line left at orderLine's default jhq, 2024-03-05, falls on it,
// so a search with untouched pickers finds it.
const QDate Today(2024, 3, 5); // the fixture's clock

// The statements that went through a whole table, with their steps over it,
// on every connection opened while it lives (the window's, the search job's
// and their loaders'), whatever thread runs them.
class TableScans
{
public:
    // Registers watch as an auto extension, so every connection opened afterwards in this process
    // gets the profile callback. s_watching tells finished where to record. A second live
    // TableScans would take over s_watching, and the first one's destructor would then clear it.
    TableScans()
    {
        const std::lock_guard lock(s_mutex);
        s_watching = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
    }
    // Unregisters the extension and clears s_watching under the lock. Connections already open
    // keep their trace callback, but their later statements are dropped in finished.
    ~TableScans()
    {
        const std::lock_guard lock(s_mutex);
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch));
        s_watching = nullptr;
    }
    // The scans since the last call: each statement's text and its steps.
    std::vector<std::pair<QString, int>> taken()
    {
        const std::lock_guard lock(s_mutex);
        // std::exchange returns the collected scans and leaves the vector empty, so each call
        // reports only what ran since the previous call.
        return std::exchange(m_scans, {});
    }

private:
    // SQLite calls this for each new connection. It installs finished as the profile callback,
    // which runs as each statement finishes. Returning SQLITE_OK lets the connection open.
    static int watch(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &finished, nullptr);
        return SQLITE_OK;
    }
    static int finished(unsigned, void *, void *statement, void *)
    {
        auto *st = static_cast<sqlite3_stmt *>(statement);
        // The reset flag 1 zeroes the counter after reading it. A prepared statement that is
        // reused reports only the full-scan steps of its latest run and is never counted twice.
        const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        const std::lock_guard lock(s_mutex);
        // Only statements that stepped through a table are kept. Lookups by rowid or index report
        // zero full-scan steps and are skipped.
        if (steps > 0 && s_watching)
            s_watching->m_scans.emplace_back(QString::fromUtf8(sqlite3_sql(st)), steps);
        return 0;
    }

    // Guards both fields: callbacks run on the thread that owns each connection, while taken()
    // runs on the test thread.
    static inline std::mutex s_mutex;
    // Null when no TableScans lives, so callbacks from still-open connections record nothing.
    static inline TableScans *s_watching = nullptr;
    std::vector<std::pair<QString, int>> m_scans;
};

class QueryWindowTest : public AppFixture
{
protected:
    // The form registered as scrwdcz is a Scrwdcz, which the static_cast relies on. A null form
    // fails the expectation and is still returned.
    Scrwdcz *openQuery()
    {
        auto *w = static_cast<Scrwdcz *>(open(u"scrwdcz"_s));
        EXPECT_TRUE(w);
        return w;
    }
    static DataGrid *grid(Form *w) { return w->control<DataGrid>(u"DataGrid1"_s); }
    // Picker 1 holds the first delivery day of the range and picker 2 the last, as the range tests
    // below set them.
    static QDateEdit *picker(Form *w, int n) { return w->control<QDateEdit>(u"DTPicker%1"_s.arg(n)); }
    // The order numbers the grid shows, top to bottom.
    static QStringList shownNumbers(Form *w)
    {
        QStringList out;
        const auto *model = grid(w)->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(model->index(r, 1).data().toString());
        return out;
    }
    static int currentRow(Form *w) { return grid(w)->currentIndex().row(); }

    // "查找(&F)" with a result: the closing message is answered.
    void search(Form *w)
    {
        // The closing message is shown modally during the click, so its answer must be queued
        // first. A search that finds nothing asks a different question, and this expectation then
        // fails.
        messages.expect(u"查询结束，按确定后退出"_s);
        click(w, u"Command2"_s);
        processEvents();
    }
    void addLine(std::initializer_list<std::pair<const char *, QVariant>> changes)
    {
        insert(u"scrwb"_s, orderLine(changes));
    }
};

TEST_F(QueryWindowTest, OpensOnEveryLineWithTheGridColumnsEmptyBoxesAndTodayAsRange)
{
    // The first line is due 2024-03-20, outside today's range, yet it is shown: the window opens
    // on every line rather than on a search.
    addLine({{"bh", u"7"_s}, {"mc", u"齿轮"_s}, {"jhq", u"2024-03-20"_s}});
    addLine({{"bh", u"8"_s}});
    Scrwdcz *w = openQuery();
    EXPECT_EQ(w->windowTitle(), u"生产任务单查询、打印与导出"_s);
    auto *tab = w->control<QTabWidget>(u"SSTab1"_s);
    ASSERT_TRUE(tab);
    ASSERT_EQ(tab->count(), 1);
    EXPECT_EQ(tab->tabText(0), u"数据查找"_s);
    for (const char *c : {"Text1", "DataGrid1", "DTPicker2", "Command5", "Label16"})
        EXPECT_TRUE(tab->isAncestorOf(w->control<QWidget>(QString::fromLatin1(c)))) << c;
    EXPECT_EQ(shownNumbers(w), (QStringList{u"7"_s, u"8"_s}));
    EXPECT_EQ(currentRow(w), 0);
    EXPECT_EQ(w->currentRowBuffer().bh, u"7"_s);
    // Dates reach the row buffer in the grid's yyyy/M/d form, not as stored.
    EXPECT_EQ(w->currentRowBuffer().jhq, u"2024/3/20"_s);

    const auto *model = grid(w)->model();
    // 24 columns out of the 33 fields of a line: several bz fields have no column.
    ASSERT_EQ(model->columnCount(), 24);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"系统编号"_s);
    EXPECT_EQ(model->headerData(19, Qt::Horizontal).toString(), u"备注八"_s);
    EXPECT_EQ(model->headerData(23, Qt::Horizontal).toString(), u"备注14"_s);
    EXPECT_EQ(model->index(0, 7).data().toString(), u"2024/3/20"_s);
    EXPECT_EQ(model->index(0, 23).data().toString(), u"bz14"_s);
    // 600 twips at 15 twips per pixel gives 40 pixels.
    EXPECT_EQ(grid(w)->columnWidth(1), 40); // 600 twips

    for (const char *b :
         {"Text1", "Text12", "Text13", "Text14", "Text16", "Text17", "Text18", "Text19", "Text20", "Text21"})
        EXPECT_TRUE(box(w, QString::fromLatin1(b))->text().isEmpty()) << b;
    // The export path box starts on the fixture's folder, unlike the criterion boxes, which start
    // empty.
    EXPECT_EQ(box(w, u"Text15"_s)->text(), folder());
    EXPECT_EQ(picker(w, 1)->date(), Today);
    EXPECT_EQ(picker(w, 2)->date(), Today);
    EXPECT_EQ(focused(w), u"Text1"_s);
    EXPECT_EQ(button(w, u"Command6"_s)->text(), u"选择保存位置(&D)"_s);
    EXPECT_EQ(button(w, u"Command7"_s)->text(), u"确认导出(&Q)"_s);
    EXPECT_EQ(w->label(u"Label16"_s)->text(), u"注：导出数据为表格中的数据"_s);
}

// The grid's 24 columns: caption, field and width in twips, dates shown as
// yyyy/M/d; bz7, bz12, bz13 and bz15 to bz20 are not among them.
TEST_F(QueryWindowTest, TheGridShowsTwentyFourColumnsEachOnItsOwnField)
{
    // Every named field gets a distinct value, so each column can be matched to its field. bz1 to
    // bz20 keep the texts orderLine gives them.
    addLine({{"xtbh", u"20240305080409"_s},
             {"bh", u"0012"_s},
             {"fdrq", u"2024-03-01"_s},
             {"mc", u"齿轮"_s},
             {"gg", u"M8"_s},
             {"dw", u"个"_s},
             {"sl", u"5件"_s},
             {"jhq", u"2024-03-20"_s},
             {"czr", u"张三"_s},
             {"bz", u"加急"_s},
             {"fdr", u"李四"_s},
             {"sjjhq", u"2024-03-25"_s},
             {"zt", u"已交货"_s}});
    Scrwdcz *w = openQuery();
    const struct
    {
        QString caption;
        QString shown;
        int twips;
    } columns[] = {
        {u"系统编号"_s, u"20240305080409"_s, 1305},
        {u"编号"_s, u"0012"_s, 600},
        {u"发单日期"_s, u"2024/3/1"_s, 870},
        {u"名称"_s, u"齿轮"_s, 1005},
        {u"规格"_s, u"M8"_s, 1005},
        {u"单位"_s, u"个"_s, 495},
        {u"数量"_s, u"5件"_s, 495},
        {u"交货期"_s, u"2024/3/20"_s, 870},
        {u"操作人"_s, u"张三"_s, 795},
        {u"备注"_s, u"加急"_s, 1005},
        {u"发单人"_s, u"李四"_s, 795},
        {u"实际交货期"_s, u"2024/3/25"_s, 1005},
        {u"状态"_s, u"已交货"_s, 795},
        {u"备注一"_s, u"bz1"_s, 1005},
        {u"备注二"_s, u"bz2"_s, 1005},
        {u"备注三"_s, u"bz3"_s, 1005},
        {u"备注四"_s, u"bz4"_s, 1515},
        {u"备注五"_s, u"bz5"_s, 1515},
        {u"备注六"_s, u"bz6"_s, 1515},
        {u"备注八"_s, u"bz8"_s, 1515},
        {u"备注九"_s, u"bz9"_s, 1515},
        {u"备注十"_s, u"bz10"_s, 1515},
        {u"备注十一"_s, u"bz11"_s, 1515},
        {u"备注14"_s, u"bz14"_s, 1515},
    };
    const auto *model = grid(w)->model();
    ASSERT_EQ(model->columnCount(), 24);
    for (int c = 0; c < 24; ++c) {
        SCOPED_TRACE(c + 1);
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), columns[c].caption);
        EXPECT_EQ(model->index(0, c).data().toString(), columns[c].shown);
        // Width is twips / 15 rounded to the nearest pixel. For example, 1005 twips gives 67.0,
        // plus 0.5, which is 67 pixels.
        EXPECT_EQ(grid(w)->columnWidth(c), int(columns[c].twips / 15.0 + 0.5));
    }
}

TEST_F(QueryWindowTest, TheMainWindowOpensItByButtonAndMenuItem)
{
    // The main window zbd reaches the query window twice, through button Command14 and through
    // action rwcz02. The window is unloaded in between, so the second opening is checked on its
    // own.
    Form *main = Forms::instance().showModeless(u"zbd"_s);
    ASSERT_TRUE(main);
    main->button(u"Command14"_s)->click();
    processEvents();
    Form *w = Forms::instance().get(u"scrwdcz"_s);
    ASSERT_TRUE(w);
    EXPECT_TRUE(dynamic_cast<Scrwdcz *>(w));
    w->unloadForm();
    processEvents();
    ASSERT_FALSE(Forms::instance().get(u"scrwdcz"_s));

    QAction *item = main->findChild<QAction *>(u"rwcz02"_s);
    ASSERT_TRUE(item);
    item->trigger();
    processEvents();
    EXPECT_TRUE(dynamic_cast<Scrwdcz *>(Forms::instance().get(u"scrwdcz"_s)));
}

// Only the line due today is found at first. Moving the start back one day adds the line due the
// day before, while the line due after stays out, so both picker days are inclusive.
TEST_F(QueryWindowTest, TheDeliveryRangeIncludesBothPickersDaysAndNoOther)
{
    addLine({{"bh", u"before"_s}, {"jhq", u"2024-03-04"_s}});
    addLine({{"bh", u"on"_s}, {"jhq", u"2024-03-05"_s}});
    addLine({{"bh", u"after"_s}, {"jhq", u"2024-03-06"_s}});
    Scrwdcz *w = openQuery();

    search(w);
    EXPECT_EQ(shownNumbers(w), QStringList{u"on"_s});
    picker(w, 1)->setDate(Today.addDays(-1));
    search(w);
    EXPECT_EQ(shownNumbers(w), (QStringList{u"before"_s, u"on"_s}));
}

TEST_F(QueryWindowTest, EachCriterionBoxSearchesItsOwnFieldAndNoOther)
{
    const struct
    {
        const char *box;
        const char *field;
    } cases[] = {{"Text16", "bz"}, {"Text18", "bz1"}, {"Text19", "bz2"}, {"Text20", "bz3"}, {"Text21", "bz4"},
                 {"Text1", "bh"},  {"Text13", "mc"},  {"Text14", "czr"}, {"Text17", "gg"}};
    // One line per field, holding the marker in that field alone; its order
    // number names the field (the bh line holds the marker in its number).
    for (const auto &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // The bh case puts the marker in the number itself, since bh is the value the grid shows.
        if (field == u"bh"_s)
            addLine({{"bh", u"bh记号"_s}});
        else
            addLine({{"bh", field}, {c.field, u"记号"_s + field}});
    }
    Scrwdcz *w = openQuery();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        const QString name = QString::fromLatin1(c.box);
        type(w, name, u"记号"_s);
        search(w);
        const QString field = QString::fromLatin1(c.field);
        // A search finds exactly the line whose field holds the marker, which proves the box
        // searches that field alone.
        EXPECT_EQ(shownNumbers(w), QStringList{field == u"bh"_s ? u"bh记号"_s : field});
        // Clearing the box keeps the next case from being narrowed by this one.
        type(w, name, u""_s);
    }
}

// With every box empty a line is found when each of the nine searched fields
// holds a text, the empty one included; a line lacking a value in any of
// them is found by no search. Fields that no box searches do not matter.
TEST_F(QueryWindowTest, EmptyBoxesFindEveryStoredTextButNoFieldWithoutAValue)
{
    // texts, empty texts and unsearched are due today and hold some text in every searched field.
    // Their quantities 1 + 2 + 4 give the total 7 checked below. Every excluded line carries 100,
    // so any leak would change the total.
    addLine({{"bh", u"texts"_s}, {"sl", u"1"_s}});
    addLine({{"bh", u"empty texts"_s}, {"sl", u"2"_s}, {"gg", u""_s}, {"bz4", u""_s}, {"czr", u""_s}});
    addLine({{"bh", u"unsearched"_s}, {"sl", u"4"_s}, {"dw", QVariant()}, {"bz5", QVariant()}, {"sjjhq", QVariant()}});
    const char *const searched[] = {"gg", "bz", "bz1", "bz2", "bz3", "bz4", "mc", "czr"};
    for (const char *field : searched)
        addLine({{"bh", u"no "_s + QString::fromLatin1(field)}, {"sl", u"100"_s}, {field, QVariant()}});
    // A line without bh is also left out, because Text1 searches bh.
    addLine({{"bh", QVariant()}, {"sl", u"100"_s}});
    // Due tomorrow, so it lies outside the range whatever its fields hold.
    addLine({{"bh", u"tomorrow"_s}, {"sl", u"100"_s}, {"jhq", u"2024-03-06"_s}});
    Scrwdcz *w = openQuery();

    search(w);
    EXPECT_EQ(shownNumbers(w), (QStringList{u"texts"_s, u"empty texts"_s, u"unsearched"_s}));
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"7"_s);

    // A box with text leaves the others as they were.
    type(w, u"Text16"_s, u"加急"_s);
    search(w);
    EXPECT_EQ(shownNumbers(w), (QStringList{u"texts"_s, u"empty texts"_s, u"unsearched"_s}));
}

TEST_F(QueryWindowTest, TrimsTheNumberIgnoresLatinCaseAndTakesQuotesAsText)
{
    // The four lines differ only in their numbers. The trimmed 12 is contained in 12, 112 and 1203
    // but not in 13. abc matches ABC despite its case, and the quote in O'Brien is searched as
    // plain text.
    for (const char *bh : {"12", "112", "1203", "13"})
        addLine({{"bh", QString::fromLatin1(bh)}, {"mc", u"ABC"_s}, {"czr", u"O'Brien"_s}});
    Scrwdcz *w = openQuery();
    type(w, u"Text1"_s, u" 12 "_s);
    type(w, u"Text13"_s, u"abc"_s);
    type(w, u"Text14"_s, u"O'Brien"_s);
    search(w);
    EXPECT_EQ(shownNumbers(w), (QStringList{u"12"_s, u"112"_s, u"1203"_s}));
}

TEST_F(QueryWindowTest, TheTotalReadsTheNumberEachQuantityBeginsWith)
{
    addLine({{"bh", u"1"_s}, {"sl", u"100"_s}});
    addLine({{"bh", u"2"_s}, {"sl", u"12.5"_s}});
    addLine({{"bh", u"3"_s}, {"sl", u"3个"_s}});
    addLine({{"bh", u"4"_s}, {"sl", u"约5"_s}});
    addLine({{"bh", u"5"_s}, {"sl", u"1000"_s}, {"jhq", u"2024-04-01"_s}}); // outside the range
    Scrwdcz *w = openQuery();
    // Row 2 is chosen so the test can see that the search moves the grid back to row 0. Meanwhile
    // the row buffer is left on the last line summed.
    grid(w)->chooseRow(2);

    search(w);
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"115.5"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"提示"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Question);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(currentRow(w), 0);
    EXPECT_EQ(w->lines()->absolutePosition(), 0);
    EXPECT_EQ(w->currentRowBuffer().bh, u"4"_s) << "the walk ends on the last line";
    EXPECT_EQ(focused(w), u"Text1"_s);
}

// The total is the exact sum of the quantities as typed (adding doubles
// showed "1000029.99999999" and "7E-07" here), and the report prints it.
TEST_F(QueryWindowTest, TheTotalIsTheExactSumAndTheReportPrintsTheSameText)
{
    // The 303 inserts run in one transaction. The 300 × 0.1 = 30 plus 1000000 must show as exactly
    // 1000030. The two tiny lines are due 2024-03-07 and are summed only by the later search:
    // 0.0000004 + 0.0000003 = 0.0000007.
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 1; i <= 300; ++i)
            addLine({{"bh", u"n%1"_s.arg(i)}, {"sl", u"0.1"_s}});
        addLine({{"bh", u"big"_s}, {"sl", u"1000000"_s}});
        addLine({{"bh", u"tiny1"_s}, {"sl", u"0.0000004"_s}, {"jhq", u"2024-03-07"_s}});
        addLine({{"bh", u"tiny2"_s}, {"sl", u"0.0000003件"_s}, {"jhq", u"2024-03-07"_s}});
        return Status();
    }));
    Scrwdcz *w = openQuery();
    search(w);
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"1000030"_s);

    messages.expect(u"打印结束，按确定后退出"_s);
    click(w, u"Command5"_s);
    processEvents();
    const auto pages = printers.lastDocument().pages();
    // The 301 found lines fill 11 pages, and the total is printed on the last one.
    ASSERT_EQ(pages.size(), 11u);
    const PageText *printed = findPageText(pages.back(), u"1000030"_s);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->x, 9519);

    picker(w, 1)->setDate(QDate(2024, 3, 7));
    picker(w, 2)->setDate(QDate(2024, 3, 7));
    search(w);
    EXPECT_EQ(shownNumbers(w), (QStringList{u"tiny1"_s, u"tiny2"_s}));
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"0.0000007"_s);
}

// A search goes through the order table once: its job keeps the rowids and
// the total of what it found, and the grid reads those lines by rowid
// without selecting them again. The found lines lie scattered, one in five.
TEST_F(QueryWindowTest, ASearchReadsTheTableOnceAndTheGridShowsWhatItFound)
{
    TableScans scans; // before the window opens its connection
    constexpr int Lines = 1000;
    QStringList expected;
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 0; i < Lines; ++i) {
            // Every fifth line (i = 0, 5, …, 995) is due today with quantity 1.1. That gives 200
            // found lines summing to 220. The rest are due tomorrow.
            const bool found = i % 5 == 0;
            addLine({{"bh", u"n%1"_s.arg(i)},
                     {"sl", found ? u"1.1"_s : u"7"_s},
                     {"jhq", found ? u"2024-03-05"_s : u"2024-03-06"_s}});
            if (found)
                expected.append(u"n%1"_s.arg(i));
        }
        return Status();
    }));
    Scrwdcz *w = openQuery();
    WaitForRows(w);
    // Row 7 is chosen so the search's return to row 0 can be seen.
    grid(w)->chooseRow(7);
    (void)scans.taken(); // the opening's reading of every line

    search(w);
    // Opening a connection also goes through SQLite's own table of tables.
    QStringList overLines;
    int steps = 0;
    for (const auto &[sql, taken] : scans.taken()) {
        // Only statements naming scrwb count. A second statement over the table would make
        // overLines hold two entries, and a repeated pass would exceed Lines steps.
        if (sql.contains(u"scrwb"_s)) {
            overLines.append(u"%1 (%2 steps)"_s.arg(sql).arg(taken));
            steps += taken;
        }
    }
    ASSERT_EQ(overLines.size(), 1) << overLines.join(u"; "_s).toStdString();
    EXPECT_LE(steps, Lines);

    EXPECT_EQ(w->lines()->recordCount(), 200);
    EXPECT_EQ(shownNumbers(w), expected);
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"220"_s);
    EXPECT_EQ(currentRow(w), 0);
    // The row buffer stays on the last found line, where summing the total ended.
    EXPECT_EQ(w->currentRowBuffer().bh, expected.back());
    EXPECT_EQ(jobs.ran.back().doing, u"正在查询…"_s);
    EXPECT_EQ(jobs.ran.back().reports.back(), (std::pair<qint64, qint64>{200, -1}));
}

TEST_F(QueryWindowTest, NoResultAsksAgainAndShowsEveryLineWithAnEmptyTotal)
{
    addLine({{"bh", u"1"_s}, {"sl", u"4"_s}});
    addLine({{"bh", u"2"_s}, {"sl", u"5"_s}});
    Scrwdcz *w = openQuery();
    search(w);
    ASSERT_EQ(box(w, u"Text12"_s)->text(), u"9"_s);

    // The first search found both lines with a total of 9. Now 99 matches no number. Whether the
    // answer is No or Yes, the grid returns to every line and the total empties. Only Yes also
    // clears Text1.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        type(w, u"Text1"_s, u"99"_s);
        button(w, u"Command2"_s)->setFocus();
        messages.expect(u"没有查询到相应的数据，是否重新查询？"_s, answer);
        click(w, u"Command2"_s);
        processEvents();
        EXPECT_EQ(messages.shown.back().title, u"客户查询"_s);
        EXPECT_EQ(messages.shown.back().buttons, Buttons::YesNo);
        EXPECT_EQ(messages.shown.back().icon, Icon::Question);
        EXPECT_EQ(shownNumbers(w), (QStringList{u"1"_s, u"2"_s}));
        EXPECT_TRUE(box(w, u"Text12"_s)->text().isEmpty());
        EXPECT_EQ(box(w, u"Text1"_s)->text(), answer == Answer::Yes ? u""_s : u"99"_s);
        EXPECT_EQ(focused(w), u"Text1"_s);
    }
}

TEST_F(QueryWindowTest, ASearchTheDatabaseRefusesIsToldAndChangesNothing)
{
    addLine({{"bh", u"1"_s}, {"sl", u"4"_s}});
    addLine({{"bh", u"2"_s}, {"sl", u"5"_s}, {"jhq", u"2024-04-01"_s}});
    Scrwdcz *w = openQuery();
    search(w);
    ASSERT_EQ(shownNumbers(w), QStringList{u"1"_s});
    // A pasted text far longer than a like pattern may be.
    box(w, u"Text13"_s)->setText(QString(20000, QChar(u'中')));
    messages.expectAny();
    click(w, u"Command2"_s);
    processEvents();
    // The refusal is shown as a critical message. The earlier result and its total 4 stay.
    EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
    EXPECT_NE(messages.shown.back().text, u"查询结束，按确定后退出"_s);
    EXPECT_EQ(shownNumbers(w), QStringList{u"1"_s});
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"4"_s);
}

TEST_F(QueryWindowTest, NextDayMovesBothDatesAndRefreshEmptiesTheNumberOnly)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}, {"jhq", u"2024-03-06"_s}});
    Scrwdcz *w = openQuery();
    search(w);
    ASSERT_EQ(shownNumbers(w), QStringList{u"1"_s});

    // Command4 moves both pickers one day forward and runs no search.
    click(w, u"Command4"_s);
    EXPECT_EQ(picker(w, 1)->date(), Today.addDays(1));
    EXPECT_EQ(picker(w, 2)->date(), Today.addDays(1));
    EXPECT_EQ(shownNumbers(w), QStringList{u"1"_s}) << "no search runs";

    type(w, u"Text1"_s, u"1"_s);
    type(w, u"Text17"_s, u"M"_s);
    // Command1 reloads every line and clears Text1 alone. Text17 and the pickers keep their
    // values, and the total empties.
    click(w, u"Command1"_s);
    EXPECT_EQ(shownNumbers(w), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(box(w, u"Text1"_s)->text().isEmpty());
    EXPECT_EQ(focused(w), u"Text1"_s);
    EXPECT_EQ(box(w, u"Text17"_s)->text(), u"M"_s);
    EXPECT_TRUE(box(w, u"Text12"_s)->text().isEmpty()) << "the search's total belongs to its lines";
    EXPECT_EQ(picker(w, 1)->date(), Today.addDays(1));
}

// The total of a search is no total of every line: after 刷新 the box holds
// no stale figure, and the report adds up the lines it prints.
TEST_F(QueryWindowTest, RefreshLeavesNoStaleTotalAndTheReportTotalsEveryLine)
{
    addLine({{"bh", u"1"_s}, {"sl", u"900"_s}});
    addLine({{"bh", u"10"_s}, {"sl", u"22.5"_s}});
    addLine({{"bh", u"2"_s}, {"sl", u"15"_s}});
    Scrwdcz *w = openQuery();
    type(w, u"Text1"_s, u"1"_s);
    search(w);
    ASSERT_EQ(box(w, u"Text12"_s)->text(), u"922.5"_s);

    click(w, u"Command1"_s);
    processEvents();
    ASSERT_EQ(shownNumbers(w), (QStringList{u"1"_s, u"10"_s, u"2"_s}));
    EXPECT_TRUE(box(w, u"Text12"_s)->text().isEmpty());

    messages.expect(u"打印结束，按确定后退出"_s);
    click(w, u"Command5"_s);
    processEvents();
    const PageItems printed = printers.lastDocument().items();
    EXPECT_TRUE(findPageText(printed, u"937.5"_s));
    EXPECT_FALSE(findPageText(printed, u"922.5"_s));
    EXPECT_TRUE(box(w, u"Text12"_s)->text().isEmpty());
}

TEST_F(QueryWindowTest, APickerReturnResetsTheRangeAndPathButAMessageBoxDoesNot)
{
    // The product row whose name is 纸箱 is what the product picker returns into Text13. rygl holds
    // one person for the operator picker.
    insert(u"pmgg"_s, {u"1"_s, u"A1"_s, u"纸箱"_s, u"大号"_s, u"个"_s, u"2"_s, u"备"_s, u"张三"_s, u"2024-03-01"_s,
                       u"ZX"_s, u"一"_s, u"二"_s});
    insert(u"rygl"_s, {u"王五"_s});
    Scrwdcz *w = openQuery();

    // A message box (a search without result) is no return from a picker.
    click(w, u"Command4"_s);
    // Both the moved dates and the path are set before the unanswered search, so any reset caused
    // by the message box would show.
    box(w, u"Text15"_s)->setText(u"/chosen/path.xls"_s);
    messages.expect(u"没有查询到相应的数据，是否重新查询？"_s, Answer::No);
    click(w, u"Command2"_s);
    processEvents();
    // Answering No leaves the moved date and the typed path as they were.
    EXPECT_EQ(picker(w, 1)->date(), Today.addDays(1));
    EXPECT_EQ(box(w, u"Text15"_s)->text(), u"/chosen/path.xls"_s);

    // The product picker writes the name alone.
    type(w, u"Text17"_s, u"规"_s);
    click(w, u"Command8"_s);
    processEvents();
    Form *products = Forms::instance().get(productPickerName());
    ASSERT_TRUE(products);
    EXPECT_EQ(products->label(u"Label1"_s)->text(), u"生产任务单查找"_s);
    products->control<DataGrid>(u"DataGrid1"_s)->chooseRow(0);
    click(products, u"Command1"_s);
    processEvents();
    EXPECT_EQ(box(w, u"Text13"_s)->text(), u"纸箱"_s);
    EXPECT_EQ(box(w, u"Text17"_s)->text(), u"规"_s);
    // After a picker returns, both pickers go back to today and Text15 goes back to the folder.
    EXPECT_EQ(picker(w, 1)->date(), Today);
    EXPECT_EQ(picker(w, 2)->date(), Today);
    EXPECT_EQ(box(w, u"Text15"_s)->text(), folder());

    // The operator picker writes what its name box holds and leaves the focus on "查找(&F)".
    click(w, u"Command4"_s);
    box(w, u"Text14"_s)->setText(u"旧"_s);
    click(w, u"Command9"_s);
    processEvents();
    Form *people = Forms::instance().get(operatorPickerName());
    ASSERT_TRUE(people);
    // The operator picker writes what its own Text1 holds, not a name chosen from rygl.
    type(people, u"Text1"_s, u"外援"_s);
    click(people, u"Command1"_s);
    processEvents();
    EXPECT_EQ(box(w, u"Text14"_s)->text(), u"外援"_s);
    EXPECT_EQ(picker(w, 1)->date(), Today);
    EXPECT_EQ(focused(w), u"Command2"_s);
}

// A picker closed with its close box writes nothing; the window is
// activated all the same.
TEST_F(QueryWindowTest, APickerClosedWithItsCloseBoxWritesNothingButTheRangeAndPathAreReset)
{
    insert(u"pmgg"_s, {u"1"_s, u"A1"_s, u"纸箱"_s, u"大号"_s, u"个"_s, u"2"_s, u"备"_s, u"张三"_s, u"2024-03-01"_s,
                       u"ZX"_s, u"一"_s, u"二"_s});
    insert(u"rygl"_s, {u"王五"_s});
    Scrwdcz *w = openQuery();
    for (const QString &pickerName : {productPickerName(), operatorPickerName()}) {
        SCOPED_TRACE(pickerName.toStdString());
        const QString opener = pickerName == productPickerName() ? u"Command8"_s : u"Command9"_s;
        type(w, u"Text13"_s, u"旧名"_s);
        type(w, u"Text14"_s, u"旧人"_s);
        // The dates are moved and a path is set on each round, so the reset after closing is seen
        // for each picker separately.
        click(w, u"Command4"_s);
        box(w, u"Text15"_s)->setText(u"/chosen/path.xlsx"_s);
        click(w, opener);
        processEvents();
        Form *f = Forms::instance().get(pickerName);
        ASSERT_TRUE(f);
        f->close();
        processEvents();
        EXPECT_EQ(box(w, u"Text13"_s)->text(), u"旧名"_s);
        EXPECT_EQ(box(w, u"Text14"_s)->text(), u"旧人"_s);
        EXPECT_EQ(picker(w, 1)->date(), Today);
        EXPECT_EQ(picker(w, 2)->date(), Today);
        EXPECT_EQ(box(w, u"Text15"_s)->text(), folder());
        EXPECT_EQ(focused(w), u"Text1"_s);
    }
}

TEST_F(QueryWindowTest, ExitClosesTheWindowAndTheNextOpeningStartsAfresh)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}, {"jhq", u"2024-04-01"_s}});
    Scrwdcz *w = openQuery();
    type(w, u"Text17"_s, u"M"_s);
    search(w);
    // Command3 unloads the window. Reopening builds a fresh one with empty boxes and every line
    // shown.
    click(w, u"Command3"_s);
    processEvents();
    EXPECT_FALSE(Forms::instance().get(u"scrwdcz"_s));
    w = openQuery();
    EXPECT_TRUE(box(w, u"Text17"_s)->text().isEmpty());
    EXPECT_TRUE(box(w, u"Text12"_s)->text().isEmpty());
    EXPECT_EQ(shownNumbers(w), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(QueryWindowTest, TheReportListsTheGridsLinesFromTheFirstWithTheTotalOfWhatItPrinted)
{
    // 31 lines due 2024-02-01 at 2件 each sum to 62. The line due 2024-05-01 lies outside the range
    // set below and must not be printed.
    for (int i = 1; i <= 31; ++i)
        addLine({{"bh", u"n%1"_s.arg(i)}, {"sl", u"2件"_s}, {"jhq", u"2024-02-01"_s}});
    addLine({{"bh", u"later"_s}, {"sl", u"1000"_s}, {"jhq", u"2024-05-01"_s}});
    Scrwdcz *w = openQuery();
    picker(w, 1)->setDate(QDate(2024, 1, 1));
    picker(w, 2)->setDate(QDate(2024, 3, 1));
    search(w);
    ASSERT_EQ(box(w, u"Text12"_s)->text(), u"62"_s);
    // Choosing row 12 and overwriting the total shows that the report starts at the first line and
    // totals the lines it prints itself.
    grid(w)->chooseRow(12);
    box(w, u"Text12"_s)->setText(u"随便"_s); // what the box holds is not printed

    messages.expect(u"打印结束，按确定后退出"_s);
    click(w, u"Command5"_s);
    processEvents();
    EXPECT_EQ(messages.shown.back().title, u"提示"_s);
    EXPECT_EQ(messages.shown.back().icon, Icon::Question);
    ASSERT_EQ(printers.documents().size(), 1u);
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    const auto pages = doc.pages();
    ASSERT_EQ(pages.size(), 2u);
    // The lines start at y 2167 on both pages. The title is on page 1 only, and the total is
    // printed 400 below n31 on page 2.
    EXPECT_EQ(findPageText(pages[0], u"n1"_s)->y, 2167);
    EXPECT_EQ(findPageText(pages[0], u"2024/1/1"_s)->x, 7923);
    EXPECT_EQ(findPageText(pages[0], u"2024/3/1"_s)->x, 9918);
    EXPECT_EQ(findPageText(pages[0], u"2024/2/1"_s)->x, 5700);
    EXPECT_FALSE(findPageText(pages[1], u"统 计 报 表"_s));
    EXPECT_EQ(findPageText(pages[1], u"n31"_s)->y, 2167);
    EXPECT_EQ(findPageText(pages[1], u"62"_s)->y, 2567);
    EXPECT_FALSE(findPageText(doc.items(), u"later"_s));
    EXPECT_FALSE(findPageText(doc.items(), u"随便"_s));
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"随便"_s);
    EXPECT_EQ(currentRow(w), 0);
    EXPECT_EQ(w->lines()->absolutePosition(), 0);
}

TEST_F(QueryWindowTest, AnEmptyTableReportsTheHeaderAloneWithoutMessage)
{
    Scrwdcz *w = openQuery();
    click(w, u"Command5"_s);
    processEvents();
    EXPECT_TRUE(messages.shown.empty());
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    // Five texts and no drawn lines: the report prints the header alone.
    EXPECT_EQ(doc.count(PrinterOp::PrintText), 5);
    EXPECT_EQ(doc.count(PrinterOp::DrawLine), 0);
}

// Without a printer the report goes to a PDF: where it went is told after
// the closing message, and also after the header-only report of an empty
// table, which has no closing message.
TEST_F(QueryWindowTest, WhereThePdfWentIsToldOnceTheReportIsOver)
{
    const QString notice = u"没有找到默认打印机，打印内容已保存为 PDF 文件：\n/tmp/prints/打印.pdf"_s;
    // Replaces the printer service for this test, so each report is followed by the notice
    // message.
    NoticePrinterFactory telling(notice);
    services().printers = &telling;

    Scrwdcz *w = openQuery();
    // With an empty table only the notice is shown, since a header-only report has no closing
    // message.
    messages.expect(notice);
    click(w, u"Command5"_s);
    processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"打印"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);

    // With one line, the closing message comes first and the notice follows it.
    addLine({{"bh", u"1"_s}});
    click(w, u"Command1"_s);
    messages.shown.clear();
    messages.expect(u"打印结束，按确定后退出"_s);
    messages.expect(notice);
    click(w, u"Command5"_s);
    processEvents();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, u"打印结束，按确定后退出"_s);
    EXPECT_EQ(messages.shown[1].text, notice);
    EXPECT_EQ(messages.shown[1].title, u"打印"_s);
}

TEST_F(QueryWindowTest, APrinterFailureIsToldAndNoEndMessageFollows)
{
    for (int i = 1; i <= 3; ++i)
        addLine({{"bh", QString::number(i)}});
    Scrwdcz *w = openQuery();
    grid(w)->chooseRow(2);
    // The recording printer is set to fail partway through the report. The failure is shown as a
    // critical message, the document never ends and the chosen row 2 stays.
    printers.failAt(40);
    messages.expectAny();
    click(w, u"Command5"_s);
    processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, u"打印结束，按确定后退出"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    EXPECT_FALSE(printers.lastDocument().ended);
    EXPECT_EQ(currentRow(w), 2) << "nothing changes";
}

// Stopped with 取消, the report gives its document up and says so: on the
// tests' printer the document is never ended, and without a printer no PDF
// is left under prints/. A report that runs to its end reports every line.
TEST_F(QueryWindowTest, ACancelledReportGivesUpItsDocumentAndSaysSo)
{
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 1; i <= 95; ++i)
            addLine({{"bh", QString::number(i)}});
        return Status();
    }));
    Scrwdcz *w = openQuery();
    grid(w)->chooseRow(4);

    // The job is cancelled partway through. Fewer than the four pages of a full run are begun, and
    // the document is aborted.
    jobs.cancelAfter(40);
    messages.expect(u"打印已取消"_s);
    click(w, u"Command5"_s);
    processEvents();
    EXPECT_EQ(messages.shown.back().title, u"提示"_s);
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.aborted);
    EXPECT_FALSE(doc.ended);
    EXPECT_LT(doc.pageCount(), 4);
    EXPECT_EQ(currentRow(w), 4) << "nothing changes";

    // Without a printer (the fixture's print server is not there): no PDF.
    QtPrinterFactory pdfs;
    // Without a default printer, QtPrinterFactory writes a PDF, so a cancelled run here must leave
    // no file under prints/.
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull());
    services().printers = &pdfs;
    jobs.cancelAfter(70);
    messages.expect(u"打印已取消"_s);
    click(w, u"Command5"_s);
    processEvents();
    EXPECT_TRUE(QDir(path(u"prints"_s)).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no PDF, whole or half";
    // The recording printers are restored for the full run that follows.
    services().printers = &printers;

    messages.expect(u"打印结束，按确定后退出"_s);
    click(w, u"Command5"_s);
    processEvents();
    EXPECT_TRUE(printers.lastDocument().ended);
    EXPECT_EQ(printers.lastDocument().pageCount(), 4);
    ASSERT_FALSE(jobs.ran.back().reports.empty());
    EXPECT_EQ(jobs.ran.back().doing, u"正在打印…"_s);
    // The last progress report of the full run counts 95 of 95 lines.
    EXPECT_EQ(jobs.ran.back().reports.back(), (std::pair<qint64, qint64>{95, 95}));
}

// A search stopped with 取消 changes nothing: the grid, the total and the
// boxes stay as they were.
TEST_F(QueryWindowTest, ACancelledSearchChangesNothing)
{
    addLine({{"bh", u"1"_s}, {"sl", u"4"_s}});
    addLine({{"bh", u"2"_s}, {"sl", u"5"_s}, {"jhq", u"2024-04-01"_s}});
    Scrwdcz *w = openQuery();
    search(w);
    ASSERT_EQ(shownNumbers(w), QStringList{u"1"_s});
    picker(w, 2)->setDate(QDate(2024, 5, 1));
    jobs.cancelAfter(1);
    messages.expect(u"查询已取消"_s);
    click(w, u"Command2"_s);
    processEvents();
    EXPECT_EQ(shownNumbers(w), QStringList{u"1"_s});
    EXPECT_EQ(box(w, u"Text12"_s)->text(), u"4"_s);
    EXPECT_EQ(picker(w, 2)->date(), QDate(2024, 5, 1));
}

// The search hands its lines over, and the report its last page to the
// printer, once they are through: a cancel a moment before that stops them
// and is told; one a moment after is refused, and they are told done.
TEST_F(QueryWindowTest, ACancelAsTheSearchOrTheReportFinishesIsToldAsWhatHappened)
{
    // Each line has quantity 2. A bh containing 1 matches 1, 10 to 19, 21 and 31, which is 13
    // lines totalling 26.
    for (int i = 1; i <= 35; ++i)
        addLine({{"bh", QString::number(i)}, {"sl", u"2"_s}});
    using At = ScriptedJobs::AtFinishing;
    for (const At at : {At::CancelJustBefore, At::CancelJustAfter}) {
        // A cancel just before the finish wins: the grid keeps all 35 lines, the total stays empty
        // and the report is aborted. A cancel just after is refused, and both finish.
        const bool done = at == At::CancelJustAfter;
        SCOPED_TRACE(done ? "just after" : "just before");
        Scrwdcz *w = openQuery();
        box(w, u"Text1"_s)->setText(u"1"_s);
        jobs.atFinishing(at);
        messages.expect(done ? u"查询结束，按确定后退出"_s : u"查询已取消"_s);
        click(w, u"Command2"_s);
        processEvents();
        EXPECT_EQ(jobs.ran.back().cancelRefused, done);
        EXPECT_EQ(shownNumbers(w).size(), done ? 13 : 35) << "1, 10 to 19, 21 and 31";
        EXPECT_EQ(box(w, u"Text12"_s)->text(), done ? u"26"_s : QString());

        const size_t documents = printers.documents().size();
        jobs.atFinishing(at);
        messages.expect(done ? u"打印结束，按确定后退出"_s : u"打印已取消"_s);
        click(w, u"Command5"_s);
        processEvents();
        EXPECT_EQ(jobs.ran.back().cancelRefused, done);
        ASSERT_EQ(printers.documents().size(), documents + 1);
        const RecordedDocument doc = printers.lastDocument();
        EXPECT_EQ(doc.ended, done);
        EXPECT_EQ(doc.aborted, !done);
        // Unloads the window so the next round opens a fresh one with empty boxes.
        w->unloadForm();
        processEvents();
    }
}

} // namespace
} // namespace prdx::test
