/*
 * Tests for the delivery form opened as "jhgl": its opening state, the two searches, confirming
 * and cancelling delivery, and the refresh button. Each test seeds lines with addLine, opens the
 * form, drives controls by name, then checks the grid, the stored scrwb rows and the message
 * boxes. Any message box a click raises must be queued with messages.expect or expectAny before
 * the click, and allAnswered confirms that each queued answer was used. Dates are shown as
 * year/month/day without leading zeros and stored as ISO text, so 2024-03-01 appears as 2024/3/1.
 */
#include "tracking/delivery/Jhgl.h"
#include "support/FullDisk.h"
#include "tracking/LineWindowFixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

const QDate Today(2024, 3, 5);     // the fixture's clock
// Zero-based: the ninth caption in the list checked by the first test.
constexpr int DeliveredColumn = 8; // "实际交货期"

class JhglTest : public LineWindowFixture
{
protected:
    // Uses EXPECT rather than ASSERT, so a wrong form type is reported but the test still goes on
    // with the returned form.
    Form *openDelivery()
    {
        Form *w = open(u"jhgl"_s);
        EXPECT_TRUE(dynamic_cast<Jhgl *>(w));
        return w;
    }
    // Column 0 holds the order number (编号), so this gives the found lines in grid order.
    static QStringList numbers(Form *w) { return shownColumn(w, 0); }
    // n is 1 for the start of the delivery range and 2 for its end, as the range tests set them.
    static QDateEdit *picker(Form *w, int n) { return w->control<QDateEdit>(u"DTPicker%1"_s.arg(n)); }
    // sjjhq and zt of the line with this order number.
    QStringList stored(const QString &number)
    {
        // Column 1 of a scrwb row holds the order number and columns 11 and 12 are read back. No
        // match gives an empty list, so a comparison fails instead of indexing past the end.
        for (const QStringList &row : rows(u"scrwb"_s)) {
            if (row[1] == number)
                return {row[11], row[12]};
        }
        return {};
    }
};

TEST_F(JhglTest, OpensOnEveryLineWithBothDatesAndTheCurrentDateOnToday)
{
    // A line without sjjhq shows an empty cell in the delivered column, and the stored 2024-03-01
    // shows as 2024/3/1.
    addLine({{"bh", u"1"_s}, {"sjjhq", u"2024-03-01"_s}});
    addLine({{"bh", u"2"_s}});
    Form *w = openDelivery();
    EXPECT_EQ(w->windowTitle(), u"交货管理"_s);
    EXPECT_EQ(w->size(), QSize(794, 568)); // the inside, 11910 x 8520 twips
    EXPECT_EQ(captions(w), (QStringList{u"编号"_s, u"名称"_s, u"规格"_s, u"单位"_s, u"数量"_s, u"交货期"_s, u"操作人"_s,
                                        u"备注"_s, u"实际交货期"_s}));
    // The grid lists every line on opening, and the first line is current.
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(shownColumn(w, DeliveredColumn), (QStringList{u"2024/3/1"_s, u""_s}));
    EXPECT_EQ(currentRow(w), 0);
    EXPECT_EQ(picker(w, 1)->date(), Today);
    EXPECT_EQ(picker(w, 2)->date(), Today);
    // The current-date box starts on the fixture's day in the shown format.
    EXPECT_EQ(box(w, u"Text2"_s)->text(), u"2024/3/5"_s);
    EXPECT_EQ(focused(w), u"Text1"_s);
    for (const char *b : {"Text1", "Text3", "Text4"})
        EXPECT_TRUE(box(w, QString::fromLatin1(b))->text().isEmpty()) << b;
    expectCaptions(w, {{u"Label1", u"请输入生产任务单单号"},
                       {u"Label2", u"开始日期"},
                       {u"Label3", u"结束日期"},
                       {u"Label5", u"备注一"},
                       {u"Label6", u"规格"},
                       {u"Label4", u"当前日期"},
                       {u"Command2", u"查找(&F)"},
                       {u"Command9", u"查找未交货"},
                       {u"Command1", u"刷新(&R)"},
                       {u"Command4", u"确认交货(&Q)"},
                       {u"Command8", u"取消交货(&C)"},
                       {u"Command3", u"退出（&X)"}});
}

TEST_F(JhglTest, FindTakesTheNumberAndTheDeliveryRangeWithBothEnds)
{
    // Both pickers start on Today, so the first search keeps only lines whose jhq is 2024-03-05.
    // The lines dated 3/4 and 3/6 fall out, while 112 and 13, added without a jhq, are kept.
    addLine({{"bh", u"12"_s}, {"jhq", u"2024-03-04"_s}});
    addLine({{"bh", u"112"_s}});
    addLine({{"bh", u"13"_s}});
    addLine({{"bh", u"120"_s}, {"jhq", u"2024-03-06"_s}});
    Form *w = openDelivery();
    click(w, u"Command2"_s);
    EXPECT_EQ(numbers(w), (QStringList{u"112"_s, u"13"_s}));
    EXPECT_EQ(focused(w), u"Text1"_s);

    picker(w, 1)->setDate(Today.addDays(-1));
    picker(w, 2)->setDate(Today.addDays(1));
    // The number is trimmed and matched as part of the order number, so "12" finds 12, 112 and 120
    // but not 13 once the range is widened to 3/4..3/6, both ends included.
    type(w, u"Text1"_s, u" 12 "_s);
    type(w, u"Text4"_s, u"不在乎"_s); // the specification plays no part here
    click(w, u"Command2"_s);
    EXPECT_EQ(numbers(w), (QStringList{u"12"_s, u"112"_s, u"120"_s}));
    EXPECT_EQ(currentRow(w), 0);
    EXPECT_TRUE(messages.shown.empty());

    // A start after the end finds nothing.
    picker(w, 1)->setDate(Today.addDays(2));
    messages.expect(u"没有查询到记录，是否重新查询？"_s, Answer::No);
    click(w, u"Command2"_s);
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(JhglTest, TheUndeliveredSearchFindsTheExactStatusWordAndNoOther)
{
    addLine({{"bh", u"1"_s}, {"zt", u"未交货"_s}});
    addLine({{"bh", u"2"_s}, {"zt", u"已交货"_s}});
    addLine({{"bh", u"3"_s}, {"zt", u"已打印"_s}});
    addLine({{"bh", u"4"_s}, {"zt", u"未交货 "_s}});
    addLine({{"bh", u"5"_s}, {"zt", u"未交货"_s}, {"gg", u"M10"_s}});
    addLine({{"bh", u"6"_s}, {"zt", u"未交货"_s}, {"jhq", u"2024-03-06"_s}});
    Form *w = openDelivery();
    click(w, u"Command9"_s);
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"5"_s}));

    // Matches gg M10 regardless of case, unlike the other button, which ignores this box.
    type(w, u"Text4"_s, u"m10"_s);
    click(w, u"Command9"_s);
    EXPECT_EQ(numbers(w), QStringList{u"5"_s});
    type(w, u"Text4"_s, u""_s);
    type(w, u"Text3"_s, u"bz1"_s);
    type(w, u"Text1"_s, u"5"_s);
    click(w, u"Command9"_s);
    EXPECT_EQ(numbers(w), QStringList{u"5"_s});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JhglTest, NothingFoundAsksAgainAndShowsEveryLine)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}, {"zt", u"已交货"_s}});
    Form *w = openDelivery();
    const struct
    {
        const char *button;
        Answer answer;
    } cases[] = {
        {"Command2", Answer::No}, {"Command2", Answer::Yes}, {"Command9", Answer::No}, {"Command9", Answer::Yes}};
    for (const auto &c : cases) {
        // Names the button and answer in any failure, since all four cases share one body.
        SCOPED_TRACE(std::string(c.button) + (c.answer == Answer::Yes ? " Yes" : " No"));
        type(w, u"Text1"_s, u"9"_s);
        type(w, u"Text3"_s, u"bz"_s);
        type(w, u"Text4"_s, u"M"_s);
        messages.expect(u"没有查询到记录，是否重新查询？"_s, c.answer);
        click(w, QString::fromLatin1(c.button));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, u"交货管理"_s);
        EXPECT_EQ(messages.shown.back().buttons, Buttons::YesNo);
        EXPECT_EQ(messages.shown.back().icon, Icon::Question);
        EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
        // Only a Yes answer empties the number box; Text3 and Text4 keep their text either way,
        // and every line is shown in both cases.
        EXPECT_EQ(box(w, u"Text1"_s)->text(), c.answer == Answer::Yes ? u""_s : u"9"_s);
        EXPECT_EQ(box(w, u"Text3"_s)->text(), u"bz"_s);
        EXPECT_EQ(box(w, u"Text4"_s)->text(), u"M"_s);
        EXPECT_EQ(focused(w), u"Text1"_s);
        // Clearing makes back() in the next pass refer to that pass's own message.
        messages.shown.clear();
    }
}

TEST_F(JhglTest, ConfirmingStoresTheTypedDateAndDeliveredAndTheGridShowsItAtOnce)
{
    addLine({{"bh", u"1"_s}, {"zt", u"已打印"_s}});
    addLine({{"bh", u"2"_s}});
    Form *w = openDelivery();
    click(w, u"Command9"_s);
    ASSERT_EQ(numbers(w), QStringList{u"2"_s});

    // Typed in the shown form, it is stored in ISO form together with the 已交货 status.
    type(w, u"Text2"_s, u"2024/3/1"_s);
    click(w, u"Command4"_s);
    EXPECT_EQ(stored(u"2"_s), (QStringList{u"2024-03-01"_s, u"已交货"_s}));
    EXPECT_EQ(shownColumn(w, DeliveredColumn), QStringList{u"2024/3/1"_s}) << "stays until the next search";

    // Again, with the stored form and blanks around: the second date counts.
    type(w, u"Text2"_s, u" 2024-03-02 "_s);
    click(w, u"Command4"_s);
    EXPECT_EQ(stored(u"2"_s), (QStringList{u"2024-03-02"_s, u"已交货"_s}));

    // Any status becomes delivered, 已打印 too.
    click(w, u"Command1"_s);
    click(w, u"Command4"_s);
    EXPECT_EQ(stored(u"1"_s), (QStringList{u"2024-03-02"_s, u"已交货"_s}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JhglTest, CancellingMakesAPrintedLineUndeliveredWithoutADateForTheNextSearch)
{
    addLine({{"bh", u"1"_s}, {"zt", u"已打印"_s}, {"sjjhq", u"2024-03-01"_s}});
    addLine({{"bh", u"2"_s}, {"zt", u"已交货"_s}, {"sjjhq", u""_s}});
    Form *w = openDelivery();
    click(w, u"Command8"_s);
    EXPECT_EQ(stored(u"1"_s), (QStringList{u"<NULL>"_s, u"未交货"_s}));
    EXPECT_EQ(shownColumn(w, DeliveredColumn).first(), u""_s);
    grid(w)->chooseRow(1);
    click(w, u"Command8"_s);
    EXPECT_EQ(stored(u"2"_s), (QStringList{u"<NULL>"_s, u"未交货"_s})) << "no value, not an empty text";

    // Both cancelled lines now have the exact undelivered status, so the undelivered search finds
    // them.
    click(w, u"Command9"_s);
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JhglTest, ACurrentDateThatIsNoDateWritesNothing)
{
    addLine({{"bh", u"1"_s}});
    Form *w = openDelivery();
    const auto before = rows(u"scrwb"_s);
    // Covers text that is no date, a blank box, month 13, February 30 of the leap year 2024 (which
    // has only 29 days) and day-first order.
    for (const QString &typed : {u"abc"_s, u""_s, u"   "_s, u"2024/13/1"_s, u"2024/2/30"_s, u"3/1/2024"_s}) {
        SCOPED_TRACE(typed.toStdString());
        type(w, u"Text2"_s, typed);
        // Focus is moved away first so that the check below shows the form sending it back to
        // Text2.
        button(w, u"Command4"_s)->setFocus();
        // A one-button message, so no answer is given.
        messages.expect(u"当前日期不是有效的日期"_s);
        click(w, u"Command4"_s);
        EXPECT_EQ(messages.shown.back().title, u"交货管理"_s);
        EXPECT_EQ(focused(w), u"Text2"_s);
        EXPECT_EQ(box(w, u"Text2"_s)->text(), typed);
        EXPECT_EQ(rows(u"scrwb"_s), before);
    }
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(JhglTest, AWriteTheDatabaseRefusesIsToldAndChangesNothing)
{
    addLine({{"bh", u"1"_s}, {"zt", u"已打印"_s}});
    Form *w = openDelivery();
    // After this, updates to lines are refused until the trigger named refuse is dropped below.
    refuseLineUpdates();
    const auto before = rows(u"scrwb"_s);
    type(w, u"Text2"_s, u"2024/3/1"_s);
    for (const char *b : {"Command4", "Command8"}) {
        SCOPED_TRACE(b);
        messages.shown.clear();
        // Accepts whatever message comes; the text is then checked, along with there being exactly
        // one.
        messages.expectAny();
        click(w, QString::fromLatin1(b));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, u"保存失败：无法写入数据库文件 prdx.db：磁盘已满"_s);
        EXPECT_EQ(messages.shown[0].title, u"交货管理"_s);
        EXPECT_EQ(rows(u"scrwb"_s), before);
        // The grid must not show a date that was not stored, and Text2 keeps the typed text for a
        // retry.
        EXPECT_EQ(shownColumn(w, DeliveredColumn), QStringList{u""_s});
        EXPECT_EQ(box(w, u"Text2"_s)->text(), u"2024/3/1"_s);
    }
    // The refusal left nothing pending: once the database takes it, it is stored.
    ASSERT_TRUE(db().exec(u"drop trigger refuse"_s).ok());
    click(w, u"Command4"_s);
    EXPECT_EQ(stored(u"1"_s), (QStringList{u"2024-03-01"_s, u"已交货"_s}));
}

TEST_F(JhglTest, AFullDiskNamesTheDatabaseFileOnceAndChangesNothing)
{
    addLine({{"bh", u"1"_s}, {"zt", u"已打印"_s}});
    Form *w = openDelivery();
    const auto before = rows(u"scrwb"_s);
    type(w, u"Text2"_s, u"2024/3/1"_s);
    messages.expectAny();
    {
        // The disk is full only inside this block; it frees again when the block ends, before the
        // retry below.
        const FullDisk full(folder());
        click(w, u"Command4"_s);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"保存失败：无法写入数据库文件 prdx.db：磁盘已满"_s);
    EXPECT_EQ(rows(u"scrwb"_s), before);
    EXPECT_EQ(shownColumn(w, DeliveredColumn), QStringList{u""_s});

    click(w, u"Command4"_s);
    EXPECT_EQ(stored(u"1"_s), (QStringList{u"2024-03-01"_s, u"已交货"_s}));
}

TEST_F(JhglTest, WithAnEmptyTableTheButtonsChangeNothing)
{
    Form *w = openDelivery();
    // With no current line, confirming, cancelling and refreshing raise no message and write
    // nothing.
    for (const char *b : {"Command4", "Command8", "Command1"})
        click(w, QString::fromLatin1(b));
    EXPECT_TRUE(messages.shown.empty());
    // The searches find nothing, as in any table without a match.
    for (const char *b : {"Command2", "Command9"}) {
        // Each search still asks whether to search again, as it does in a table without a match.
        messages.expect(u"没有查询到记录，是否重新查询？"_s, Answer::No);
        click(w, QString::fromLatin1(b));
    }
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(rows(u"scrwb"_s).empty());
    EXPECT_EQ(grid(w)->model()->rowCount(), 0);
}

TEST_F(JhglTest, RefreshEmptiesTheNumberOnlyAndShowsEveryLine)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}, {"zt", u"已交货"_s}});
    Form *w = openDelivery();
    type(w, u"Text1"_s, u"1"_s);
    type(w, u"Text3"_s, u"bz"_s);
    type(w, u"Text4"_s, u"M"_s);
    type(w, u"Text2"_s, u"2024/3/1"_s);
    // Three days back, so the later check shows refresh leaves the pickers as set.
    picker(w, 1)->setDate(Today.addDays(-3));
    click(w, u"Command9"_s);
    ASSERT_EQ(numbers(w), QStringList{u"1"_s});
    click(w, u"Command1"_s);
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(box(w, u"Text1"_s)->text().isEmpty());
    EXPECT_EQ(focused(w), u"Text1"_s);
    EXPECT_EQ(box(w, u"Text3"_s)->text(), u"bz"_s);
    EXPECT_EQ(box(w, u"Text4"_s)->text(), u"M"_s);
    EXPECT_EQ(box(w, u"Text2"_s)->text(), u"2024/3/1"_s);
    EXPECT_EQ(picker(w, 1)->date(), Today.addDays(-3));
    EXPECT_EQ(picker(w, 2)->date(), Today);
}

} // namespace
} // namespace prdx::test
