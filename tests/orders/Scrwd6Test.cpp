/*
 * Drives the order form six window (scrwd6) through its buttons, boxes, tabs and pickers, and
 * checks what reaches the screen, the scrwb table and the printer. Each test seeds tables through
 * the AppFixture, opens the form and then reads boxes by their control names. OrderFormSixRows
 * maps every row to its box and button names, and fill and rowTexts use that map. Message boxes
 * must be announced through messages.expect before the click that opens them. Printing goes
 * through the recording printer, or through a notice-giving factory that is installed for one test
 * and restored at its end.
 */
#include "orders/common/WrappingButton.h"
#include "orders/form6/Form6Page.h"
#include "orders/form6/Form6Rows.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"
#include "support/OrderFormFixture.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace prdx::test {
namespace {

// The stored stamp Stamp begins with this same date; stored fdrq values and both dates of a newly
// opened form are compared against Today.
const QDate Today(2024, 3, 5);
const QString Stamp = QStringLiteral("20240305080409");
const QString SaveQuestion = QStringLiteral("是否确认加入？");
const QString PrintQuestion = QStringLiteral("是否确认打印？");

// Turns a char16_t literal into a QString, so loops can walk u"" literal lists of control names.
QString name(const char16_t *s)
{
    return QString::fromUtf16(s);
}

class Scrwd6Test : public AppFixture
{
protected:
    Form *openOrder() { return open(QStringLiteral("scrwd6")); }
    static QDateEdit *date(Form *f, const QString &n) { return f->control<QDateEdit>(n); }
    static QString text(Form *f, const QString &n) { return f->box(n)->text(); }
    // k counts from 1 as the form's rows do; row(1) is element 0 of the map.
    static const OrderRowNames &row(int k) { return OrderFormSixRows()[size_t(k - 1)]; }
    // The six text boxes of every row, row after row.
    static QStringList rowTexts(Form *f) { return RowBoxTexts(f, OrderFormSixRows()); }
    // Every box of row k, in the order name, spec, unit, quantity, operator, remark.
    static void fill(Form *f, int k, const QStringList &texts)
    {
        // Stops at the shorter list, so a short texts list leaves the later boxes of the row
        // untouched, while a {} entry types an empty string.
        const QStringList boxes = row(k).textBoxes();
        for (int i = 0; i < boxes.size() && i < texts.size(); ++i)
            type(f, boxes[i], texts[i]);
    }
    // Seeds one scrwb line with a stamp and the number bh; the exit test uses number 41 so the
    // next opening proposes 42.
    void storeLine(const QVariant &bh) { insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), bh}); }
    void answerSave(Form *f, Answer answer)
    {
        // The answer is registered before the click because the question box opens inside the
        // click.
        messages.expect(SaveQuestion, answer);
        click(f, QStringLiteral("Command32"));
    }
    static DataGrid *grid(Form *picker) { return picker->control<DataGrid>(QStringLiteral("DataGrid1")); }
};

TEST_F(Scrwd6Test, OpeningShowsTheOrderOnTheFirstTabWithTodayInBothDates)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("生产任务单六"));
    auto *tab = f->at<QTabWidget>(QStringLiteral("SSTab1"));
    ASSERT_EQ(tab->count(), 2);
    EXPECT_EQ(tab->tabText(0), QStringLiteral("生产任务单六"));
    EXPECT_EQ(tab->tabText(1), QStringLiteral("Tab 1"));
    EXPECT_EQ(tab->currentIndex(), 0);

    // Text32 shows the name from rygl, read-only; the tests that seed 张三 first later find it in
    // every stored line's column 10.
    EXPECT_EQ(text(f, QStringLiteral("Text32")), QStringLiteral("张三"));
    EXPECT_TRUE(f->box(QStringLiteral("Text32"))->isReadOnly());
    EXPECT_FALSE(f->box(QStringLiteral("Text46"))->isReadOnly());
    EXPECT_FALSE(f->box(QStringLiteral("Text39"))->isVisible());
    EXPECT_FALSE(f->box(QStringLiteral("Text63"))->isVisible());
    EXPECT_EQ(date(f, QStringLiteral("DTPicker1"))->date(), Today);
    EXPECT_EQ(date(f, QStringLiteral("DTPicker11"))->date(), Today);
    EXPECT_FALSE(f->control<QDateEdit>(QStringLiteral("DTPicker2"))) << "the rows have no dates";
    // All sixty row boxes start empty.
    EXPECT_EQ(rowTexts(f), QStringList(60, QString()));
    EXPECT_EQ(f->label(QStringLiteral("Label4"))->text(), QStringLiteral("交货期："));
    EXPECT_EQ(f->label(QStringLiteral("Label17"))->text(), QStringLiteral("10"));
    EXPECT_EQ(f->button(QStringLiteral("Command20"))->text(), QStringLiteral("打印(&P)"));
    EXPECT_EQ(f->button(QStringLiteral("Command32"))->text(), QStringLiteral("记录不打印"));
    EXPECT_EQ(f->button(QStringLiteral("Command21"))->text(), QStringLiteral("退出(&X)"));
    EXPECT_EQ(f->button(QStringLiteral("Command41"))->text(), QStringLiteral("同上"));
    EXPECT_FALSE(f->button(QStringLiteral("Command33"))->geometry().isEmpty());
    // Row 1 has no copy buttons; its remark box takes their place.
    EXPECT_EQ(f->box(QStringLiteral("Text6"))->x(), f->button(QStringLiteral("Command33"))->x());
    EXPECT_EQ(f->box(QStringLiteral("Text6"))->geometry().right(),
              f->box(QStringLiteral("Text13"))->geometry().right());

    // "名称同上" stands whole inside its small button.
    for (const OrderRowNames &r : OrderFormSixRows()) {
        // Row 1 has an empty copyButton and is skipped, since it has no row above it to copy from.
        if (r.copyButton.isEmpty())
            continue;
        auto *copy = qobject_cast<WrappingButton *>(f->button(r.copyButton));
        ASSERT_TRUE(copy) << r.copyButton.toStdString();
        EXPECT_EQ(copy->text(), QStringLiteral("名称同上"));
        const QString shown = copy->shownCaption();
        // Measures the caption the button actually shows inside its caption rect and requires that
        // box to fit within the button's own rect.
        const QRect used = QFontMetrics(copy->font()).boundingRect(copy->captionRect(), Qt::AlignCenter, shown);
        EXPECT_TRUE(copy->rect().contains(used)) << shown.toStdString();
    }
}

// The issue date follows every activation; the delivery date is the user's
// through pickers and saves, and is stored in every line.
TEST_F(Scrwd6Test, TheIssueDateIsTodayAfterEveryPickerTheDeliveryDateIsKeptAndStored)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    QDateEdit *issue = date(f, QStringLiteral("DTPicker11"));
    QDateEdit *delivery = date(f, QStringLiteral("DTPicker1"));
    issue->setDate(QDate(2020, 1, 1));
    delivery->setDate(QDate(2024, 4, 30));

    // A picker confirmed, a picker closed by its close box.
    click(f, QStringLiteral("Command23"));
    // Command23 is row 2's operator button and opens the xzczr picker.
    Form *picker = Forms::instance().get(QStringLiteral("xzczr"));
    ASSERT_TRUE(picker);
    // The issue date is reset only once the form is active again, so it still holds 2020-1-1 while
    // the picker is open.
    EXPECT_EQ(issue->date(), QDate(2020, 1, 1)) << "not while the picker stands over the window";
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(issue->date(), Today);
    issue->setDate(QDate(2020, 1, 1));
    // Command4 opens the product picker pmggxz; closing that picker through close() must reset the
    // issue date as well.
    click(f, QStringLiteral("Command4"));
    Forms::instance().get(QStringLiteral("pmggxz"))->close();
    processEvents();
    EXPECT_EQ(issue->date(), Today);
    EXPECT_EQ(delivery->date(), QDate(2024, 4, 30));

    // A message box closing is no activation.
    issue->setDate(QDate(2020, 1, 1));
    fill(f, 1, {QStringLiteral("轴承"), {}, {}, QStringLiteral("5")});
    fill(f, 2, {QStringLiteral("螺母"), {}, {}, QStringLiteral("2")});
    answerSave(f, Answer::Yes);
    // The save question closing does not count as an activation, so the date set just before it
    // survives.
    EXPECT_EQ(issue->date(), QDate(2020, 1, 1));
    EXPECT_EQ(delivery->date(), QDate(2024, 4, 30)) << "a save keeps the delivery date for the next order";

    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 2u);
    for (const QStringList &line : stored) {
        // Column 2 holds the day of the save even though the issue date box shows 2020-1-1.
        EXPECT_EQ(line[2], QStringLiteral("2024-03-05")) << "fdrq: the day of the save, not the issue date";
        EXPECT_EQ(line[7], QStringLiteral("2024-04-30")) << "jhq: the header's delivery date";
    }
}

TEST_F(Scrwd6Test, NameAndOperatorCopiesTakeOneBoxOfTheRowAboveAndKeepTheFocus)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    fill(f, 1,
         {QStringLiteral(" 轴承 6204 "), QStringLiteral("规格一"), QStringLiteral("套"), QStringLiteral("5"),
          QStringLiteral("张三"), QStringLiteral("备注一")});
    fill(f, 2,
         {QStringLiteral("旧名"), QStringLiteral("规格二"), QStringLiteral("个"), QStringLiteral("4"),
          QStringLiteral("旧人"), QStringLiteral("备注二")});

    // Command1 is the name copy of row 2: it copies Text1 into Text8 and touches no other box.
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(focused(f), QStringLiteral("Command1"));
    // mid(6, 6) is row 2; only its name changed, and the leading and trailing blanks of row 1's
    // name came along.
    EXPECT_EQ(rowTexts(f).mid(6, 6),
              (QStringList{QStringLiteral(" 轴承 6204 "), QStringLiteral("规格二"), QStringLiteral("个"),
                           QStringLiteral("4"), QStringLiteral("旧人"), QStringLiteral("备注二")}))
        << "the whole name, blanks included, and nothing else";
    // mid(12) covers rows 3 to 10, which stay empty after a copy into row 2.
    EXPECT_EQ(rowTexts(f).mid(12).join(QString()), QString()) << "nothing cascades";

    // "同上" of rows 2, 3, 4 in turn carries row 1's operator down.
    for (const char16_t *b : {u"Command33", u"Command34", u"Command35"}) {
        click(f, name(b));
        EXPECT_EQ(focused(f), name(b));
    }
    for (const char16_t *box : {u"Text12", u"Text19", u"Text26"})
        EXPECT_EQ(text(f, name(box)), QStringLiteral("张三"));
    // Text33, row 5's operator, stays empty because no copy was clicked for it.
    EXPECT_EQ(text(f, QStringLiteral("Text33")), QString());
    EXPECT_EQ(text(f, QStringLiteral("Text22")), QString()) << "an operator copy leaves the name alone";

    // An empty box above empties the box below.
    type(f, QStringLiteral("Text1"), QString());
    // Text1 now holds an empty string, and the copy passes that empty value into Text8.
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(text(f, QStringLiteral("Text8")), QString());
    type(f, QStringLiteral("Text40"), QStringLiteral("会被清空"));
    // Command37 copies row 5's empty operator Text33 into row 6's Text40, wiping the text typed
    // there.
    click(f, QStringLiteral("Command37"));
    EXPECT_EQ(text(f, QStringLiteral("Text40")), QString());
}

TEST_F(Scrwd6Test, TheRealOperatorPickerFillsTheRowAndMovesTheFocusByItsRoute)
{
    for (const char16_t *person : {u"张三", u"李四", u"王五"})
        insert(QStringLiteral("rygl"), {name(person)});
    Form *f = openOrder();
    ASSERT_TRUE(f);

    // Row 1: the name arrives, the focus stays on the button.
    click(f, QStringLiteral("Command22"));
    Form *picker = Forms::instance().get(QStringLiteral("xzczr"));
    ASSERT_TRUE(picker);
    // The picker's Label1 names its caller: 6 plus the row, with row 10 written as A (61 here, 6A
    // later).
    EXPECT_EQ(picker->label(QStringLiteral("Label1"))->text(), QStringLiteral("61"));
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(text(f, QStringLiteral("Text5")), QStringLiteral("张三"));
    EXPECT_EQ(focused(f), QStringLiteral("Command22"));

    // Row 2: 李四 chosen; the focus goes to the remark box.
    click(f, QStringLiteral("Command23"));
    ASSERT_EQ(Forms::instance().get(QStringLiteral("xzczr")), picker) << "rows 1 to 3 only hide the picker";
    // chooseRow(1) picks the second rygl name in the order inserted, 李四.
    grid(picker)->chooseRow(1);
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(text(f, QStringLiteral("Text12")), QStringLiteral("李四"));
    // For row 2 the focus moves to its remark box Text13, whereas row 1 kept it on the button.
    EXPECT_EQ(focused(f), QStringLiteral("Text13"));

    // Row 3 opens on the name chosen last.
    click(f, QStringLiteral("Command24"));
    // Because rows 1 to 3 only hide the picker, it opens again with 李四, the name chosen last,
    // already in its box.
    EXPECT_EQ(picker->box(QStringLiteral("Text1"))->text(), QStringLiteral("李四"));
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(text(f, QStringLiteral("Text19")), QStringLiteral("李四"));

    // Row 4 closes the picker: row 5 opens it afresh on the list's first name.
    click(f, QStringLiteral("Command25"));
    // Row 4's picker is fetched by name each time, because after this choice it is closed rather
    // than hidden.
    grid(Forms::instance().get(QStringLiteral("xzczr")))->chooseRow(2);
    click(Forms::instance().get(QStringLiteral("xzczr")), QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(text(f, QStringLiteral("Text26")), QStringLiteral("王五"));
    EXPECT_EQ(focused(f), QStringLiteral("Text27"));
    // After row 4 the picker is no longer registered, so row 5's click creates a new one.
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("xzczr")));
    click(f, QStringLiteral("Command26"));
    picker = Forms::instance().get(QStringLiteral("xzczr"));
    ASSERT_TRUE(picker);
    // A new picker starts from the list's first name, not from 王五 chosen last.
    EXPECT_EQ(picker->box(QStringLiteral("Text1"))->text(), QStringLiteral("张三"));
    picker->close();
    processEvents();

    // Row 10: a name typed into the picker arrives as typed.
    click(f, QStringLiteral("Command31"));
    picker = Forms::instance().get(QStringLiteral("xzczr"));
    EXPECT_EQ(picker->label(QStringLiteral("Label1"))->text(), QStringLiteral("6A"));
    // Text typed into the picker's Text1 box overrides the choice in the grid.
    type(picker, QStringLiteral("Text1"), QStringLiteral("临时工"));
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(text(f, QStringLiteral("Text68")), QStringLiteral("临时工"));
    // Row 10's operator box is Text68 and its remark Text69.
    EXPECT_EQ(focused(f), QStringLiteral("Text69"));
    EXPECT_EQ(text(f, QStringLiteral("Text33")), QString()) << "the closed picker wrote nothing into row 5";
}

TEST_F(Scrwd6Test, TheProductPickerFillsItsRowAndPutsTheFocusOnTheQuantity)
{
    // One product row; its fields include name 轴承, spec 6204, unit 套 and remark 防锈.
    insert(QStringLiteral("pmgg"),
           {QStringLiteral("1"), QStringLiteral("H1"), QStringLiteral("轴承"), QStringLiteral("6204"),
            QStringLiteral("套"), QStringLiteral("5"), QStringLiteral("防锈")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // Rows 1, 3, 9 and 10 cover the first row, row 3's irregular box names, and the last two
    // product tags.
    for (int k : {1, 3, 9, 10}) {
        const OrderRowNames &r = row(k);
        SCOPED_TRACE(r.productTag.toStdString());
        // Quantity and operator are typed before the picker opens, to show that choosing a product
        // keeps them.
        type(f, r.quantity, QStringLiteral("7"));
        type(f, r.operatorName, QStringLiteral("赵六"));
        click(f, r.productButton);
        Form *picker = Forms::instance().get(QStringLiteral("pmggxz"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->label(QStringLiteral("Label1"))->text(),
                  QStringLiteral("生产任务单6") + (k == 10 ? QStringLiteral("A") : QString::number(k)));
        // The spec typed into the picker's Text7 replaces the product's own spec 6204 in the row.
        type(picker, QStringLiteral("Text7"), QStringLiteral("6204-2RS"));
        click(picker, QStringLiteral("Command1"));
        processEvents();
        EXPECT_EQ(QStringList({text(f, r.name), text(f, r.spec), text(f, r.unit), text(f, r.quantity),
                               text(f, r.operatorName), text(f, r.remark)}),
                  (QStringList{QStringLiteral("轴承"), QStringLiteral("6204-2RS"), QStringLiteral("套"),
                               QStringLiteral("7"), QStringLiteral("赵六"), QStringLiteral("防锈")}));
        EXPECT_EQ(focused(f), r.quantity);
        QStringList rest = rowTexts(f);
        // Leaves out row k's six strings; every other row must stay empty.
        rest.remove((k - 1) * 6, 6);
        EXPECT_EQ(rest.join(QString()), QString());
        // Empties the row again so the next row's check of the other rows starts from sixty empty
        // boxes.
        for (const QString &b : r.textBoxes())
            f->box(b)->clear();
    }
    // Row 3's unit box is Text11, out of the sequence of its other boxes; this pins the mapping
    // that the loop relied on.
    EXPECT_EQ(row(3).textBoxes(),
              (QStringList{QStringLiteral("Text15"), QStringLiteral("Text16"), QStringLiteral("Text11"),
                           QStringLiteral("Text17"), QStringLiteral("Text19"), QStringLiteral("Text20")}));
}

// A row without a quantity is skipped, not the end of the order: the filled
// row under it is stored too.
TEST_F(Scrwd6Test, SaveStoresEveryRowWithAQuantityUnderOneStampAndEmptiesTheRows)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // A leading zero in the number: it is stored as typed, and the next number shown is 13.
    type(f, QStringLiteral("Text25"), QStringLiteral("0012"));
    date(f, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 4, 30));
    fill(f, 1,
         {QStringLiteral("轴承"), QStringLiteral("6204"), QStringLiteral("套"), QStringLiteral("5件"),
          QStringLiteral("李四"), QStringLiteral(" 急 ")});
    fill(f, 2, {QStringLiteral("螺母"), {}, {}, QStringLiteral("2")});
    // Quantities -1 and 0.5 are stored; an empty one (row 4) and 0.0 (row 6) are skipped, so four
    // of the six rows get stored.
    fill(f, 3, {QStringLiteral("垫圈"), {}, {}, QStringLiteral("-1")});
    fill(f, 4, {QStringLiteral("不存"), QStringLiteral("规格四"), {}, QString()});
    fill(f, 5, {QStringLiteral("弹簧"), {}, {}, QStringLiteral("0.5")});
    fill(f, 6, {QStringLiteral("不存"), {}, {}, QStringLiteral("0.0")});

    answerSave(f, Answer::Yes);
    const ScriptedMessages::Shown &asked = messages.shown.back();
    EXPECT_EQ(asked.title, QStringLiteral("生产任务单加入"));
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.icon, Icon::Question);
    // defaultButton 0 checks which button of the question starts as the default.
    EXPECT_EQ(asked.defaultButton, 0);

    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 4u);
    QStringList names;
    for (const QStringList &line : stored) {
        names.append(line[3]);
        // All four lines share one stamp, the number as typed, the header's delivery date and the
        // issuer from Text32.
        EXPECT_EQ(line[0], Stamp);
        EXPECT_EQ(line[1], QStringLiteral("0012"));
        EXPECT_EQ(line[7], QStringLiteral("2024-04-30"));
        EXPECT_EQ(line[10], QStringLiteral("张三"));
        // Every scrwb line has 33 columns.
        EXPECT_EQ(line.size(), 33);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("轴承"), QStringLiteral("螺母"), QStringLiteral("垫圈"),
                                  QStringLiteral("弹簧")}));
    // Compares the first 15 columns plus the last column of the first line, which hold what the
    // form wrote there.
    QStringList first = stored[0].mid(0, 15);
    first.append(stored[0].last());
    // The remark keeps its blanks (" 急 "), and the quantity 5件 is stored with its unit character.
    EXPECT_EQ(first, (QStringList{Stamp, QStringLiteral("0012"), QStringLiteral("2024-03-05"), QStringLiteral("轴承"),
                                  QStringLiteral("6204"), QStringLiteral("套"), QStringLiteral("5件"),
                                  QStringLiteral("2024-04-30"), QStringLiteral("李四"), QStringLiteral(" 急 "),
                                  QStringLiteral("张三"), QStringLiteral("<NULL>"), QStringLiteral("未交货"),
                                  QStringLiteral("bz1"), QStringLiteral("bz2"), QStringLiteral("bz20")}));

    // The stamp of the save appears in Text63, which stays hidden.
    EXPECT_EQ(text(f, QStringLiteral("Text63")), Stamp);
    EXPECT_EQ(rowTexts(f), QStringList(60, QString())) << "the rows not stored are emptied too";
    // 0012 plus one becomes 13, with the leading zeros dropped.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13"));
    EXPECT_EQ(focused(f), QStringLiteral("Command32")) << "the save moves no focus";

    // Right after a save: the emptied row 1 is one line under the next number.
    answerSave(f, Answer::Yes);
    // The second save, made at once, stores row 1 even though it is empty, as one line under
    // number 13, and the number then moves on to 14.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")).last(), QStringLiteral("13"));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")).last(), QString());
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("14"));
}

TEST_F(Scrwd6Test, NoToTheSaveQuestionStoresNothingAndFocusesRowOnesProductButton)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    fill(f, 1, {QStringLiteral("轴承"), {}, {}, QStringLiteral("5")});
    const QStringList typed = rowTexts(f);
    // Answering No leaves the boxes, the number 1 proposed for an empty table, and the still-empty
    // Text63 exactly as they were.
    answerSave(f, Answer::No);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("1"));
    EXPECT_EQ(text(f, QStringLiteral("Text63")), QString());
    // After No the focus goes to Command2, row 1's product button.
    EXPECT_EQ(focused(f), QStringLiteral("Command2"));
}

TEST_F(Scrwd6Test, PrintAsksOncePrintsThePageAsOneDocumentThenStoresTheLines)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text25"), QStringLiteral("0012"));
    type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
    date(f, QStringLiteral("DTPicker11"))->setDate(QDate(2024, 3, 1));
    date(f, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 4, 30));
    fill(f, 1,
         {QStringLiteral("轴承"), QStringLiteral("6204"), QStringLiteral("套"), QStringLiteral("5件"),
          QStringLiteral("李四"), QStringLiteral("急")});
    // Row 2 has no quantity: it is printed with its name, but only rows 1 and 3 are stored.
    fill(f, 2, {QStringLiteral("螺母"), {}, {}, QString()});
    fill(f, 3, {QStringLiteral("垫圈"), {}, {}, QStringLiteral("3")});

    // The expected page uses the edited heading, the number before the save and both header dates
    // as they stood.
    OrderFormSixPage expected{QStringLiteral("改过的抬头"), QStringLiteral("0012"), QDate(2024, 3, 1),
                              QDate(2024, 4, 30),           QStringLiteral("张三"), {}};
    expected.rows.resize(10);
    expected.rows[0] = {
        QStringLiteral("轴承"), QStringLiteral("6204"), QStringLiteral("套"), QStringLiteral("5件"), QDate(),
        QStringLiteral("李四"), QStringLiteral("急")};
    expected.rows[1].name = QStringLiteral("螺母");
    expected.rows[2].name = QStringLiteral("垫圈");
    expected.rows[2].quantity = QStringLiteral("3");

    // Only the print question is registered, so any further message box during the click would be
    // unexpected.
    messages.expect(PrintQuestion, Answer::Yes); // and no other message
    click(f, QStringLiteral("Command20"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("生产任务单打印"));
    EXPECT_EQ(messages.shown[0].icon, Icon::Question);
    EXPECT_EQ(messages.shown[0].defaultButton, 0);

    ASSERT_EQ(printers.documents().size(), 1u);
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count(PrinterOp::DrawLine), 20);
    PageItems printed;
    // The printer does not record empty texts, so the expected items keep every rule and only the
    // non-empty texts.
    for (const PageItem &item : OrderFormSixPageItems(expected)) {
        const auto *t = std::get_if<PageText>(&item);
        if (!t || !t->text.isEmpty())
            printed.push_back(item);
    }
    EXPECT_EQ(doc.items(), printed) << "the boxes as they stood, the number before the save";

    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("轴承"), QStringLiteral("垫圈")}));
    // Both stored lines carry 0012, the number as it stood before the save.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")),
              (QStringList{QStringLiteral("0012"), QStringLiteral("0012")}));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("jhq")).first(), QStringLiteral("2024-04-30"));
    EXPECT_EQ(rowTexts(f), QStringList(60, QString()));
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13"));
    // The save empties the rows and moves the number on, but the heading keeps its edited text.
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("改过的抬头"));
    EXPECT_EQ(text(f, QStringLiteral("Text63")), Stamp);
}

TEST_F(Scrwd6Test, NoOrAFailingPrinterStoresNothingAndKeepsTheBoxes)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    fill(f, 1, {QStringLiteral("轴承"), {}, {}, QStringLiteral("5")});
    const QStringList typed = rowTexts(f);

    messages.expect(PrintQuestion, Answer::No);
    click(f, QStringLiteral("Command20"));
    EXPECT_TRUE(printers.documents().empty());
    // After No nothing is printed and the focus goes to Command2, as after No to the save
    // question.
    EXPECT_EQ(focused(f), QStringLiteral("Command2"));

    // The printer fails at call 1, at call 40, and at the end of the document (-1); each run must
    // show the failure message and store nothing.
    for (int failAt : {1, 40, -1}) {
        SCOPED_TRACE(failAt);
        if (failAt < 0)
            printers.failAtEnd();
        else
            printers.failAt(failAt);
        messages.expect(PrintQuestion, Answer::Yes);
        messages.expect(QStringLiteral("打印失败，任务单未保存：打印机出错（测试）。"));
        click(f, QStringLiteral("Command20"));
        // The failed document is never ended.
        EXPECT_FALSE(printers.lastDocument().ended);
    }
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(rowTexts(f), typed);
    // The number stays 1 and Text63 stays empty, as no save took place.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("1"));
    EXPECT_EQ(text(f, QStringLiteral("Text63")), QString());
}

// Where a printer without a default printer put the document.
const QString PdfNotice = QStringLiteral("没有找到默认打印机，打印内容已保存为 PDF 文件：\n/tmp/打印.pdf");

// The paper copy exists whether or not the order was stored: where the PDF
// went is told after the save, after a failed one too.
TEST_F(Scrwd6Test, WhereThePdfWentIsToldAfterTheSaveAlsoAfterAFailedOne)
{
    // The factory gives its notice in place of a printer; services() points at this local object
    // until the last line puts the recording printers back.
    NoticePrinterFactory pdf(PdfNotice);
    services().printers = &pdf;
    Form *f = openOrder();
    ASSERT_TRUE(f);
    fill(f, 1, {QStringLiteral("坏"), {}, {}, QStringLiteral("5")});
    // The trigger aborts any insert of a line named 坏, so the print succeeds and the save fails.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before insert on scrwb when new.mc = '坏' "
                                         "begin select raise(abort, '磁盘已满'); end"))
                    .ok());
    messages.expect(PrintQuestion, Answer::Yes);
    // The save failure is reported before the PDF notice, and row 1 keeps its text.
    messages.expect(QStringLiteral("任务单已打印，但未保存：无法写入数据库文件 prdx.db：磁盘已满"));
    messages.expect(PdfNotice);
    click(f, QStringLiteral("Command20"));
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(text(f, QStringLiteral("Text1")), QStringLiteral("坏"));

    ASSERT_TRUE(db().exec(QStringLiteral("drop trigger refuse")).ok());
    messages.expect(PrintQuestion, Answer::Yes);
    // Without the trigger the save succeeds, and the only message after the question is the PDF
    // notice, titled 打印.
    messages.expect(PdfNotice);
    click(f, QStringLiteral("Command20"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("打印"));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")), QStringList{QStringLiteral("坏")});
    services().printers = &printers;
}

TEST_F(Scrwd6Test, TabOneHidesTheOrderAndTheFirstTabShowsItAsTyped)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    fill(f, 1,
         {QStringLiteral("轴承"), QStringLiteral("6204"), QStringLiteral("套"), QStringLiteral("5"),
          QStringLiteral("李四"), QStringLiteral("急")});
    fill(f, 10, {QStringLiteral("末行")});
    const QStringList typed = rowTexts(f);
    auto *tab = f->at<QTabWidget>(QStringLiteral("SSTab1"));
    QTabBar *bar = tab->tabBar();

    const QStringList controls = {
        QStringLiteral("Text1"),      QStringLiteral("Text64"),    QStringLiteral("Text25"),
        QStringLiteral("Text46"),     QStringLiteral("Text32"),    QStringLiteral("DTPicker1"),
        QStringLiteral("DTPicker11"), QStringLiteral("Command20"), QStringLiteral("Command32"),
        QStringLiteral("Command21"),  QStringLiteral("Command41"), QStringLiteral("Label19")};
    // The tab is switched with a real mouse click on the tab bar, not by setting the current
    // index.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    processEvents();
    EXPECT_EQ(tab->currentIndex(), 1);
    // Every Text, Command, DTPicker and Label widget of the form must be hidden while tab 1 is
    // shown.
    for (QWidget *w : f->findChildren<QWidget *>()) {
        if (w->objectName().startsWith(u"Text") || w->objectName().startsWith(u"Command") ||
            w->objectName().startsWith(u"DTPicker") || w->objectName().startsWith(u"Label")) {
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        }
    }

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    processEvents();
    for (const QString &c : controls)
        EXPECT_TRUE(f->control<QWidget>(c)->isVisible()) << c.toStdString();
    // Switching back restores the listed controls, and the texts typed before are unchanged.
    EXPECT_EQ(rowTexts(f), typed);
}

TEST_F(Scrwd6Test, ExitSavesNothingAndTheNextOpeningReadsEverythingAfresh)
{
    storeLine(QStringLiteral("41"));
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    // Both ways out, Command21 and the window's close box, must unregister the form and store
    // nothing beyond the seeded line.
    for (bool closeBox : {false, true}) {
        Form *f = openOrder();
        ASSERT_TRUE(f);
        type(f, QStringLiteral("Text25"), QStringLiteral("50"));
        fill(f, 1, {QStringLiteral("轴承"), {}, {}, QStringLiteral("5")});
        if (closeBox)
            f->close();
        else
            click(f, QStringLiteral("Command21"));
        processEvents();
        EXPECT_FALSE(Forms::instance().get(QStringLiteral("scrwd6")));
        EXPECT_EQ(rows(QStringLiteral("scrwb")).size(), 1u);
    }
    // Renames the issuer in rygl after the exits, so the next opening must read it again rather
    // than keep 张三.
    ASSERT_TRUE(db().exec(QStringLiteral("update rygl set xm = '张三丰'")).ok());
    Form *f = openOrder();
    // The next number is the stored number 41 plus one; the 50 typed before the exit is not kept.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("42"));
    EXPECT_EQ(text(f, QStringLiteral("Text32")), QStringLiteral("张三丰"));
    EXPECT_EQ(rowTexts(f), QStringList(60, QString()));
}

TEST_F(Scrwd6Test, TheMainWindowsOrderFormSixButtonOpensIt)
{
    // The main window zbd is opened modeless, and its Command26 is the button for order form six.
    Form *main = Forms::instance().showModeless(QStringLiteral("zbd"));
    ASSERT_TRUE(main);
    QPushButton *button = main->button(QStringLiteral("Command26"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("任务单(六)"));
    button->click();
    processEvents();
    Form *f = Forms::instance().get(QStringLiteral("scrwd6"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("生产任务单六"));
    EXPECT_TRUE(f->isVisible());
}

} // namespace
} // namespace prdx::test
