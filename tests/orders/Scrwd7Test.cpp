/*
 * Tests the record sheet opened by the name "scrwd7" through RecordSheetFixture. The fixture seeds
 * customers and tables, records what the printer drew and which messages were shown, and reads
 * back stored rows. Each test opens the sheet, fills or types into its boxes, then clicks buttons
 * and checks what was printed, stored or left in the twenty entry boxes. Clicking Command4 prints
 * the sheet and then stores it in the "scrwb" table. The tests cover both a successful print and
 * save and the ways each can fail.
 */
#include "orders/sheets/Scrwd7.h"
#include "orders/RecordSheetFixture.h"
#include "orders/sheets/RecordSheetPage.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Forms.h"
#include "reference/pickers/Picker.h"

#include <QPushButton>

namespace prdx::test {
namespace {

// The firm's name is expected twice: as Label25's caption and as the text printed at 3990, 855.
const QString Firm = QStringLiteral("江南恒岚风机制造有限公司");

class Scrwd7Test : public RecordSheetFixture
{
protected:
    Form *openSheet() { return open(QStringLiteral("scrwd7")); }
};

TEST_F(Scrwd7Test, OpensByNameWithItsFixedCaptionsAndTheFirstCustomer)
{
    addCustomer(QStringLiteral("澄屿软件"), QStringLiteral("CYRJ"));
    addCustomer(QStringLiteral("恒岚风机"), QStringLiteral("HLFJ"));
    storeLine(QStringLiteral("41"));
    Form *f = openSheet();
    ASSERT_TRUE(dynamic_cast<Scrwd7 *>(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(f->placement(), Form::Placement::SystemDefault);
    EXPECT_EQ(f->at<QPushButton>(QStringLiteral("Command1"))->text(), QStringLiteral("Command1"));
    EXPECT_EQ(f->at<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("Command2"));
    EXPECT_EQ(caption(f, QStringLiteral("Label25")), Firm);
    EXPECT_EQ(caption(f, QStringLiteral("Label17")), QStringLiteral("联轴器"));
    EXPECT_EQ(caption(f, QStringLiteral("Label13")), QStringLiteral("主轴转速"));
    EXPECT_EQ(caption(f, QStringLiteral("Label10")), QStringLiteral("特殊要求"));
    // Of the twenty entry boxes, only index 2 is filled, and it takes the first customer added
    // rather than the second; Text1 stays empty.
    QStringList expected(20, QString());
    expected[2] = QStringLiteral("澄屿软件");
    EXPECT_EQ(entries(f), expected) << "no number is proposed";
    // Both pickers open on the same date, 2024-03-05, which the stored row later carries in two
    // columns.
    EXPECT_EQ(date(f, QStringLiteral("DTPicker1"))->date(), QDate(2024, 3, 5));
    EXPECT_EQ(date(f, QStringLiteral("DTPicker2"))->date(), QDate(2024, 3, 5));
    // The grid lists the two customers added, so it has 2 rows.
    EXPECT_EQ(f->at<DataGrid>(QStringLiteral("DataGrid1"))->model()->rowCount(), 2);
}

TEST_F(Scrwd7Test, PrintsTheFirmsSheetWithItsOwnHeadsAndStoresTheNumberTwice)
{
    addCustomer(QStringLiteral("澄屿软件"), QStringLiteral("CYRJ"));
    Form *f = openSheet();
    ASSERT_TRUE(f);
    fillEntries(f);
    type(f, QStringLiteral("Text1"), QStringLiteral("12号"));
    click(f, QStringLiteral("Command4"));

    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count(PrinterOp::DrawLine), 21);
    EXPECT_EQ(doc.count(PrinterOp::SetFontSize), 40);
    EXPECT_EQ(doc.count(PrinterOp::SetBold), 0);
    // The printed heads come from the print code, not from the window's labels: this row says
    // "主轴转数" while Label13 says "主轴转速".
    const QString fanHeads = printedAt(912, 3933);
    EXPECT_EQ(fanHeads.size(), 55);
    EXPECT_TRUE(fanHeads.contains(QStringLiteral("主轴转数(r/min)")));
    EXPECT_EQ(printedAt(912, 3135), RecordSheetItemHeads);
    // The sheet prints "连轴器" even though Label17 reads "联轴器"; the check on the last line of this
    // block confirms the label's spelling is never printed.
    EXPECT_EQ(printedAt(912, 5928), QStringLiteral("连轴器"));
    EXPECT_EQ(printedAt(3990, 855), Firm);
    // The number is printed exactly as typed, "12号", but is stored as "12".
    EXPECT_EQ(printedAt(2052, 2337), QStringLiteral("12号")) << "printed as typed";
    EXPECT_FALSE(printedTexts().contains(QStringLiteral("联轴器")));

    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 1u);
    // The stored row has the number twice, then the dates, the filled values, and "fdr", a NULL
    // and the status "未交货".
    QStringList line = {QStringLiteral("12"),     QStringLiteral("12"),         QStringLiteral("2024-03-05"),
                        QStringLiteral("值4"),    QStringLiteral("值5"),        QStringLiteral("值6"),
                        QStringLiteral("值7"),    QStringLiteral("2024-03-05"), QStringLiteral("值2"),
                        QStringLiteral("值8"),    QStringLiteral("fdr"),        QStringLiteral("<NULL>"),
                        QStringLiteral("未交货"), QStringLiteral("值3")};
    // After these, 值9 to 值20 follow in order and then seven NULLs, giving 33 columns in all.
    for (int i = 9; i <= 20; ++i)
        line.append(QStringLiteral("值%1").arg(i));
    line += QStringList(7, QStringLiteral("<NULL>"));
    EXPECT_EQ(stored[0], line);
    // After a print and save that both succeed, every box is cleared.
    EXPECT_EQ(entries(f), QStringList(20, QString()));
}

TEST_F(Scrwd7Test, TheProductionNumberGoesIntoStampAndNumberAlike)
{
    // Leading zeros and a trailing non-digit suffix are dropped, and an empty box stores "0". Text
    // that does not start with digits, such as "No.12", is stored unchanged.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"0012", u"12"},
        {u"12号", u"12"},
        {u"", u"0"},
        {u"No.12", u"No.12"},
    };
    Form *f = openSheet();
    ASSERT_TRUE(f);
    for (const auto &[typed, stored] : cases) {
        type(f, QStringLiteral("Text1"), QString::fromUtf16(typed));
        click(f, QStringLiteral("Command4"));
        // Each click appends a row, so back() is the row just stored.
        const QStringList last = rows(QStringLiteral("scrwb")).back();
        EXPECT_EQ(last.mid(0, 2), QStringList(2, QString::fromUtf16(stored)));
    }
}

TEST_F(Scrwd7Test, NeitherPickerChangesABoxOfThisWindow)
{
    insert(QStringLiteral("pmgg"),
           {QStringLiteral("1"), QStringLiteral("H01"), QStringLiteral("离心风机"), QStringLiteral("4-72"),
            QStringLiteral("台"), QStringLiteral("120"), QStringLiteral("加急"), QStringLiteral("张三"),
            QStringLiteral("2024-03-01"), QStringLiteral("LXFJ")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    Form *f = openSheet();
    ASSERT_TRUE(f);
    fillEntries(f);
    const QStringList typed = entries(f);

    // Command2 opens the product picker and Command1 opens the operator picker; the rows inserted
    // above give each picker something to confirm.
    for (const char16_t *button : {u"Command2", u"Command1"}) {
        click(f, QString::fromUtf16(button));
        const QString pickerName =
            QString::fromUtf16(button) == QStringLiteral("Command2") ? productPickerName() : operatorPickerName();
        Form *picker = Forms::instance().get(pickerName);
        ASSERT_TRUE(picker);
        EXPECT_EQ(caption(picker, QStringLiteral("Label1")), QStringLiteral("生产任务单6"));
        click(picker, QStringLiteral("Command1"));
        // Lets queued events from the picker reach the sheet before the boxes are compared.
        processEvents();
        EXPECT_EQ(entries(f), typed) << "after the picker of " << QString::fromUtf16(button).toStdString();
    }
}

TEST_F(Scrwd7Test, ChoosingAGridRowLeavesTheBuyerAndTheSearchFillsIt)
{
    addCustomer(QStringLiteral("澄屿软件"), QStringLiteral("CYRJ"));
    addCustomer(QStringLiteral("恒岚风机"), QStringLiteral("HLFJ"));
    Form *f = openSheet();
    ASSERT_TRUE(f);
    // Choosing a grid row does not replace the buyer that was filled when the sheet opened.
    f->at<DataGrid>(QStringLiteral("DataGrid1"))->chooseRow(1);
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("澄屿软件"));

    // "hl" matches the second customer's code HLFJ, so the search puts that customer into Text3.
    type(f, QStringLiteral("Text49"), QStringLiteral("hl"));
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("恒岚风机"));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(text(f, QStringLiteral("Text3")), QStringLiteral("澄屿软件"));
}

TEST_F(Scrwd7Test, APrinterFailureStoresNothingAndAFailedSaveKeepsTheBoxes)
{
    Form *f = openSheet();
    ASSERT_TRUE(f);
    fillEntries(f);
    const QStringList typed = entries(f);

    // The printer fails partway through the document; the sheet shows the print error and stores
    // nothing.
    printers.failAt(30);
    messages.expectAny();
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("打印失败，任务单未保存：")));
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(entries(f), typed);

    // This time the print succeeds but the store is refused; the message names the database file
    // and the reason. The boxes are kept so the user can try again.
    refuseLines(QStringLiteral("磁盘已满"));
    messages.expect(QStringLiteral("任务单已打印，但未保存：无法写入数据库文件 prdx.db：磁盘已满"));
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(entries(f), typed);
}

} // namespace
} // namespace prdx::test
