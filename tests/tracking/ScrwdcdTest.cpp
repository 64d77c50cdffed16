#include "tracking/reprint/Scrwdcd.h"
#include "platform/RecordSet.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"
#include "support/PageCompare.h"
#include "tracking/reprint/ReprintLines.h"
#include "tracking/reprint/ReprintPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <sqlite3.h>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

const QString Company = u"示例机械制造有限公司"_s;
const QString NotFound = u"没有查询到您所要的生产任务单，是否重新查询？"_s;
const QString FindTitle = u"生产任务单查询"_s;

// One stored order line, the fields the window reads.
struct Line
{
    QString bh;
    QString fdrq; // as stored
    QString fdr;
    QString mc;
    QString gg;
    QString dw;
    QString sl;
    QString jhq; // as stored
    QString czr;
    QString bz;
};

// Line k of order `bh`: every value tells its order and line apart.
Line lineOf(const QString &bh, int k, const QString &fdr = u"王五"_s, const QString &fdrq = u"2024-01-02"_s)
{
    const QString tag = bh + u'-' + QString::number(k);
    return {bh,
            fdrq,
            fdr,
            u"名称"_s + tag,
            u"规格 "_s + tag,
            u"件"_s,
            QString::number(k * 10),
            QStringLiteral("2024-04-%1").arg(k, 2, 10, QLatin1Char('0')),
            u"李四"_s,
            u"备注"_s + tag};
}

// What the seven boxes of a row show for a stored line.
QStringList shown(const Line &l)
{
    const QDate d = QDate::fromString(l.jhq, u"yyyy-MM-dd");
    return {l.mc, l.gg, l.dw, l.sl, d.isValid() ? d.toString(u"yyyy/M/d") : l.jhq, l.czr, l.bz};
}

class ScrwdcdTest : public AppFixture
{
protected:
    void store(const Line &l)
    {
        insert(u"scrwb"_s, {u"20240102000000"_s, l.bh, l.fdrq, l.mc, l.gg, l.dw, l.sl, l.jhq, l.czr, l.bz, l.fdr,
                            QVariant(), u"未交货"_s});
    }
    // Order `bh` of `count` lines; returns them in stored order.
    std::vector<Line> storeOrder(const QString &bh, int count, const QString &fdr = u"王五"_s,
                                 const QString &fdrq = u"2024-01-02"_s)
    {
        std::vector<Line> lines;
        for (int k = 1; k <= count; ++k) {
            lines.push_back(lineOf(bh, k, fdr, fdrq));
            store(lines.back());
        }
        return lines;
    }

    Form *openReprint() { return open(u"scrwdcd"_s); }
    static QString text(Form *f, const QString &n) { return f->box(n)->text(); }
    static DataGrid *grid(Form *f) { return f->control<DataGrid>(u"DataGrid1"_s); }
    static int listed(Form *f) { return grid(f)->model()->rowCount(); }
    static QStringList listedColumn(Form *f, int column)
    {
        QStringList out;
        for (int r = 0; r < listed(f); ++r)
            out.append(grid(f)->model()->index(r, column).data().toString());
        return out;
    }
    // The seventy row boxes, row by row.
    static std::vector<QStringList> rowTexts(Form *f)
    {
        std::vector<QStringList> out;
        for (int k = 1; k <= ReprintRowCount; ++k) {
            QStringList row;
            for (const QString &b : ReprintRowBoxes(k))
                row.append(f->box(b)->text());
            out.push_back(row);
        }
        return out;
    }
    static std::vector<QStringList> expectedRows(const std::vector<Line> &lines)
    {
        std::vector<QStringList> out(ReprintRowCount, QStringList(7, QString()));
        for (size_t i = 0; i < lines.size() && i < out.size(); ++i)
            out[i] = shown(lines[i]);
        return out;
    }
    static QStringList header(Form *f)
    {
        return {text(f, u"Text46"_s), text(f, u"Text25"_s), text(f, u"Text75"_s), text(f, u"Text32"_s)};
    }
    static QStringList headerOf(const Line &l)
    {
        return {Company, l.bh, QDate::fromString(l.fdrq, u"yyyy-MM-dd").toString(u"yyyy/M/d"), l.fdr};
    }
    void find(Form *f, const QString &number)
    {
        type(f, u"Text39"_s, number);
        click(f, u"Command1"_s);
        processEvents();
    }
    // Prints as the button does, without the mouse taking the focus.
    static void print(Form *f)
    {
        f->button(u"Command20"_s)->click();
        processEvents();
    }
    // The page a click should print, from what the window shows.
    static PageItems printedFrom(Form *f)
    {
        return withoutEmptyTexts(ReprintPageItems(dynamic_cast<Scrwdcd *>(f)->pageData()));
    }
};

TEST_F(ScrwdcdTest, OpeningShowsTheCompanyAndTheFirstStoredLineAboveTenEmptyRows)
{
    const std::vector<Line> first = storeOrder(u"7"_s, 2, u"赵六"_s, u"2023-12-31"_s);
    storeOrder(u"8"_s, 1);
    Form *f = openReprint();
    ASSERT_TRUE(f);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(f->windowTitle(), u"生产任务单重打"_s);
    EXPECT_EQ(header(f), (QStringList{Company, u"7"_s, u"2023/12/31"_s, u"赵六"_s}));
    EXPECT_EQ(rowTexts(f), expectedRows({}));
    EXPECT_EQ(text(f, u"Text39"_s), QString());
    EXPECT_EQ(listed(f), 0);
    EXPECT_EQ(focused(f), u"Text39"_s);

    // Only the number box takes typing; the count box is not shown.
    for (QLineEdit *b : f->findChildren<QLineEdit *>()) {
        if (!b->objectName().startsWith(u"Text"))
            continue;
        EXPECT_EQ(b->isReadOnly(), b->objectName() != u"Text39") << b->objectName().toStdString();
    }
    EXPECT_FALSE(f->box(u"Text83"_s)->isVisible());
    // Every control has a name of its own, so that a name finds the one meant.
    QStringList names;
    for (const QWidget *w : f->findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
            names.append(w->objectName());
    }
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
    for (const auto &[label, caption] : {std::pair{u"Label21", u"请输入生产任务单的单号"},
                                         {u"Label18", u"单号"},
                                         {u"Label19", u"生产任务单"},
                                         {u"Label22", u"发单日期"},
                                         {u"Label23", u"发单人"}})
        EXPECT_EQ(f->label(QString::fromUtf16(label))->text(), QString::fromUtf16(caption));
    for (const auto &[button, caption] :
         {std::pair{u"Command1", u"查找(&F)"}, {u"Command20", u"打印(&P)"}, {u"Command21", u"退出(&X)"}})
        EXPECT_EQ(f->button(QString::fromUtf16(button))->text(), QString::fromUtf16(caption));

    // Enter in the number box passes the focus to 查找(&F) and finds nothing.
    type(f, u"Text39"_s, u"7"_s);
    key(f, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(focused(f), u"Command1"_s);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(rowTexts(f), expectedRows({}));
    EXPECT_EQ(listed(f), 0);
    EXPECT_EQ(text(f, u"Text83"_s), QString());
}

// The seventy row boxes by their own names, where the window places them,
// and what a find puts into them.
TEST_F(ScrwdcdTest, TheRowBoxesHaveTheirNamesAndPlaces)
{
    // Name, specification, unit, quantity, delivery date, operator, remark.
    const int names[10][7] = {
        {1, 2, 4, 3, 53, 5, 6},       {8, 9, 7, 10, 56, 12, 13},    {15, 16, 11, 17, 60, 19, 20},
        {22, 23, 14, 24, 63, 26, 27}, {29, 30, 18, 31, 67, 33, 34}, {36, 37, 21, 38, 70, 40, 41},
        {43, 44, 28, 45, 71, 47, 48}, {50, 51, 35, 52, 72, 54, 55}, {57, 58, 42, 59, 73, 61, 62},
        {64, 65, 49, 66, 74, 68, 69},
    };
    const int left[7] = {960, 2280, 3720, 4440, 5160, 6600, 7440};
    const int width[7] = {1335, 1455, 735, 735, 1455, 855, 975};
    const std::vector<Line> order = storeOrder(u"3"_s, 10);
    Form *f = openReprint();
    find(f, u"3"_s);
    for (int k = 1; k <= 10; ++k) {
        for (int c = 0; c < 7; ++c) {
            const QString name = u"Text%1"_s.arg(names[k - 1][c]);
            SCOPED_TRACE(name.toStdString());
            QLineEdit *b = f->box(name);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->geometry(), QRect(px(left[c]), px(3240 + 360 * (k - 1)), px(width[c]), px(375)));
            EXPECT_TRUE(b->isReadOnly());
            EXPECT_EQ(b->text(), shown(order[size_t(k - 1)])[c]);
        }
    }
}

TEST_F(ScrwdcdTest, EmptyOrderAndCompanyTablesOpenWithEmptyHeaderBoxes)
{
    clearTable(u"scrwb"_s);
    clearTable(u"bssz"_s);
    Form *f = openReprint();
    ASSERT_TRUE(f);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(header(f), QStringList(4, QString()));
    EXPECT_EQ(rowTexts(f), expectedRows({}));
}

TEST_F(ScrwdcdTest, AnEmptyNumberBoxIsRefusedAndNothingElseChanges)
{
    const std::vector<Line> order = storeOrder(u"3"_s, 2);
    Form *f = openReprint();
    find(f, u"3"_s);
    const QStringList headerBefore = header(f);
    const std::vector<QStringList> rowsBefore = rowTexts(f);

    messages.expect(u"请输入送货单单号！"_s);
    find(f, QString());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"信息提示"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(focused(f), u"Text39"_s);
    EXPECT_EQ(header(f), headerBefore);
    EXPECT_EQ(rowTexts(f), rowsBefore);
    EXPECT_EQ(text(f, u"Text83"_s), u"2"_s);
    EXPECT_EQ(listed(f), 2);
}

// The number is matched whole, after its outer blanks are gone: "1" is not
// part of 10 or 21, and a shorter order after a longer one empties the rows
// below its own.
TEST_F(ScrwdcdTest, FindsTheLinesOfExactlyTheTypedNumber)
{
    std::map<QString, std::vector<Line>> orders;
    orders[u"10"_s] = storeOrder(u"10"_s, 3);
    orders[u"1"_s] = storeOrder(u"1"_s, 2, u"孙七"_s, u"2024-02-29"_s);
    orders[u"21"_s] = storeOrder(u"21"_s, 1);
    orders[u"5"_s] = storeOrder(u"5"_s, 5);
    orders[u"100"_s] = storeOrder(u"100"_s, 10);
    Form *f = openReprint();

    const struct
    {
        QString typed;
        QString number;
    } finds[] = {
        {u"1"_s, u"1"_s},      {u"5"_s, u"5"_s},     {u"10"_s, u"10"_s},
        {u" 21  "_s, u"21"_s}, {u"100"_s, u"100"_s}, {u"1"_s, u"1"_s},
    };
    for (const auto &c : finds) {
        SCOPED_TRACE(c.typed.toStdString());
        find(f, c.typed);
        const std::vector<Line> &lines = orders[c.number];
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(rowTexts(f), expectedRows(lines));
        EXPECT_EQ(header(f), headerOf(lines.back()));
        EXPECT_EQ(text(f, u"Text83"_s), QString::number(lines.size()));
        EXPECT_EQ(listed(f), int(lines.size()));
        EXPECT_EQ(listedColumn(f, 0), QStringList(qsizetype(lines.size()), c.number));
        EXPECT_EQ(listedColumn(f, 1).first(), lines.front().mc);
        EXPECT_EQ(text(f, u"Text39"_s), c.typed);
        EXPECT_EQ(focused(f), u"Text39"_s);
    }
    EXPECT_EQ(grid(f)->model()->headerData(0, Qt::Horizontal).toString(), u"编号"_s);
    EXPECT_EQ(grid(f)->model()->headerData(1, Qt::Horizontal).toString(), u"名称"_s);
    EXPECT_EQ(grid(f)->model()->headerData(2, Qt::Horizontal).toString(), u"规格"_s);
    EXPECT_EQ(grid(f)->model()->columnCount(), 3);
}

// The number is stored as it was typed, blanks and all: the typed number
// finds it without its outer blanks.
TEST_F(ScrwdcdTest, ANumberStoredWithBlanksIsFoundByTheNumberTyped)
{
    std::vector<Line> twelve = storeOrder(u"12 "_s, 2);
    storeOrder(u"120"_s, 1);
    storeOrder(u"1 2"_s, 1);
    twelve.push_back(lineOf(u" 12"_s, 1));
    store(twelve.back());
    Form *f = openReprint();
    find(f, u"12"_s);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(rowTexts(f), expectedRows(twelve));
    EXPECT_EQ(listedColumn(f, 0), (QStringList{u"12 "_s, u"12 "_s, u" 12"_s}));
    EXPECT_EQ(header(f), headerOf(twelve.back()));
}

// A find on a million lines reads the lines of one order through the index,
// never the whole table.
TEST_F(ScrwdcdTest, TheFindReadsThroughTheIndexOfTheNumber)
{
    storeOrder(u"12 "_s, 2);
    QStringList statements;
    const auto trace = [](unsigned, void *context, void *statement, void *) {
        static_cast<QStringList *>(context)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
        return 0;
    };
    sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, trace, &statements);
    std::unique_ptr<RecordSet> found;
    ASSERT_TRUE(FindOrderLines(db(), u"12"_s, found).ok());
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    EXPECT_EQ(found->recordCount(), 2);

    int byNumber = 0;
    for (const QString &sql : std::as_const(statements)) {
        if (!sql.contains(u"bh"))
            continue;
        ++byNumber;
        SCOPED_TRACE(sql.toStdString());
        std::vector<Row> plan;
        ASSERT_TRUE(db().query(u"explain query plan "_s + sql, {}, plan).ok());
        QStringList steps;
        for (const Row &r : plan)
            steps.append(r.back().toString());
        EXPECT_TRUE(steps.join(u'|').contains(u"USING INDEX scrwb_bh"_s)) << steps.join(u'|').toStdString();
        EXPECT_FALSE(steps.join(u'|').contains(u"TEMP B-TREE"_s)) << "no sort of the lines found";
    }
    EXPECT_GE(byNumber, 1);
}

// Two orders that share a number come in the table's order, under the
// header of the line in the last filled row.
TEST_F(ScrwdcdTest, OrdersSharingANumberShowInTheTablesOrderUnderTheLastRowsHeader)
{
    std::vector<Line> lines = storeOrder(u"6"_s, 2, u"王五"_s, u"2024-01-02"_s);
    storeOrder(u"60"_s, 1);
    const std::vector<Line> later = storeOrder(u"6"_s, 1, u"孙七"_s, u"2024-03-05"_s);
    lines.insert(lines.end(), later.begin(), later.end());
    Form *f = openReprint();
    find(f, u"6"_s);
    EXPECT_EQ(rowTexts(f), expectedRows(lines));
    EXPECT_EQ(header(f), (QStringList{Company, u"6"_s, u"2024/3/5"_s, u"孙七"_s}));
}

// A failed find asks again; whatever the answer, the header and the rows
// keep the order they showed, so a print cannot mix two orders. A grid that
// showed an earlier find shows every line.
TEST_F(ScrwdcdTest, ANumberNotStoredAsksAgainAndKeepsTheOrderShown)
{
    const struct
    {
        QString typed;
        Answer answer;
        QString left; // what the number box holds after
    } cases[] = {
        {u"99"_s, Answer::Yes, QString()},
        {u"99"_s, Answer::No, u"99"_s},
        // Patterns of a contains match are plain characters here.
        {u"1%"_s, Answer::No, u"1%"_s},
        {u"1_"_s, Answer::No, u"1_"_s},
        // Blanks only: an empty number, which no stored line has.
        {u"  "_s, Answer::No, u"  "_s},
    };
    const std::vector<Line> order = storeOrder(u"1"_s, 2);
    storeOrder(u"10"_s, 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Form *f = openReprint();
        find(f, u"1"_s);
        const QStringList headerBefore = header(f);
        const std::vector<QStringList> rowsBefore = rowTexts(f);
        ASSERT_EQ(rowsBefore, expectedRows(order));

        messages.expect(NotFound, c.answer);
        find(f, c.typed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, FindTitle);
        EXPECT_EQ(messages.shown[0].icon, Icon::Question);
        EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(messages.shown[0].defaultButton, 0) << "Yes is the default";
        EXPECT_EQ(text(f, u"Text39"_s), c.left);
        EXPECT_EQ(focused(f), u"Text39"_s);
        EXPECT_EQ(header(f), headerBefore);
        EXPECT_EQ(rowTexts(f), rowsBefore);
        EXPECT_EQ(text(f, u"Text83"_s), u"2"_s);
        EXPECT_EQ(listed(f), 5) << "the grid shows every line";

        // What a print then puts on paper is still the one order.
        print(f);
        expectSamePageItems(printers.lastDocument().items(), printedFrom(f));
        f->unloadForm();
        processEvents();
        messages.shown.clear();
    }
}

TEST_F(ScrwdcdTest, ANumberNotStoredBeforeAnyFindLeavesTheOpeningHeaderAndAnEmptyGrid)
{
    const std::vector<Line> order = storeOrder(u"4"_s, 2, u"赵六"_s);
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        Form *f = openReprint();
        messages.expect(NotFound, answer);
        find(f, u"44"_s);
        EXPECT_EQ(header(f), headerOf(order.front()));
        EXPECT_EQ(rowTexts(f), expectedRows({}));
        EXPECT_EQ(listed(f), 0);
        f->unloadForm();
        processEvents();
    }
}

// Ten rows are all the page has: more lines fill the first ten and say so.
TEST_F(ScrwdcdTest, MoreThanTenLinesFillTheFirstTenAndSaySo)
{
    storeOrder(u"2"_s, 1);
    std::vector<Line> lines;
    for (int k = 1; k <= 12; ++k) {
        lines.push_back(lineOf(u"5"_s, k, QStringLiteral("发单人%1").arg(k)));
        store(lines.back());
    }
    Form *f = openReprint();
    find(f, u"2"_s);
    messages.expect(u"该单号共有12行，只显示前10行"_s);
    find(f, u"5"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, FindTitle);
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
    const std::vector<Line> firstTen(lines.begin(), lines.begin() + 10);
    EXPECT_EQ(rowTexts(f), expectedRows(firstTen));
    EXPECT_EQ(header(f), headerOf(lines[9]));
    EXPECT_EQ(text(f, u"Text83"_s), u"12"_s);
    EXPECT_EQ(listed(f), 12);

    // Exactly ten fill every row without a word.
    messages.shown.clear();
    lines.resize(10);
    for (Line &l : lines) {
        l.bh = u"9"_s;
        store(l);
    }
    find(f, u"9"_s);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(rowTexts(f), expectedRows(lines));
}

// Boxes show what is stored: a date in the short form, a text that is no
// date as it is, no value as nothing.
TEST_F(ScrwdcdTest, StoredValuesAreShownAsTheyAre)
{
    Line odd = lineOf(u"A-01"_s, 1);
    odd.jhq = u"下周"_s;
    odd.bz = u" 加急 "_s;
    odd.sl = u"0012"_s;
    store(odd);
    insert(u"scrwb"_s, {u"20240102000000"_s, u"A-01"_s}); // every other field without a value
    Form *f = openReprint();
    find(f, u"A-01"_s);
    std::vector<QStringList> expected = expectedRows({odd});
    expected[0][4] = u"下周"_s;
    EXPECT_EQ(rowTexts(f), expected);
    EXPECT_EQ(header(f), (QStringList{Company, u"A-01"_s, QString(), QString()}));
}

TEST_F(ScrwdcdTest, PrintingPutsTheShownOrderOnOnePageOfItsOwnAndWritesNothing)
{
    storeOrder(u"1"_s, 1);
    const std::vector<Line> order = storeOrder(u"12"_s, 3, u"孙七"_s, u"2024-02-29"_s);
    storeOrder(u"120"_s, 2);
    Form *f = openReprint();
    find(f, u"12"_s);
    const auto stored = rows(u"scrwb"_s);
    const std::vector<QStringList> rowsBefore = rowTexts(f);
    const QStringList headerBefore = header(f);

    // The page, from the stored lines as the window shows them.
    ReprintPageData expected;
    expected.heading = Company;
    expected.orderNumber = u"12"_s;
    expected.issueDate = u"2024/2/29"_s;
    expected.issuer = u"孙七"_s;
    for (size_t i = 0; i < order.size(); ++i) {
        const QStringList s = shown(order[i]);
        expected.rows[i] = {s[0], s[1], s[2], s[3], s[4], s[5], s[6]};
    }

    print(f);
    print(f);
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<RecordedDocument> docs = printers.documents();
    ASSERT_EQ(docs.size(), 2u) << "each click is a document of its own";
    for (const RecordedDocument &doc : docs) {
        EXPECT_TRUE(doc.ended);
        EXPECT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
        EXPECT_EQ(doc.count(PrinterOp::DrawLine), 21);
        // Empty cells print nothing: 22 fixed texts (title, three labels, eight
        // heads, ten row numbers), 4 header values, 3 rows of 7.
        EXPECT_EQ(doc.count(PrinterOp::PrintText), 22 + 4 + 21);
        expectSamePageItems(doc.items(), withoutEmptyTexts(ReprintPageItems(expected)));
    }
    EXPECT_EQ(docs[0].operations, docs[1].operations);

    EXPECT_EQ(rowTexts(f), rowsBefore);
    EXPECT_EQ(header(f), headerBefore);
    EXPECT_EQ(focused(f), u"Text39"_s);
    EXPECT_EQ(rows(u"scrwb"_s), stored);
    click(f, u"Command21"_s);
    processEvents();
    EXPECT_FALSE(Forms::instance().get(u"scrwdcd"_s));
    EXPECT_EQ(rows(u"scrwb"_s), stored);
}

TEST_F(ScrwdcdTest, PrintingBeforeAnyFindPrintsTheOpeningHeaderAboveNumberedEmptyRows)
{
    const std::vector<Line> first = storeOrder(u"30"_s, 2, u"赵六"_s);
    Form *f = openReprint();
    print(f);
    ReprintPageData expected;
    expected.heading = Company;
    expected.orderNumber = u"30"_s;
    expected.issueDate = u"2024/1/2"_s;
    expected.issuer = u"赵六"_s;
    ASSERT_EQ(printers.documents().size(), 1u);
    expectSamePageItems(printers.lastDocument().items(), withoutEmptyTexts(ReprintPageItems(expected)));
}

// A printer that fails is told; the window stays as it was and prints again.
TEST_F(ScrwdcdTest, APrinterFailureIsToldAndTheWindowStays)
{
    storeOrder(u"8"_s, 2);
    Form *f = openReprint();
    find(f, u"8"_s);
    const std::vector<QStringList> rowsBefore = rowTexts(f);
    for (const int failAt : {1, 40, -1}) {
        SCOPED_TRACE(failAt);
        messages.shown.clear();
        if (failAt < 0)
            printers.failAtEnd();
        else
            printers.failAt(failAt);
        messages.expectAny();
        print(f);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(u"打印失败："_s)) << messages.shown[0].text.toStdString();
        EXPECT_GT(messages.shown[0].text.size(), u"打印失败："_s.size()) << "the reason is told";
        EXPECT_EQ(messages.shown[0].title, u"生产任务单重打"_s);
        EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
        EXPECT_FALSE(printers.lastDocument().ended);
        EXPECT_EQ(rowTexts(f), rowsBefore);
        EXPECT_EQ(Forms::instance().get(u"scrwdcd"_s), f);
        printers.failAt(0);
    }
    messages.shown.clear();
    print(f);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(printers.lastDocument().ended);
}

// Without a printer the page goes to a PDF file, and where it went is told
// once the document is done.
TEST_F(ScrwdcdTest, WhereAPdfWentIsToldAfterThePrint)
{
    const QString notice = u"没有找到默认打印机，打印内容已保存为 PDF 文件：\n/tmp/prints/打印.pdf"_s;
    NoticePrinterFactory telling(notice);
    services().printers = &telling;

    storeOrder(u"8"_s, 1);
    Form *f = openReprint();
    messages.expect(notice);
    print(f);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"打印"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
}

// A database that cannot be read is told; the window opens without the
// order's header and a find says why it found nothing.
TEST_F(ScrwdcdTest, AnUnreadableOrderTableIsToldAtOpeningAndAtTheFind)
{
    ASSERT_TRUE(db().exec(u"drop table scrwb"_s).ok());
    messages.expectAny();
    Form *f = openReprint();
    ASSERT_TRUE(f);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(u"读不出生产任务单"_s)) << messages.shown[0].text.toStdString();
    EXPECT_EQ(header(f), (QStringList{Company, QString(), QString(), QString()}));

    messages.expectAny();
    find(f, u"1"_s);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith(u"查询失败："_s)) << messages.shown[1].text.toStdString();
    EXPECT_EQ(rowTexts(f), expectedRows({}));
}

// Each opening starts afresh.
TEST_F(ScrwdcdTest, ReopeningStartsAfresh)
{
    storeOrder(u"1"_s, 1);
    storeOrder(u"2"_s, 3);
    Form *f = openReprint();
    find(f, u"2"_s);
    click(f, u"Command21"_s);
    processEvents();
    f = openReprint();
    EXPECT_EQ(text(f, u"Text39"_s), QString());
    EXPECT_EQ(header(f), (QStringList{Company, u"1"_s, u"2024/1/2"_s, u"王五"_s}));
    EXPECT_EQ(rowTexts(f), expectedRows({}));
    EXPECT_EQ(listed(f), 0);
}

TEST_F(ScrwdcdTest, TheMainWindowsReprintButtonOpensIt)
{
    Form *main = Forms::instance().showModeless(u"zbd"_s);
    ASSERT_TRUE(main);
    QPushButton *b = main->button(u"Command20"_s);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), u"重打生产任务单"_s);
    b->click();
    processEvents();
    auto *reprint = qobject_cast<Scrwdcd *>(Forms::instance().get(u"scrwdcd"_s));
    ASSERT_TRUE(reprint);
    EXPECT_EQ(reprint->windowTitle(), u"生产任务单重打"_s);
}

} // namespace
} // namespace prdx::test
