/*
 * Drives the scrwd1 order form through the AppFixture helpers. It covers what opening shows,
 * saving with the record-only button, closing, the copy buttons between rows, the product and
 * operator pickers, the issue date after activation, printing and full-width quantities. Rows are
 * addressed through OrderFormOneRows, ten rows of six text boxes each, which is why rowTexts
 * yields 60 strings. Saves land in table scrwb, where the tests expect the stamp 20240305080409
 * and the date Today. Message boxes are answered by queuing their expected texts on messages
 * before the click that raises them.
 */
#include "orders/common/WrappingButton.h"
#include "orders/form1/Form1Rows.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"
#include "support/OrderFormFixture.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace prdx::test {
namespace {

// Turns a char16_t literal into a QString, for loops over button names.
QString name(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The day every date picker is expected to show on opening.
const QDate Today(2024, 3, 5);

class Scrwd1Test : public AppFixture
{
protected:
    Form *openOrder() { return open(QStringLiteral("scrwd1")); }
    static QDateEdit *date(Form *f, const QString &n) { return f->control<QDateEdit>(n); }
    static QString text(Form *f, const QString &n) { return f->box(n)->text(); }
    // The six text boxes of every row, row after row.
    static QStringList rowTexts(Form *f) { return RowBoxTexts(f, OrderFormOneRows()); }
    // A scrwb row with only a stamp and a number bh. That is enough for the next opening to offer
    // bh + 1 (41 gives 42).
    void storeLine(const QVariant &bh) { insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), bh}); }
};

TEST_F(Scrwd1Test, OpeningShowsTheFirstCompanyAndPersonAndTodayEverywhere)
{
    // The first person in rygl, not the last, becomes the read-only Text32.
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("生产任务单一"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("示例机械制造有限公司")) << "the Chinese profile";
    EXPECT_EQ(text(f, QStringLiteral("Text32")), QStringLiteral("张三"));
    EXPECT_TRUE(f->box(QStringLiteral("Text32"))->isReadOnly());
    EXPECT_FALSE(f->box(QStringLiteral("Text46"))->isReadOnly());
    // Text39 and Text63 stay hidden; Text63 receives the stamp of the last save.
    EXPECT_FALSE(f->box(QStringLiteral("Text39"))->isVisible());
    EXPECT_FALSE(f->box(QStringLiteral("Text63"))->isVisible());
    EXPECT_EQ(date(f, QStringLiteral("DTPicker11"))->date(), Today);
    for (const OrderRowNames &r : OrderFormOneRows())
        EXPECT_EQ(date(f, r.delivery)->date(), Today);
    EXPECT_EQ(rowTexts(f), QStringList(60, QString()));
    EXPECT_FALSE(f->button(QStringLiteral("Command1"))->text().isEmpty());
    EXPECT_EQ(f->button(QStringLiteral("Command12"))->text(), QStringLiteral("名日同上"));
    EXPECT_EQ(f->button(QStringLiteral("Command20"))->text(), QStringLiteral("打印(&P)"));
    EXPECT_EQ(f->button(QStringLiteral("Command32"))->text(), QStringLiteral("记录不打印"));
    EXPECT_EQ(f->button(QStringLiteral("Command21"))->text(), QStringLiteral("退出(&X)"));
    EXPECT_EQ(f->button(QStringLiteral("Command33"))->text(), QStringLiteral("A4打两份"));
}

TEST_F(Scrwd1Test, SaveStoresTheRowsEmptiesThemAndOffersTheNextNumber)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // Row 1 (Text1 to Text6) is filled, row 2 gets only a spec in Text9, and row 3 a name and a
    // quantity.
    type(f, QStringLiteral("Text25"), QStringLiteral("0012"));
    type(f, QStringLiteral("Text1"), QStringLiteral("轴承"));
    type(f, QStringLiteral("Text2"), QStringLiteral("6204"));
    type(f, QStringLiteral("Text4"), QStringLiteral("套"));
    type(f, QStringLiteral("Text3"), QStringLiteral("5件"));
    type(f, QStringLiteral("Text5"), QStringLiteral("李四"));
    type(f, QStringLiteral("Text6"), QStringLiteral("急"));
    type(f, QStringLiteral("Text9"), QStringLiteral("row 2 has no quantity"));
    type(f, QStringLiteral("Text15"), QStringLiteral("螺母"));
    type(f, QStringLiteral("Text17"), QStringLiteral("3"));
    type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
    date(f, QStringLiteral("DTPicker3"))->setDate(QDate(2024, 4, 2));
    // The issue date is set to a far-off day to show that the save does not use it.
    date(f, QStringLiteral("DTPicker11"))->setDate(QDate(2020, 1, 1));

    // Command32 records without printing.
    click(f, QStringLiteral("Command32"));

    const auto stored = rows(QStringLiteral("scrwb"));
    // Row 2 has no quantity and is skipped; row 3 is stored after row 1.
    ASSERT_EQ(stored.size(), 2u) << "row 1, and row 3 after the empty row 2";
    // Stored order: stamp, number as typed (0012 keeps its zeros here), day of the save, name,
    // spec, unit, quantity as typed with its unit text, row delivery date, operator, remark, the
    // person in Text32, a null (shown as <NULL>) and 未交货. Text4 holds the unit and Text3 the
    // quantity.
    EXPECT_EQ(stored[0].mid(0, 13),
              (QStringList{QStringLiteral("20240305080409"), QStringLiteral("0012"), QStringLiteral("2024-03-05"),
                           QStringLiteral("轴承"), QStringLiteral("6204"), QStringLiteral("套"), QStringLiteral("5件"),
                           QStringLiteral("2024-03-05"), QStringLiteral("李四"), QStringLiteral("急"),
                           QStringLiteral("张三"), QStringLiteral("<NULL>"), QStringLiteral("未交货")}));
    EXPECT_EQ(stored[1][3], QStringLiteral("螺母"));
    EXPECT_EQ(stored[1][7], QStringLiteral("2024-04-02"));
    EXPECT_EQ(stored[1][2], QStringLiteral("2024-03-05")) << "the day of the save, not the issue date picker";

    // After the save, the hidden Text63 holds the stamp and the rows are emptied. The number
    // becomes the saved one plus one without leading zeros (0012 gives 13), while heading, person,
    // dates and focus stay.
    EXPECT_EQ(text(f, QStringLiteral("Text63")), QStringLiteral("20240305080409"));
    EXPECT_EQ(rowTexts(f), QStringList(60, QString()));
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("改过的抬头"));
    EXPECT_EQ(text(f, QStringLiteral("Text32")), QStringLiteral("张三"));
    EXPECT_EQ(date(f, QStringLiteral("DTPicker3"))->date(), QDate(2024, 4, 2)) << "row dates stay";
    EXPECT_EQ(date(f, QStringLiteral("DTPicker11"))->date(), QDate(2020, 1, 1));
    EXPECT_EQ(focused(f), QStringLiteral("Command32"));

    // Right after a save: the emptied row 1 is one more line under the new number.
    click(f, QStringLiteral("Command32"));
    // Row 1 is stored even when empty, so this second save adds a line under 13 and then offers
    // 14.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")),
              (QStringList{QStringLiteral("0012"), QStringLiteral("0012"), QStringLiteral("13")}));
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("14"));

    // The heading was never stored: the next opening shows the company again.
    f->unloadForm();
    processEvents();
    f = openOrder();
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("示例机械制造有限公司"));
    // The next number comes from the stored lines, so it survives reopening.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("14"));
}

TEST_F(Scrwd1Test, ClosingSavesNothingAndTheNextOpeningOffersTheSameNumber)
{
    storeLine(QStringLiteral("41"));
    // Both ways out are checked: the exit button Command21 and the window's close box.
    for (bool closeBox : {false, true}) {
        Form *f = openOrder();
        ASSERT_TRUE(f);
        EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("42"));
        type(f, QStringLiteral("Text25"), QStringLiteral("50"));
        type(f, QStringLiteral("Text1"), QStringLiteral("轴承"));
        type(f, QStringLiteral("Text3"), QStringLiteral("5"));
        if (closeBox)
            f->close();
        else
            click(f, QStringLiteral("Command21"));
        processEvents();
        // Closing removes the form from Forms, and the typed rows and number are not stored.
        EXPECT_FALSE(Forms::instance().get(QStringLiteral("scrwd1")));
        EXPECT_EQ(rows(QStringLiteral("scrwb")).size(), 1u);
    }
    Form *f = openOrder();
    // The typed 50 was never stored, so 42 is still offered and the rows are empty.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("42"));
    EXPECT_EQ(text(f, QStringLiteral("Text1")), QString());
}

TEST_F(Scrwd1Test, CopyButtonsShowTheirWholeCaptionWithinTheirSize)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    for (const OrderRowNames &r : OrderFormOneRows()) {
        if (r.copyButton.isEmpty())
            continue;
        // Each copy button is a WrappingButton, which may break its caption into lines to fit.
        auto *copy = qobject_cast<WrappingButton *>(f->button(r.copyButton));
        ASSERT_TRUE(copy) << r.copyButton.toStdString();
        EXPECT_EQ(copy->text(), QStringLiteral("名日同上"));
        // 33 × 25 pixels is 495 × 375 twips at 15 twips a pixel.
        EXPECT_EQ(copy->size(), QSize(33, 25)) << "495 × 375 twips";
        // Every character is drawn, and nothing of it falls outside the button.
        const QString shown = copy->shownCaption();
        EXPECT_EQ(QString(shown).remove(u'\n'), QStringLiteral("名日同上"));
        // The rectangle the font needs for the shown caption, centred in captionRect, must lie
        // inside the button.
        const QRect used = QFontMetrics(copy->font()).boundingRect(copy->captionRect(), Qt::AlignCenter, shown);
        EXPECT_TRUE(copy->rect().contains(used))
            << shown.toStdString() << " needs " << used.width() << "×" << used.height();
    }
}

TEST_F(Scrwd1Test, CopyButtonsTakeNameAndDateOfTheRowAbove)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->button(QStringLiteral("Command1"))->geometry().isEmpty());
    type(f, QStringLiteral("Text1"), QStringLiteral("轴承"));
    date(f, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 5, 1));
    type(f, QStringLiteral("Text9"), QStringLiteral("规格二"));
    type(f, QStringLiteral("Text10"), QStringLiteral("4"));
    type(f, QStringLiteral("Text8"), QStringLiteral("旧名"));

    // A second click changes nothing. Only row 2's name box Text8 and date DTPicker2 take row 1's
    // Text1 and DTPicker1.
    click(f, QStringLiteral("Command1"));
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(text(f, QStringLiteral("Text8")), QStringLiteral("轴承"));
    EXPECT_EQ(date(f, QStringLiteral("DTPicker2"))->date(), QDate(2024, 5, 1));
    EXPECT_EQ(text(f, QStringLiteral("Text9")), QStringLiteral("规格二")) << "the other boxes keep their text";
    EXPECT_EQ(text(f, QStringLiteral("Text10")), QStringLiteral("4"));
    EXPECT_EQ(focused(f), QStringLiteral("Command1"));

    // No cascade: row 3 takes what row 2 holds now.
    type(f, QStringLiteral("Text8"), QStringLiteral("螺母"));
    // Command12 copies row 2 into row 3 (Text15).
    click(f, QStringLiteral("Command12"));
    EXPECT_EQ(text(f, QStringLiteral("Text15")), QStringLiteral("螺母"));

    // An empty row above is copied as empty, with its date.
    type(f, QStringLiteral("Text64"), QStringLiteral("会被清空"));
    date(f, QStringLiteral("DTPicker9"))->setDate(QDate(2024, 6, 9));
    // Command19 copies row 9 into row 10. Row 9's name is empty, so Text64 is emptied, while
    // DTPicker10 takes DTPicker9's date.
    click(f, QStringLiteral("Command19"));
    EXPECT_EQ(text(f, QStringLiteral("Text64")), QString());
    EXPECT_EQ(date(f, QStringLiteral("DTPicker10"))->date(), QDate(2024, 6, 9));
}

TEST_F(Scrwd1Test, ProductRoutesFillTheirOwnRowAndPutTheFocusOnItsQuantity)
{
    // One product in pmgg. The picker fills name, spec, unit and remark from it.
    insert(QStringLiteral("pmgg"),
           {QStringLiteral("1"), QStringLiteral("H1"), QStringLiteral("轴承"), QStringLiteral("6204"),
            QStringLiteral("套"), QStringLiteral("5"), QStringLiteral("防锈")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    for (int k = 0; k < OrderFormOneRowCount; ++k) {
        const OrderRowNames &r = OrderFormOneRows()[size_t(k)];
        SCOPED_TRACE(r.productTag.toStdString());
        // Quantity, operator, remark and delivery date are set first to show which ones the picker
        // overwrites: only the remark.
        type(f, r.quantity, QStringLiteral("7"));
        type(f, r.operatorName, QStringLiteral("赵六"));
        type(f, r.remark, QStringLiteral("用户写的"));
        date(f, r.delivery)->setDate(QDate(2024, 9, k + 1));
        click(f, r.productButton);
        Form *picker = Forms::instance().get(QStringLiteral("pmggxz"));
        ASSERT_TRUE(picker);
        // The picker's Label1 carries the productTag of the row that opened it.
        EXPECT_EQ(picker->label(QStringLiteral("Label1"))->text(), r.productTag);
        // The spec is changed in the picker's Text7 before Command1 confirms; the row must take
        // the edited text.
        type(picker, QStringLiteral("Text7"), QStringLiteral("6204-2RS"));
        click(picker, QStringLiteral("Command1"));
        processEvents();

        EXPECT_EQ(text(f, r.name), QStringLiteral("轴承"));
        EXPECT_EQ(text(f, r.spec), QStringLiteral("6204-2RS")) << "as edited in the picker";
        EXPECT_EQ(text(f, r.unit), QStringLiteral("套"));
        EXPECT_EQ(text(f, r.remark), QStringLiteral("防锈"));
        EXPECT_EQ(text(f, r.quantity), QStringLiteral("7"));
        EXPECT_EQ(text(f, r.operatorName), QStringLiteral("赵六"));
        EXPECT_EQ(date(f, r.delivery)->date(), QDate(2024, 9, k + 1));
        EXPECT_EQ(focused(f), r.quantity);
        // No other row was touched.
        QStringList rest = rowTexts(f);
        // Removing this row's six texts (from k × 6) leaves those of the other nine rows, which
        // must all be empty.
        rest.remove(k * 6, 6);
        EXPECT_EQ(rest.join(QString()), QString());
        // The row is cleared so the next pass can check the other rows again.
        for (const QString &b : r.textBoxes())
            f->box(b)->clear();
    }
    // The last pass leaves the focus on row 10's quantity box.
    EXPECT_EQ(focused(f), QStringLiteral("Text66")) << "row 10 ends in its quantity box";
}

TEST_F(Scrwd1Test, OperatorRoutesFillTheirRowAndMoveTheFocusExceptOnRowOne)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    for (int k = 0; k < OrderFormOneRowCount; ++k) {
        const OrderRowNames &r = OrderFormOneRows()[size_t(k)];
        SCOPED_TRACE(r.operatorTag.toStdString());
        // A stale name in the row shows that the picker replaces it.
        type(f, r.operatorName, QStringLiteral("旧的"));
        click(f, r.operatorButton);
        Form *picker = Forms::instance().get(QStringLiteral("xzczr"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->label(QStringLiteral("Label1"))->text(), r.operatorTag);
        // A name typed freely into the picker's Text1 is taken as it is.
        type(picker, QStringLiteral("Text1"), QStringLiteral("自填%1").arg(k + 1));
        click(picker, QStringLiteral("Command1"));
        processEvents();

        EXPECT_EQ(text(f, r.operatorName), QStringLiteral("自填%1").arg(k + 1));
        // Row 1 keeps the focus on its operator button; rows 2 to 10 move it to the remark box.
        EXPECT_EQ(focused(f), k == 0 ? r.operatorButton : r.remark);
        // Rows 1 to 3 only hide the picker, so it stays registered with Forms.
        EXPECT_EQ(Forms::instance().get(QStringLiteral("xzczr")) != nullptr, k < 3)
            << "rows 4 to 10 close the picker, rows 1 to 3 only hide it";
        QStringList rest = rowTexts(f);
        rest.remove(k * 6, 6);
        EXPECT_EQ(rest.join(QString()), QString());
        // Only the operator name was written, so clearing it empties the row for the next pass.
        f->box(r.operatorName)->clear();
    }
}

TEST_F(Scrwd1Test, ClosingAPickerWritesNothing)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text5"), QStringLiteral("原来的"));
    // Command22 opens the operator picker xzczr and Command2 the product picker pmggxz. Each is
    // closed by its close box without confirming.
    for (const char16_t *b : {u"Command22", u"Command2"}) {
        click(f, name(b));
        Form *picker = Forms::instance().get(name(b) == QStringLiteral("Command2") ? QStringLiteral("pmggxz")
                                                                                   : QStringLiteral("xzczr"));
        ASSERT_TRUE(picker);
        picker->close();
        processEvents();
    }
    // Only the text typed before the pickers remains in any row box.
    EXPECT_EQ(rowTexts(f).join(QString()), QStringLiteral("原来的"));
}

TEST_F(Scrwd1Test, IssueDateIsTodayAgainAfterAPickerButNotAfterAMessageBox)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    QDateEdit *issue = date(f, QStringLiteral("DTPicker11"));
    issue->setDate(QDate(2020, 1, 1));
    // The issue date and a row date are set to past days so that a reset shows.
    date(f, QStringLiteral("DTPicker4"))->setDate(QDate(2020, 2, 2));

    // Declining the print question leaves the issue date as set and moves the focus to Command2.
    messages.expect(QStringLiteral("是否确认打印？"), Answer::No);
    click(f, QStringLiteral("Command20"));
    EXPECT_EQ(issue->date(), QDate(2020, 1, 1));
    EXPECT_EQ(focused(f), QStringLiteral("Command2"));

    click(f, QStringLiteral("Command23"));
    Form *picker = Forms::instance().get(QStringLiteral("xzczr"));
    ASSERT_TRUE(picker);
    // While the picker is open the issue date is not yet reset.
    EXPECT_EQ(issue->date(), QDate(2020, 1, 1)) << "not while the picker stands over the window";
    click(picker, QStringLiteral("Command1"));
    processEvents();
    // Confirming the picker sets the issue date back to Today.
    EXPECT_EQ(issue->date(), Today);
    EXPECT_EQ(date(f, QStringLiteral("DTPicker4"))->date(), QDate(2020, 2, 2)) << "row dates are not touched";

    issue->setDate(QDate(2020, 1, 1));
    click(f, QStringLiteral("Command2"));
    Forms::instance().get(QStringLiteral("pmggxz"))->close();
    processEvents();
    EXPECT_EQ(issue->date(), Today) << "a picker closed by its close box also gives the activation";
}

TEST_F(Scrwd1Test, PrintingAsksPrintsEndsTheDocumentAndThenSaves)
{
    // Command20 prints one copy and Command33 two. Each pass starts from an empty table and an
    // empty printer record.
    for (bool twoCopies : {false, true}) {
        SCOPED_TRACE(twoCopies ? "A4打两份" : "打印(&P)");
        clearTable(QStringLiteral("scrwb"));
        printers.clear();
        Form *f = openOrder();
        ASSERT_TRUE(f);
        type(f, QStringLiteral("Text25"), QStringLiteral("0012"));
        type(f, QStringLiteral("Text1"), QStringLiteral("轴承"));
        type(f, QStringLiteral("Text3"), QStringLiteral("5件"));
        messages.expect(QStringLiteral("是否确认打印？"), Answer::Yes);
        click(f, twoCopies ? QStringLiteral("Command33") : QStringLiteral("Command20"));

        ASSERT_EQ(printers.documents().size(), 1u);
        const RecordedDocument doc = printers.lastDocument();
        // One ended document with no new page, so both copies share one page.
        EXPECT_TRUE(doc.ended);
        EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
        EXPECT_EQ(doc.count(PrinterOp::NewPage), 0);
        // Counts the number's text among the print operations, one per copy.
        int numbers = 0;
        for (const PrinterOperation &op : doc.operations)
            numbers += op.op == PrinterOp::PrintText && op.text == QStringLiteral("0012");
        EXPECT_EQ(numbers, twoCopies ? 2 : 1) << "the number before the save is printed";
        // The line is stored after printing, under the number that was printed, and then 13 is
        // offered.
        EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")), QStringList{QStringLiteral("0012")});
        EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13"));
        EXPECT_EQ(rowTexts(f), QStringList(60, QString()));
        // Unloaded so that the next pass opens a new form.
        f->unloadForm();
        processEvents();
    }
}

// Quantities typed in full width, as a Chinese input method gives them, are
// numbers: each row after the first is stored when its quantity is not zero,
// as typed, and the page prints them as typed.
TEST_F(Scrwd1Test, FullWidthQuantitiesArePrintedAndStored)
{
    // Each row's name, its quantity as the input method gives it, and whether the row must be
    // stored.
    const struct
    {
        QString name;
        QString quantity;
        bool stored;
    } typed[] = {
        {QStringLiteral("轴承"), QStringLiteral("５"), true},
        {QStringLiteral("螺母"), QStringLiteral("１２"), true},
        {QStringLiteral("垫片"), QStringLiteral("０．５"), true},
        {QStringLiteral("弹簧"), QStringLiteral("－３"), true},
        {QStringLiteral("销"), QStringLiteral("０"), false},
        {QStringLiteral("键"), QStringLiteral("＋０．０"), false},
    };
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text25"), QStringLiteral("0012"));
    QStringList storedNames;
    QStringList storedQuantities;
    for (size_t i = 0; i < std::size(typed); ++i) {
        const OrderRowNames &row = OrderFormOneRows()[i];
        type(f, row.name, typed[i].name);
        type(f, row.quantity, typed[i].quantity);
        ASSERT_EQ(text(f, row.quantity), typed[i].quantity) << "the box holds what the input method typed";
        // 销 (０) and 键 (＋０．０) read as zero and are left out; the other rows are expected in scrwb
        // in order.
        if (typed[i].stored) {
            storedNames.append(typed[i].name);
            storedQuantities.append(typed[i].quantity);
        }
    }
    messages.expect(QStringLiteral("是否确认打印？"), Answer::Yes);
    click(f, QStringLiteral("Command20"));

    // The quantity column of the page, row by row (x 5586, rows 399 twips apart).
    const PageItems printed = printers.lastDocument().items();
    for (size_t i = 0; i < std::size(typed); ++i) {
        // Row 1 prints at y 2736 and each later row 399 lower, for example row 3 at 2736 + 798 =
        // 3534. When several texts share a cell, the last one wins.
        const double y = 2736 + 399 * double(i);
        QString atCell = QStringLiteral("<nothing>");
        for (const PageItem &item : printed) {
            if (const auto *t = std::get_if<PageText>(&item); t && t->x == 5586 && t->y == y)
                atCell = t->text;
        }
        EXPECT_EQ(atCell, typed[i].quantity) << "row " << i + 1;
    }
    // Names and quantities are stored as typed, in full width.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")), storedNames);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("sl")), storedQuantities);
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13")) << "the order was stored";
}

TEST_F(Scrwd1Test, DecliningOrAFailingPrinterSavesNothing)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text1"), QStringLiteral("轴承"));
    // Only row 1's name is filled; the row texts are kept to compare after the failures.
    const QStringList typed = rowTexts(f);

    messages.expect(QStringLiteral("是否确认打印？"), Answer::No);
    click(f, QStringLiteral("Command33"));
    // A declined print opens no document and moves the focus to Command2.
    EXPECT_TRUE(printers.documents().empty());
    EXPECT_EQ(focused(f), QStringLiteral("Command2"));

    // Each print button meets two printer faults, one set by failAt and one at the document's end.
    // Each is answered by the message saying the order was not saved.
    for (const char16_t *b : {u"Command20", u"Command33"}) {
        printers.failAt(30);
        messages.expect(QStringLiteral("是否确认打印？"), Answer::Yes);
        messages.expect(QStringLiteral("打印失败，任务单未保存：打印机出错（测试）。"));
        click(f, name(b));
        printers.failAtEnd();
        messages.expect(QStringLiteral("是否确认打印？"), Answer::Yes);
        messages.expect(QStringLiteral("打印失败，任务单未保存：打印机出错（测试）。"));
        click(f, name(b));
    }
    // No line was stored and the rows keep what was typed. With scrwb empty, the number offered is
    // 1.
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("1"));
}

} // namespace
} // namespace prdx::test
