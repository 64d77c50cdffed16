/*
 * Tests the Scrwdxg correction window over the scrwb table through LineWindowFixture. Each test
 * seeds lines, opens the window by name, picks grid rows, clicks the five command buttons and
 * types into the ten boxes. It then compares the stored rows, the grid, the boxes and the message
 * boxes. Expected message boxes are queued with messages.expect or expectAny before the click that
 * raises them. A window is unloaded and events are processed before it is opened again.
 */
#include "tracking/delivery/Scrwdxg.h"
#include "tracking/LineWindowFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// The ten boxes in the order of the fields they show: bh mc gg dw sl jhq czr bz bz2 bz3.
const QStringList Boxes = {u"Text1"_s, u"Text2"_s, u"Text3"_s, u"Text4"_s, u"Text5"_s,
                           u"Text6"_s, u"Text7"_s, u"Text8"_s, u"Text9"_s, u"Text10"_s};

class ScrwdxgTest : public LineWindowFixture
{
protected:
    // Opens the window under the name "scrwdxg" and fails the test, without stopping it, if the
    // form is not a Scrwdxg.
    Form *openCorrection()
    {
        Form *w = open(u"scrwdxg"_s);
        EXPECT_TRUE(dynamic_cast<Scrwdxg *>(w));
        return w;
    }
    // Five lines numbered 1 to 5, each with its own quantity.
    void addFiveLines()
    {
        // Numbers 1..5 go into bh, and quantities 10..50 go into sl, so row i shows bh i+1 and sl
        // (i+1)*10.
        for (int n = 1; n <= 5; ++n)
            addLine({{"bh", QString::number(n)}, {"sl", QString::number(n * 10)}});
    }
    // Returns the texts of the ten boxes in field order, so index 0 is bh, index 4 is sl and index
    // 5 is jhq.
    static QStringList shown(Form *w)
    {
        QStringList out;
        for (const QString &b : Boxes)
            out.append(box(w, b)->text());
        return out;
    }
    // The boxes must open and close together, so any count other than 0 or 10 is reported as a
    // failure. Only all ten enabled counts as editing.
    static bool editing(Form *w)
    {
        int enabled = 0;
        for (const QString &b : Boxes)
            enabled += box(w, b)->isEnabled() ? 1 : 0;
        EXPECT_TRUE(enabled == 0 || enabled == 10) << enabled << " boxes enabled";
        return enabled == 10;
    }
    QStringList numbers() { return column(u"scrwb"_s, u"bh"_s); }
    QStringList quantities() { return column(u"scrwb"_s, u"sl"_s); }
};

// The second line gives only bh, yet the expected box texts below include values for name, spec
// and other fields; these come from what addLine stores when a field is not given.
TEST_F(ScrwdxgTest, OpensOnTheFirstLineInDisabledBoxesWithEveryLineInTheGrid)
{
    addLine({{"bh", u"7"_s}, {"bz2", u"红"_s}, {"bz3", u"备注一"_s}, {"jhq", u"2024-03-20"_s}});
    addLine({{"bh", u"8"_s}});
    Form *w = openCorrection();
    EXPECT_EQ(w->windowTitle(), u"生产任务单修改"_s);
    // 12600 x 7305 twips at 15 twips per pixel gives 840 x 487.
    EXPECT_EQ(w->size(), QSize(840, 487)); // the inside, 12600 x 7305 twips
    EXPECT_EQ(captions(w), (QStringList{u"系统编号"_s, u"编号"_s, u"名称"_s, u"规格"_s, u"单位"_s, u"数量"_s,
                                        u"交货期"_s, u"操作人"_s, u"备注"_s}));
    // Grid column 1 holds bh, so the grid lists both lines in insertion order.
    EXPECT_EQ(shownColumn(w, 1), (QStringList{u"7"_s, u"8"_s}));
    EXPECT_EQ(currentRow(w), 0);
    // The stored jhq "2024-03-20" is shown as "2024/3/20", without zero padding.
    EXPECT_EQ(shown(w), (QStringList{u"7"_s, u"齿轮"_s, u"M8"_s, u"个"_s, u"1"_s, u"2024/3/20"_s, u"张三"_s, u"加急"_s,
                                     u"红"_s, u"备注一"_s}));
    EXPECT_FALSE(editing(w));
    for (const char *b : {"Command1", "Command2", "Command3", "Command4", "Command5"})
        EXPECT_TRUE(button(w, QString::fromLatin1(b))->isEnabled()) << b;

    expectCaptions(w, {{u"Label1", u"编号"},
                       {u"Label2", u"名称"},
                       {u"Label3", u"规格"},
                       {u"Label9", u"颜色"},
                       {u"Label4", u"单位"},
                       {u"Label5", u"数量"},
                       {u"Label6", u"交货期"},
                       {u"Label7", u"操作人"},
                       {u"Label8", u"备注"},
                       {u"Label10", u"备注一"},
                       {u"Command1", u"修改(&M)"},
                       {u"Command4", u"保存(&S)"},
                       {u"Command3", u"取消(&C)"},
                       {u"Command2", u"删除(&D)"},
                       {u"Command5", u"退出(&X)"}});

    // Choosing a row shows it; 修改 opens the boxes and leaves the buttons alone.
    grid(w)->chooseRow(1);
    // Choosing row 1 while viewing loads bh 8 into the boxes without opening them.
    EXPECT_EQ(shown(w).first(), u"8"_s);
    click(w, u"Command1"_s);
    EXPECT_TRUE(editing(w));
    for (const char *b : {"Command1", "Command2", "Command3", "Command4", "Command5"})
        EXPECT_TRUE(button(w, QString::fromLatin1(b))->isEnabled()) << b;

    // Choosing another row while editing shows its stored values in the open
    // boxes: what was typed for the other line is gone, and nothing is stored.
    const auto before = rows(u"scrwb"_s);
    type(w, u"Text5"_s, u"99"_s);
    // Row 0 shows its stored sl "1" in Text5 and replaces the typed 99. The table is compared with
    // its earlier snapshot to prove nothing was written.
    grid(w)->chooseRow(0);
    EXPECT_EQ(shown(w)[0], u"7"_s);
    EXPECT_EQ(shown(w)[4], u"1"_s);
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(rows(u"scrwb"_s), before);
}

TEST_F(ScrwdxgTest, SavingAChangedQuantityStoresItAndStaysOnThatRow)
{
    addFiveLines();
    Form *w = openCorrection();
    grid(w)->chooseRow(4);
    click(w, u"Command1"_s);
    type(w, u"Text5"_s, u"99"_s);
    click(w, u"Command4"_s);
    EXPECT_EQ(quantities(), (QStringList{u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"99"_s}));
    // After saving, the selection stays on row 4 rather than going back to the first line. The
    // grid's sl column (5) already shows the new 99.
    EXPECT_EQ(currentRow(w), 4);
    EXPECT_EQ(shown(w)[0], u"5"_s);
    EXPECT_EQ(shown(w)[4], u"99"_s);
    EXPECT_EQ(shownColumn(w, 5)[4], u"99"_s);
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(messages.shown.empty());

    // Still there when the window opens again.
    w->unloadForm();
    processEvents();
    w = openCorrection();
    grid(w)->chooseRow(4);
    EXPECT_EQ(shown(w)[4], u"99"_s);
}

TEST_F(ScrwdxgTest, CancelShowsTheRememberedLineAndKeepsTheBoxesOpen)
{
    addFiveLines();
    Form *w = openCorrection();
    const auto before = rows(u"scrwb"_s);
    grid(w)->chooseRow(4);
    click(w, u"Command1"_s);
    type(w, u"Text5"_s, u"99"_s);
    click(w, u"Command3"_s);
    // The window remembers row 0 at opening, and 取消 returns there even though 修改 was clicked on
    // row 4. The boxes stay open and the typed 99 is not stored.
    EXPECT_EQ(currentRow(w), 0) << "the line remembered at opening, not the one of 修改";
    EXPECT_EQ(shown(w)[0], u"1"_s);
    EXPECT_EQ(shown(w)[4], u"10"_s);
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(rows(u"scrwb"_s), before);

    // In viewing, 取消 keeps the boxes closed.
    click(w, u"Command4"_s);
    ASSERT_FALSE(editing(w));
    grid(w)->chooseRow(2);
    click(w, u"Command3"_s);
    // 取消 again shows the remembered row 0 (bh 1), even though row 2 was chosen.
    EXPECT_EQ(shown(w)[0], u"1"_s);
    EXPECT_FALSE(editing(w));
}

TEST_F(ScrwdxgTest, SavingRightAfterOpeningChangesNoByteOfTheLine)
{
    // Each case stores one line with the given fields overriding the defaults. Saving at once must
    // round-trip null, empty, padded and dated values unchanged: nothing is trimmed, and no null
    // becomes an empty text.
    const struct
    {
        const char *what;
        std::initializer_list<std::pair<const char *, QVariant>> line;
    } cases[] = {
        {"a date", {{"jhq", u"2024-03-05"_s}}},
        {"no date", {{"jhq", QVariant()}}},
        {"fields without a value", {{"bz", QVariant()}, {"bz2", QVariant()}, {"bz3", QVariant()}, {"sl", QVariant()}}},
        {"empty texts", {{"bz", u""_s}, {"bz2", u""_s}, {"mc", u""_s}}},
        {"blanks around", {{"mc", u" 齿轮 "_s}, {"bz3", u"  "_s}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The table is cleared so each case sees exactly one line and the snapshot compares that
        // line only.
        clearTable(u"scrwb"_s);
        insert(u"scrwb"_s, orderLine(c.line));
        Form *w = openCorrection();
        const auto before = rows(u"scrwb"_s);
        click(w, u"Command4"_s);
        EXPECT_EQ(rows(u"scrwb"_s), before);
        EXPECT_TRUE(messages.shown.empty());
        w->unloadForm();
        processEvents();
    }
}

TEST_F(ScrwdxgTest, SavingWritesEachBoxIntoItsOwnField)
{
    addLine({{"bh", u"1"_s}});
    Form *w = openCorrection();
    click(w, u"Command1"_s);
    const QStringList typed = {u"2"_s,        u"轴"_s,   u"M10"_s, u"根"_s, u"5个"_s,
                               u"2024/3/1"_s, u"王五"_s, u"慢"_s,  u"蓝"_s, u"另记"_s};
    for (int i = 0; i < Boxes.size(); ++i)
        type(w, Boxes[i], typed[i]);
    click(w, u"Command4"_s);
    const QStringList line = rows(u"scrwb"_s).at(0);
    // bh mc gg dw sl jhq czr bz at 1, 3..9; bz2 and bz3 at 14 and 15.
    EXPECT_EQ((QStringList{line[1], line[3], line[4], line[5], line[6], line[7], line[8], line[9], line[14], line[15]}),
              (QStringList{u"2"_s, u"轴"_s, u"M10"_s, u"根"_s, u"5个"_s, u"2024-03-01"_s, u"王五"_s, u"慢"_s, u"蓝"_s,
                           u"另记"_s}));
    EXPECT_EQ(line[13], u"bz1"_s) << "remark one of the search windows is not touched";
}

TEST_F(ScrwdxgTest, TheDeliveryDateIsReadAsADateOrRefusedBeforeAnythingIsWritten)
{
    // Each case gives a typed Text6 text and the stored jhq. "<NULL>" is how rows shows a null
    // field, so an empty box stores null.
    const struct
    {
        QString typed;
        QString stored; // empty: refused
    } cases[] = {
        {u"2024/3/1"_s, u"2024-03-01"_s},
        {u" 2024-03-02 "_s, u"2024-03-02"_s},
        {u""_s, u"<NULL>"_s},
        {u"abc"_s, {}},
        {u"2024/2/30"_s, {}},
        {u"2024年3月1日"_s, {}},
    };
    // All cases run in one window on one line whose date is valid, so each case starts from a
    // stored date.
    addLine({{"bh", u"1"_s}, {"jhq", u"2024-03-05"_s}});
    Form *w = openCorrection();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        click(w, u"Command1"_s);
        type(w, u"Text5"_s, u"77"_s);
        type(w, u"Text6"_s, c.typed);
        const auto before = rows(u"scrwb"_s);
        // A refused date shows one message titled with the window caption, moves the focus to
        // Text6 and keeps the boxes open with the text as typed. The quantity typed in the same
        // edit is not written either.
        if (c.stored.isEmpty()) {
            messages.expect(u"交货期不是有效的日期"_s);
            click(w, u"Command4"_s);
            EXPECT_EQ(messages.shown.back().title, u"生产任务单修改"_s);
            EXPECT_EQ(focused(w), u"Text6"_s);
            EXPECT_TRUE(editing(w));
            EXPECT_EQ(box(w, u"Text6"_s)->text(), c.typed);
            EXPECT_EQ(rows(u"scrwb"_s), before) << "not even the quantity";
        } else {
            // Accepted forms such as "2024/3/1" and " 2024-03-02 " are stored as yyyy-MM-dd.
            // Blanks around the date are dropped; "2024/2/30" is refused as a date that does not
            // exist.
            click(w, u"Command4"_s);
            EXPECT_EQ(column(u"scrwb"_s, u"jhq"_s), QStringList{c.stored});
            EXPECT_EQ(quantities(), QStringList{u"77"_s});
            EXPECT_FALSE(editing(w));
            // Restore a date for the next case.
            click(w, u"Command1"_s);
            type(w, u"Text6"_s, u"2024/3/5"_s);
            type(w, u"Text5"_s, u"1"_s);
            click(w, u"Command4"_s);
        }
    }
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ScrwdxgTest, ASaveTheDatabaseRefusesIsToldAndKeepsWhatWasTyped)
{
    addLine({{"bh", u"1"_s}});
    Form *w = openCorrection();
    // The database now refuses updates to lines; expectAny accepts the failure message whatever
    // its text, and the text is then checked.
    refuseLineUpdates();
    const auto before = rows(u"scrwb"_s);
    click(w, u"Command1"_s);
    type(w, u"Text5"_s, u"99"_s);
    messages.expectAny();
    click(w, u"Command4"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"保存失败：无法写入数据库文件 prdx.db：磁盘已满"_s);
    EXPECT_EQ(messages.shown[0].title, u"生产任务单修改"_s);
    // The failed save leaves the table as it was, the boxes open and the typed 99 in place, so the
    // user can retry.
    EXPECT_EQ(rows(u"scrwb"_s), before);
    EXPECT_EQ(box(w, u"Text5"_s)->text(), u"99"_s);
    EXPECT_TRUE(editing(w));
}

TEST_F(ScrwdxgTest, DeletingShowsTheNextLineOrTheFirstAndCancelReturnsThere)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}});
    addLine({{"bh", u"3"_s}});
    Form *w = openCorrection();

    // The last line: the first is shown after it.
    grid(w)->chooseRow(2);
    messages.expect(u"是否确定删除当前记录?"_s, Answer::Ok);
    click(w, u"Command2"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"生产管理,信息提示"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Question);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    // The default button index 1 is Cancel, so pressing Enter does not delete.
    EXPECT_EQ(messages.shown[0].defaultButton, 1) << "Cancel";
    EXPECT_EQ(numbers(), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(shown(w)[0], u"1"_s);
    EXPECT_EQ(currentRow(w), 0);

    // The first of two: the next is shown, and 取消 returns to it.
    messages.expect(u"是否确定删除当前记录?"_s, Answer::Ok);
    click(w, u"Command2"_s);
    EXPECT_EQ(numbers(), QStringList{u"2"_s});
    EXPECT_EQ(shown(w)[0], u"2"_s);
    EXPECT_EQ(shownColumn(w, 1), QStringList{u"2"_s});
    // The line shown after the delete becomes the one 取消 returns to, replacing the one remembered
    // at opening.
    click(w, u"Command3"_s);
    EXPECT_EQ(shown(w)[0], u"2"_s);

    // One line left: never deleted.
    messages.expect(u"客户数据库不可为空"_s);
    click(w, u"Command2"_s);
    EXPECT_EQ(messages.shown.back().title, u"警告"_s);
    EXPECT_EQ(messages.shown.back().icon, Icon::None);
    EXPECT_EQ(messages.shown.back().buttons, Buttons::Ok);
    EXPECT_EQ(numbers(), QStringList{u"2"_s});
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ScrwdxgTest, DeletingTheSecondOfTwoShowsTheFirst)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}});
    Form *w = openCorrection();
    grid(w)->chooseRow(1);
    messages.expect(u"是否确定删除当前记录?"_s, Answer::Ok);
    // Deleting the last of two rows also falls back to the first row.
    click(w, u"Command2"_s);
    EXPECT_EQ(numbers(), QStringList{u"1"_s});
    EXPECT_EQ(shown(w)[0], u"1"_s);
}

TEST_F(ScrwdxgTest, CancellingTheDeleteDeletesNothingAndShowsTheStoredValues)
{
    addFiveLines();
    Form *w = openCorrection();
    const auto before = rows(u"scrwb"_s);
    grid(w)->chooseRow(3);
    click(w, u"Command1"_s);
    type(w, u"Text5"_s, u"99"_s);
    // Answering Cancel deletes nothing, but the boxes reload row 3's stored values and drop the
    // typed 99 while staying open.
    messages.expect(u"是否确定删除当前记录?"_s, Answer::Cancel);
    click(w, u"Command2"_s);
    EXPECT_EQ(rows(u"scrwb"_s), before);
    EXPECT_EQ(shown(w)[0], u"4"_s);
    EXPECT_EQ(shown(w)[4], u"40"_s);
    EXPECT_TRUE(editing(w)) << "the boxes keep their state";
    EXPECT_EQ(currentRow(w), 3);

    // The line shown after the delete is the one 取消 returns to.
    grid(w)->chooseRow(0);
    click(w, u"Command3"_s);
    EXPECT_EQ(shown(w)[0], u"4"_s);
}

TEST_F(ScrwdxgTest, ADeleteTheDatabaseRefusesIsToldAndKeepsTheLine)
{
    addFiveLines();
    Form *w = openCorrection();
    // The trigger aborts every delete on scrwb with the given text, which must reach the second
    // message box after the confirmation.
    ASSERT_TRUE(db().exec(u"create trigger refuse before delete on scrwb "
                          u"begin select raise(abort, '磁盘已满'); end"_s)
                    .ok());
    const auto before = rows(u"scrwb"_s);
    grid(w)->chooseRow(2);
    messages.expect(u"是否确定删除当前记录?"_s, Answer::Ok);
    messages.expectAny();
    click(w, u"Command2"_s);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, u"删除失败：无法写入数据库文件 prdx.db：磁盘已满"_s);
    EXPECT_EQ(messages.shown[1].icon, Icon::Critical);
    EXPECT_EQ(rows(u"scrwb"_s), before);
    // The grid still lists all five lines, and the selection stays on the row whose delete failed.
    EXPECT_EQ(shownColumn(w, 1), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(currentRow(w), 2);
    EXPECT_EQ(shown(w)[0], u"3"_s);
}

TEST_F(ScrwdxgTest, WithAnEmptyTableTheButtonsChangeNothing)
{
    Form *w = openCorrection();
    // With no rows, all ten boxes are empty, and 修改, 保存 and 取消 raise no message and write nothing.
    EXPECT_EQ(shown(w), QStringList(10, QString()));
    click(w, u"Command1"_s);
    type(w, u"Text1"_s, u"1"_s);
    click(w, u"Command4"_s);
    click(w, u"Command3"_s);
    EXPECT_TRUE(messages.shown.empty());
    // The delete rule still says why there is nothing to delete.
    messages.expect(u"客户数据库不可为空"_s);
    // 删除 still raises the one-line warning, because an empty table fails the same rule as a single
    // line.
    click(w, u"Command2"_s);
    EXPECT_TRUE(rows(u"scrwb"_s).empty());
    EXPECT_TRUE(messages.allAnswered());
}

} // namespace
} // namespace prdx::test
