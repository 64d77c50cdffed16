/*
 * Drives the scrwd2 production-task sheet end to end through the RecordSheetFixture helpers: each
 * test opens the form by name, types into its boxes and clicks its buttons, then checks the
 * widgets, the stored scrwb rows, the recorded printer documents and the messages shown. The sheet
 * has two tab pages, the printed sheet and the caption settings. Captions flow from prdx.ini into
 * Label11..Label22 and the Text22..Text33 boxes, and Command6 writes them back. Printing with
 * Command4 must succeed before a line is stored, and a stored line empties the boxes and stamps
 * Text34. The expected stamps and dates assume the fixture runs on a fixed clock.
 */
#include "orders/sheets/Scrwd2.h"
#include "common/Cp936.h"
#include "orders/RecordSheetFixture.h"
#include "orders/sheets/RecordSheetPage.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Forms.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace prdx::test {
namespace {

// The date both pickers are expected to show on opening and the date printed on the sheet; it has
// to agree with the day in the Text34 stamp the printing tests expect.
const QDate Today(2024, 3, 5);
// The notice that a NoticePrinterFactory reports; the PDF test expects exactly this text to be
// shown once the line is stored.
const QString PdfNotice = QStringLiteral("打印内容已保存为 PDF 文件：/tmp/打印.pdf");
// The company line expected in Text21, taken from the company profile table; the test that drops
// that table expects it empty instead.
const QString Company = QStringLiteral("示例机械制造有限公司");

// The captions shown when no settings file exists: each key name with one leading blank, from "
// Label11" to " Label22", twelve in all, in the same order as captions() and captionBoxes().
QStringList defaultCaptions()
{
    QStringList out;
    for (int i = 11; i <= 22; ++i)
        out.append(QStringLiteral(" Label%1").arg(i));
    return out;
}

// Adds helpers that read the twelve captions and their twelve settings boxes in key order, so
// index k of both lists refers to the same key.
class Scrwd2Test : public RecordSheetFixture
{
protected:
    Form *openSheet() { return open(QStringLiteral("scrwd2")); }
    // Events are processed after unloading so the unload has taken effect before the sheet opens
    // again; the caller's pointer is replaced, and the old one must not be used afterwards.
    void reopen(Form *&f)
    {
        f->unloadForm();
        processEvents();
        f = openSheet();
    }
    // Index 0 is Label11 and index 11 is Label22.
    static QStringList captions(Form *f)
    {
        QStringList out;
        for (int i = 11; i <= 22; ++i)
            out.append(caption(f, QStringLiteral("Label%1").arg(i)));
        return out;
    }
    // Text22 edits Label11's caption, Text23 edits Label12's, and so on up to Text33.
    static QStringList captionBoxes(Form *f)
    {
        QStringList out;
        for (int i = 22; i <= 33; ++i)
            out.append(text(f, QStringLiteral("Text%1").arg(i)));
        return out;
    }
    // The settings file lives in the fixture's folder; the tests check both its absence and its
    // exact bytes.
    QString iniPath() const { return path(QStringLiteral("prdx.ini")); }
};

// Command19 on the main window opens scrwd2 only: scrwd7 is registered, but that click must not
// create it.
TEST_F(Scrwd2Test, TheMainWindowsButtonOpensIt)
{
    Form *main = open(QStringLiteral("zbd"));
    ASSERT_TRUE(main);
    QPushButton *command19 = main->at<QPushButton>(QStringLiteral("Command19"));
    EXPECT_EQ(command19->text(), QStringLiteral("任务单(二)"));
    command19->click();
    processEvents();
    Form *f = Forms::instance().get(QStringLiteral("scrwd2"));
    ASSERT_TRUE(dynamic_cast<Scrwd2 *>(f));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Forms::instance().isRegistered(QStringLiteral("scrwd7")));
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("scrwd7")));
}

// Each case lists the bh values stored before opening and the number then offered in Text1. The
// last stored line counts, not the largest ("90" then "7" gives 8). Leading zeros drop, and a
// fraction keeps its fraction. An empty table or a non-numeric value gives 1. The fifteen-digit
// case must advance exactly, to 1000000000000000.
TEST_F(Scrwd2Test, OpeningProposesTheNumberAfterTheLastStoredLine)
{
    const std::pair<QStringList, const char16_t *> cases[] = {
        {{QStringLiteral("41")}, u"42"},
        {{QStringLiteral("099")}, u"100"},
        {{QStringLiteral("12.5")}, u"13.5"},
        {{QStringLiteral("90"), QStringLiteral("7")}, u"8"},
        {{}, u"1"},
        {{QStringLiteral("abc")}, u"1"},
        {{QStringLiteral("999999999999999")}, u"1000000000000000"},
    };
    for (const auto &[stored, offered] : cases) {
        // Each case starts from an empty table, so only its own lines decide the number.
        clearTable(QStringLiteral("scrwb"));
        for (const QString &bh : stored)
            storeLine(bh);
        Form *f = openSheet();
        ASSERT_TRUE(f);
        EXPECT_EQ(text(f, QStringLiteral("Text1")), QString::fromUtf16(offered)) << stored.join(u',').toStdString();
        // Unloaded so that the next case opens a new sheet, which reads the table again.
        f->unloadForm();
        processEvents();
    }
}

TEST_F(Scrwd2Test, OpeningShowsTheCompanyTheFirstCustomerAndTodayOnTheSheetPage)
{
    addCustomer(QStringLiteral("澄屿软件"), QStringLiteral("CYRJ"));
    addCustomer(QStringLiteral("恒岚风机"), QStringLiteral("HLFJ"));
    Form *f = openSheet();
    ASSERT_TRUE(dynamic_cast<Scrwd2 *>(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("生产任务单二"));
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    auto *tab = f->at<QTabWidget>(QStringLiteral("SSTab1"));
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(tab->tabText(0), QStringLiteral("生产任务单（二）打印"));
    EXPECT_EQ(tab->tabText(1), QStringLiteral("生产任务单（二）打印设置"));
    EXPECT_EQ(text(f, QStringLiteral("Text21")), Company);
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("澄屿软件"));
    EXPECT_EQ(date(f, QStringLiteral("DTPicker1"))->date(), Today);
    EXPECT_EQ(date(f, QStringLiteral("DTPicker2"))->date(), Today);
    // entries() lists the twenty sheet boxes. The buyer at index 2 is removed before the number at
    // index 0, so the first removal does not shift the second index; the remaining eighteen must
    // be empty.
    QStringList empty = entries(f);
    empty.removeAt(2); // the buyer
    empty.removeAt(0); // the number
    EXPECT_EQ(empty, QStringList(18, QString()));
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QString());
    // Both boxes are hidden; Text34 still receives the saving stamp after a print.
    EXPECT_FALSE(f->at<QLineEdit>(QStringLiteral("Text34"))->isVisible());
    EXPECT_FALSE(f->at<QLineEdit>(QStringLiteral("Text35"))->isVisible());
    // The grid lists both customers, while the buyer box shows the one added first.
    EXPECT_EQ(f->at<DataGrid>(QStringLiteral("DataGrid1"))->model()->rowCount(), 2);
    EXPECT_EQ(f->at<QPushButton>(QStringLiteral("Command4"))->text(), QStringLiteral("打印(&P)"));
    EXPECT_EQ(f->at<QPushButton>(QStringLiteral("Command6"))->text(), QStringLiteral("确定"));
}

TEST_F(Scrwd2Test, TheTabStripHasTheFocusAndTabVisitsTheSheetInItsOrder)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    // On opening the tab strip, not a box, holds the focus.
    EXPECT_EQ(focused(f), QStringLiteral("SSTab1"));
    // The Tab order on the print page. Text11 comes after the pickers, not after Text10, and the
    // company line Text21 comes last.
    const QStringList order = {
        QStringLiteral("Text1"),     QStringLiteral("Text2"),     QStringLiteral("Text3"),
        QStringLiteral("Text4"),     QStringLiteral("Text5"),     QStringLiteral("Text6"),
        QStringLiteral("Text7"),     QStringLiteral("Text8"),     QStringLiteral("Text9"),
        QStringLiteral("Text10"),    QStringLiteral("Text12"),    QStringLiteral("Text13"),
        QStringLiteral("Text14"),    QStringLiteral("Text15"),    QStringLiteral("Text16"),
        QStringLiteral("Text17"),    QStringLiteral("Text18"),    QStringLiteral("Command1"),
        QStringLiteral("Command2"),  QStringLiteral("Command3"),  QStringLiteral("Command10"),
        QStringLiteral("Text49"),    QStringLiteral("Text19"),    QStringLiteral("Text20"),
        QStringLiteral("DataGrid1"), QStringLiteral("DTPicker1"), QStringLiteral("DTPicker2"),
        QStringLiteral("Text11"),    QStringLiteral("Command4"),  QStringLiteral("Command5"),
        QStringLiteral("Text21"),
    };
    key(f, Qt::Key_Tab);
    EXPECT_EQ(focused(f), order[0]) << "after Tab on the tab strip";
    f->at<QLineEdit>(order[0])->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < order.size(); ++i) {
        key(f, Qt::Key_Tab);
        // Tab first walks the day, month and year of a date picker.
        for (int section = 0; section < 3 && focused(f) == order[i - 1] && order[i - 1].startsWith(u"DTPicker");
             ++section)
            key(f, Qt::Key_Tab);
        EXPECT_EQ(focused(f), order[i]) << "after Tab in " << order[i - 1].toStdString();
    }

    // The settings page: the first caption, "确定", then the other eleven.
    f->at<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    processEvents();
    QStringList settings = {QStringLiteral("Text22"), QStringLiteral("Command6")};
    for (int i = 23; i <= 33; ++i)
        settings.append(QStringLiteral("Text%1").arg(i));
    f->at<QLineEdit>(settings[0])->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < settings.size(); ++i) {
        key(f, Qt::Key_Tab);
        EXPECT_EQ(focused(f), settings[i]) << "after Tab in " << settings[i - 1].toStdString();
    }
}

TEST_F(Scrwd2Test, AnEmptyCustomerTableLeavesTheBuyerEmpty)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    // With no customer rows the buyer starts empty, and 刷新 (Command3) overwrites typed text with
    // that same emptiness.
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QString());
    type(f, QStringLiteral("Text3"), QStringLiteral("手写客户"));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QString()) << "刷新 shows the first customer: none";
}

TEST_F(Scrwd2Test, WithoutSettingsFileTheCaptionsReadTheirKeyNamesAndNothingIsCreated)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    EXPECT_EQ(captions(f), defaultCaptions());
    EXPECT_EQ(captionBoxes(f), defaultCaptions());
    // A missing settings file is not reported, and opening alone does not create it.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(Scrwd2Test, ConfirmingTheCaptionsShowsThemAtOnceAndKeepsThemForTheNextOpening)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text7"), QStringLiteral("5"));
    f->at<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    type(f, QStringLiteral("Text22"), QStringLiteral("风量"));
    // An emptied caption box gives an empty caption, not the default key name.
    type(f, QStringLiteral("Text25"), QString());
    click(f, QStringLiteral("Command6"));

    // Index 0 is Label11, set through Text22; index 3 is Label14, emptied through Text25.
    QStringList expected = defaultCaptions();
    expected[0] = QStringLiteral("风量");
    expected[3] = QString();
    EXPECT_EQ(captions(f), expected);
    EXPECT_EQ(captionBoxes(f), expected);
    // Confirming captions neither resets the typed sheet nor switches back to the print page.
    EXPECT_EQ(text(f, QStringLiteral("Text7")), QStringLiteral("5")) << "the sheet keeps what was typed";
    EXPECT_EQ(f->at<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), 1);
    EXPECT_TRUE(messages.shown.empty());

    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is expected as a [MyApp] section with CRLF line ends, encoded as CP936, and is
    // compared byte for byte. Untouched keys are written with their leading blank.
    QString lines = QStringLiteral("[MyApp]\r\n");
    for (int i = 0; i < 12; ++i)
        lines += QStringLiteral("Label%1=%2\r\n").arg(11 + i).arg(expected[i]);
    EXPECT_EQ(file.readAll(), toCp936(lines).value());

    // The blank before an untouched key's name is not kept: values are read
    // without the blanks around them.
    reopen(f);
    // Rereading trims every value, so the defaults lose their leading blank, while Label14, saved
    // empty, stays empty.
    QStringList reread = expected;
    for (QString &c : reread)
        c = c.trimmed();
    EXPECT_EQ(captions(f), reread);
    EXPECT_EQ(caption(f, QStringLiteral("Label14")), QString()) << "an empty caption stays empty";
}

TEST_F(Scrwd2Test, ACaptionIsShownAndPrintedAsPlainText)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text22"), QStringLiteral("<b>风量</b>"));
    click(f, QStringLiteral("Command6"));
    // Plain text format keeps markup typed as a caption literal, and the print carries the same
    // literal text.
    EXPECT_EQ(f->at<QLabel>(QStringLiteral("Label11"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(caption(f, QStringLiteral("Label11")), QStringLiteral("<b>风量</b>"));
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("<b>风量</b>")));
}

TEST_F(Scrwd2Test, ACaptionWriteThatFailsIsToldAndTheNewCaptionsStayInForce)
{
    // A folder in the settings file's place: it is not read (the window
    // says so and uses the defaults), and nothing can be written there.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("prdx.ini")));
    messages.expectAny();
    Form *f = openSheet();
    ASSERT_TRUE(f);
    // Opening reports the unreadable path exactly once and goes on with the defaults.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("读不出自定义名称，使用默认值：")));
    type(f, QStringLiteral("Text23"), QStringLiteral("风压"));
    messages.expectAny();
    click(f, QStringLiteral("Command6"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("自定义名称未保存：")));
    EXPECT_GT(messages.shown[1].text.size(), QStringLiteral("自定义名称未保存：").size()) << "with the reason";
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("信息提示"));
    // The failed write does not undo the confirmed caption: the label shows it, and the next print
    // uses it.
    EXPECT_EQ(caption(f, QStringLiteral("Label12")), QStringLiteral("风压"));

    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("风压"))) << "printed as shown";
}

TEST_F(Scrwd2Test, PrintingRightAfterOpeningPrintsTheSheetStoresOneLineAndEmptiesTheBoxes)
{
    addCustomer(QStringLiteral("澄屿软件"), QStringLiteral("CYRJ"));
    storeLine(QStringLiteral("41"));
    Form *f = openSheet();
    ASSERT_TRUE(f);
    click(f, QStringLiteral("Command4"));

    // A single, finished page with 21 rules, 43 font-size settings and no bold text.
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count(PrinterOp::DrawLine), 21);
    EXPECT_EQ(doc.count(PrinterOp::SetFontSize), 43) << "every item sets its size, an empty one too";
    EXPECT_EQ(doc.count(PrinterOp::SetBold), 0);
    // The printed date uses year/month/day without leading zeros.
    const QString today = QStringLiteral("2024/3/5");
    QStringList expected = {Company,
                            QStringLiteral("生产任务记录表"),
                            QStringLiteral("生产编号:"),
                            QStringLiteral("42"),
                            QStringLiteral("生产部负责人:"),
                            QStringLiteral("下单日期:"),
                            today,
                            QStringLiteral("购货单位:"),
                            QStringLiteral("澄屿软件"),
                            QStringLiteral("交货日期:"),
                            today,
                            RecordSheetItemHeads,
                            QStringLiteral("备注")};
    expected += defaultCaptions().mid(0, 3);
    for (int i = 3; i < 8; ++i) // the left half's captions, then the right half's
        expected.append(defaultCaptions()[i]);
    for (int i = 8; i < 12; ++i)
        expected.append(defaultCaptions()[i]);
    EXPECT_EQ(printedTexts(), expected);
    // The header row is printed as one string, and its length is pinned at 62 characters.
    EXPECT_EQ(RecordSheetItemHeads.size(), 62);

    // Two rows: the line stored before opening, and the one this print added with the offered
    // number 42.
    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 2u);
    // The stored columns in order: stamp, number, order date, four empty boxes, delivery date, two
    // more empty boxes, the constant fdr, a NULL, the status 未交货 and the buyer, then the twelve
    // item boxes and seven NULL columns.
    QStringList line = {QStringLiteral("20240305080409"),
                        QStringLiteral("42"),
                        QStringLiteral("2024-03-05"),
                        QString(),
                        QString(),
                        QString(),
                        QString(),
                        QStringLiteral("2024-03-05"),
                        QString(),
                        QString(),
                        QStringLiteral("fdr"),
                        QStringLiteral("<NULL>"),
                        QStringLiteral("未交货"),
                        QStringLiteral("澄屿软件")};
    line += QStringList(12, QString());
    line += QStringList(7, QStringLiteral("<NULL>"));
    EXPECT_EQ(stored[1], line);

    // A stored line empties all twenty boxes, including the number and the buyer, stamps Text34
    // with the saving time and moves the focus to the print button; the company line and the
    // captions stay.
    EXPECT_EQ(entries(f), QStringList(20, QString())) << "the number and the buyer too";
    EXPECT_EQ(text(f, QStringLiteral("Text34")), QStringLiteral("20240305080409"));
    EXPECT_EQ(text(f, QStringLiteral("Text21")), Company);
    EXPECT_EQ(captions(f), defaultCaptions());
    EXPECT_EQ(focused(f), QStringLiteral("Command4"));

    // Again without typing: an empty number is stored as 0, nothing advanced it.
    click(f, QStringLiteral("Command4"));
    // The third bh is 0: the emptied number box is stored as 0, because nothing offered a new
    // number after the first print.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")),
              (QStringList{QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("0")}));
    EXPECT_EQ(printers.documents().size(), 2u);

    // Printed by Alt+P from a box: the next sheet starts at its number.
    type(f, QStringLiteral("Text20"), QStringLiteral("x"));
    // After this print the focus goes to Text1, unlike the click above, which left it on Command4.
    button(f, QStringLiteral("Command4"))->click();
    EXPECT_EQ(printers.documents().size(), 3u);
    EXPECT_EQ(focused(f), QStringLiteral("Text1"));
}

TEST_F(Scrwd2Test, TheLineHoldsEveryBoxInItsField)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    // fillEntries puts 值N in TextN, as the expected row shows; Text7 and both pickers are then
    // overwritten.
    fillEntries(f);
    type(f, QStringLiteral("Text7"), QStringLiteral("5件"));
    date(f, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 2, 1));
    date(f, QStringLiteral("DTPicker2"))->setDate(QDate(2024, 4, 30));
    type(f, QStringLiteral("Text22"), QStringLiteral("新名"));
    click(f, QStringLiteral("Command6"));
    click(f, QStringLiteral("Command4"));

    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 1u);
    // By box: index 1 is Text1, 3 to 6 are Text4 to Text7, 8 is Text2, 9 is Text8, 13 is Text3,
    // and Text9 to Text20 follow the status columns.
    QStringList line = {QStringLiteral("20240305080409"),
                        QStringLiteral("值1"),
                        QStringLiteral("2024-02-01"),
                        QStringLiteral("值4"),
                        QStringLiteral("值5"),
                        QStringLiteral("值6"),
                        QStringLiteral("5件"),
                        QStringLiteral("2024-04-30"),
                        QStringLiteral("值2"),
                        QStringLiteral("值8"),
                        QStringLiteral("fdr"),
                        QStringLiteral("<NULL>"),
                        QStringLiteral("未交货"),
                        QStringLiteral("值3")};
    for (int i = 9; i <= 20; ++i)
        line.append(QStringLiteral("值%1").arg(i));
    line += QStringList(7, QStringLiteral("<NULL>"));
    EXPECT_EQ(stored[0], line) << "the captions are not stored; 值1 begins with no number";
    // The confirmed caption is printed in place of Label11's key name.
    EXPECT_EQ(printedAt(3477, 3933), QStringLiteral("新名"));
}

TEST_F(Scrwd2Test, TheProductionNumberIsStoredAsItsNumberAndPrintedAsTyped)
{
    // Each case pairs the typed number with the bh stored. Leading digits are read as a number:
    // 0012 gives 12, and so does 12号. 12.50 loses its trailing zero, and an empty box gives 0.
    // Text that does not begin with a digit is stored unchanged, and the print always shows what
    // was typed.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"0012", u"12"}, {u"12号", u"12"}, {u"12.50", u"12.5"}, {u"", u"0"}, {u"No.12", u"No.12"},
    };
    Form *f = openSheet();
    ASSERT_TRUE(f);
    // Each print stores a line and empties the boxes, so the number is retyped every round and
    // only the newest bh is checked.
    for (const auto &[typed, stored] : cases) {
        type(f, QStringLiteral("Text1"), QString::fromUtf16(typed));
        click(f, QStringLiteral("Command4"));
        EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")).constLast(), QString::fromUtf16(stored));
        EXPECT_EQ(printedAt(2052, 2337), QString::fromUtf16(typed)) << "printed as typed";
    }
}

TEST_F(Scrwd2Test, EnterRunsFromTheQuantityPastTheRemarkToPrintWithoutPrinting)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    // Enter walks Text7, then Text9 through Text20, then Command4; Text8 is skipped.
    QStringList chain{QStringLiteral("Text7")};
    for (int i = 9; i <= 20; ++i)
        chain.append(QStringLiteral("Text%1").arg(i));
    chain.append(QStringLiteral("Command4"));

    f->at<QLineEdit>(QStringLiteral("Text7"))->setFocus();
    for (int i = 1; i < chain.size(); ++i) {
        key(f, Qt::Key_Return);
        EXPECT_EQ(focused(f), chain[i]) << "after Enter in " << chain[i - 1].toStdString();
    }
    // Reaching the print button by Enter does not press it, so no printer is created and no row is
    // stored.
    EXPECT_EQ(printers.createdCount(), 0);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());

    // Boxes outside that chain keep the focus when Enter is pressed.
    for (const char16_t *outside : {u"Text1", u"Text6", u"Text8", u"Text21", u"Text49"}) {
        const QString name = QString::fromUtf16(outside);
        f->at<QLineEdit>(name)->setFocus();
        key(f, Qt::Key_Return);
        EXPECT_EQ(focused(f), name) << "Enter in a box outside the chain";
    }
    EXPECT_EQ(printers.createdCount(), 0) << "Enter outside the chain prints nothing either";
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
}

TEST_F(Scrwd2Test, APrinterFailureStoresNothingAndKeepsTheSheet)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    fillEntries(f);
    const QStringList typed = entries(f);
    // The printer fails at step 1, at step 60 and when the document ends. In each case there is no
    // row, the typed boxes remain and Text34 stays empty.
    for (int failAt : {1, 60, -1}) {
        if (failAt < 0)
            printers.failAtEnd();
        else
            printers.failAt(failAt);
        messages.expectAny();
        click(f, QStringLiteral("Command4"));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("打印失败，任务单未保存："))) << failAt;
        EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty()) << failAt;
        EXPECT_EQ(entries(f), typed) << failAt;
        EXPECT_EQ(text(f, QStringLiteral("Text34")), QString()) << "no save, no stamp";
    }
}

TEST_F(Scrwd2Test, AFailedSaveAfterAGoodPrintSaysTheSheetIsPrintedButNotStored)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    fillEntries(f);
    const QStringList typed = entries(f);
    // The database write is refused after a successful print: the message names the reason, and
    // the boxes stay filled.
    refuseLines(QStringLiteral("磁盘已满"));
    messages.expect(QStringLiteral("任务单已打印，但未保存：无法写入数据库文件 prdx.db：磁盘已满"));
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(printers.lastDocument().ended);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(entries(f), typed);
}

TEST_F(Scrwd2Test, TheCustomerSearchFillsTheBuyerAndPutsTheCompanyLineBack)
{
    addCustomer(QStringLiteral("恒岚风机"), QStringLiteral("HLFJ"));
    addCustomer(QStringLiteral("澄屿软件"), QStringLiteral("CYRJ"));
    Form *f = openSheet();
    ASSERT_TRUE(f);
    auto *grid = f->at<DataGrid>(QStringLiteral("DataGrid1"));
    type(f, QStringLiteral("Text2"), QStringLiteral("张三"));
    type(f, QStringLiteral("Text21"), QStringLiteral("改过的抬头"));

    // Blanks around the code are ignored, lower-case cy finds the customer coded CYRJ, and the
    // search also restores the edited company line.
    type(f, QStringLiteral("Text49"), QStringLiteral(" cy "));
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("澄屿软件"));
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(text(f, QStringLiteral("Text21")), Company);

    // Nothing found, Yes: a new search; the buyer stays.
    type(f, QStringLiteral("Text49"), QStringLiteral("zz"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::Yes);
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("澄屿软件"));
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text49"));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // Nothing found, No: the first customer, the focus on the operator button.
    type(f, QStringLiteral("Text49"), QStringLiteral("zz"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::No);
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("恒岚风机"));
    EXPECT_EQ(focused(f), QStringLiteral("Command1"));
    // The operator box typed earlier survives both unsuccessful searches.
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QStringLiteral("张三"));

    // An empty code is refused.
    type(f, QStringLiteral("Text49"), QString());
    messages.expect(QStringLiteral("请输入公司名称的字母简称，如澄屿软件输入cyrj"));
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(focused(f), QStringLiteral("Text49"));

    // Choosing a row takes nothing into the buyer box; 刷新 the first customer.
    grid->chooseRow(1);
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("恒岚风机"));
    type(f, QStringLiteral("Text49"), QStringLiteral("cy"));
    type(f, QStringLiteral("Text3"), QStringLiteral("手写"));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("恒岚风机"));
    // 刷新 leaves the search code as typed.
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral("cy"));
}

TEST_F(Scrwd2Test, ThePickersWriteIntoTheSheetAndMoveTheFocus)
{
    // Columns as the product picker uses them: name, spec and unit go to Text4..Text6 and the
    // urgency to Text8. The stock quantity 120 is not taken, so the quantity typed in Text7 stays.
    insert(QStringLiteral("pmgg"),
           {QStringLiteral("1"), QStringLiteral("H01"), QStringLiteral("离心风机"), QStringLiteral("4-72"),
            QStringLiteral("台"), QStringLiteral("120"), QStringLiteral("加急"), QStringLiteral("张三"),
            QStringLiteral("2024-03-01"), QStringLiteral("LXFJ")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    Form *f = openSheet();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text7"), QStringLiteral("3"));
    type(f, QStringLiteral("Text9"), QStringLiteral("风量值"));

    click(f, QStringLiteral("Command2"));
    Form *products = Forms::instance().get(QStringLiteral("pmggxz"));
    ASSERT_TRUE(products);
    // The picker's Label1 shows which sheet called it.
    EXPECT_EQ(caption(products, QStringLiteral("Label1")), QStringLiteral("生产任务单21"));
    click(products, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(entries(f).mid(3, 6),
              (QStringList{QStringLiteral("离心风机"), QStringLiteral("4-72"), QStringLiteral("台"),
                           QStringLiteral("3"), QStringLiteral("加急"), QStringLiteral("风量值")}));
    // After a product is chosen, the focus returns to the quantity box.
    EXPECT_EQ(focused(f), QStringLiteral("Text7"));

    type(f, QStringLiteral("Text2"), QStringLiteral("旧名"));
    click(f, QStringLiteral("Command1"));
    Form *people = Forms::instance().get(QStringLiteral("xzczr"));
    ASSERT_TRUE(people);
    EXPECT_EQ(caption(people, QStringLiteral("Label1")), QStringLiteral("生产任务单2"));
    click(people, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QStringLiteral("李四")) << "replaced, not appended";
    // After an operator is chosen, the focus moves on to the product picker button.
    EXPECT_EQ(focused(f), QStringLiteral("Command2"));
}

TEST_F(Scrwd2Test, BothSheetsTellWhereThePdfWentOnceTheLineIsStored)
{
    // Both scrwd2 and scrwd7 must show this factory's notice after their line is stored; the
    // fixture's own printers are put back at the end.
    NoticePrinterFactory telling(PdfNotice);
    services().printers = &telling;
    for (const QString &window : {QStringLiteral("scrwd2"), QStringLiteral("scrwd7")}) {
        clearTable(QStringLiteral("scrwb"));
        Form *f = open(window);
        ASSERT_TRUE(f);
        type(f, QStringLiteral("Text4"), QStringLiteral("风机"));
        messages.expect(PdfNotice);
        click(f, QStringLiteral("Command4"));
        EXPECT_TRUE(messages.allAnswered()) << window.toStdString();
        EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")), QStringList{QStringLiteral("风机")});
        EXPECT_EQ(text(f, QStringLiteral("Text4")), QString());
    }
    services().printers = &printers;
}

TEST_F(Scrwd2Test, AnUnreadableCompanyProfileIsToldAndLeavesTheCompanyLineEmpty)
{
    // Dropping the company profile table makes the company read fail when the sheet opens.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table bssz")).ok());
    messages.expectAny();
    Form *f = openSheet();
    ASSERT_TRUE(f);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("读不出本公司设置，抬头空着：")));
    EXPECT_EQ(text(f, QStringLiteral("Text21")), QString());
    // The rest of the opening still runs: the number is offered as for an empty table.
    EXPECT_EQ(text(f, QStringLiteral("Text1")), QStringLiteral("1"));
}

TEST_F(Scrwd2Test, AnUnreadablePersonnelListIsNotToldForTheSheetHasNoIssuer)
{
    // Without the personnel table the sheet opens silently and the company line is still filled.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table rygl")).ok());
    Form *f = openSheet();
    ASSERT_TRUE(f);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(text(f, QStringLiteral("Text21")), Company);
}

TEST_F(Scrwd2Test, ExitClosesWithoutAskingAndTheNextOpeningStartsAfresh)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    fillEntries(f);
    // Command5 closes without a prompt and stores nothing, and the sheet no longer appears as
    // open.
    click(f, QStringLiteral("Command5"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("scrwd2")));
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    f = openSheet();
    EXPECT_EQ(text(f, QStringLiteral("Text1")), QStringLiteral("1"));
    EXPECT_EQ(text(f, QStringLiteral("Text4")), QString());
}

} // namespace
} // namespace prdx::test
