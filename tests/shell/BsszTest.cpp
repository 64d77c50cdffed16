/*
 * Drives the company-profile window "bssz" through the shared app fixture and checks it against
 * the `bssz` table, whose record 0 is shown on opening and record 1 is reached with Command2. The
 * window has a viewing mode (boxes disabled) and an editing mode entered with Command1. Command4
 * runs the checks in a fixed order, stops at the first fault, and only then writes the trimmed
 * texts into the record on screen. Each test opens the window, clicks or types, then compares
 * boxes, focus, shown messages and stored rows.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace prdx::test {
namespace {

// Box and field pairs of the profile.
const std::vector<std::pair<QString, QString>> &boxFields()
{
    // Built once, on the first call, and shared by reference. The order here is only for walking
    // every box; it is neither the check order nor the Enter chain, which skips Text15.
    static const std::vector<std::pair<QString, QString>> pairs = {
        {QStringLiteral("Text9"), QStringLiteral("yb1")},  {QStringLiteral("Text10"), QStringLiteral("yb2")},
        {QStringLiteral("Text11"), QStringLiteral("yb3")}, {QStringLiteral("Text12"), QStringLiteral("yb4")},
        {QStringLiteral("Text13"), QStringLiteral("yb5")}, {QStringLiteral("Text14"), QStringLiteral("yb6")},
        {QStringLiteral("Text2"), QStringLiteral("dzh")},  {QStringLiteral("Text4"), QStringLiteral("hp")},
        {QStringLiteral("Text5"), QStringLiteral("hc")},   {QStringLiteral("Text1"), QStringLiteral("gsmc")},
        {QStringLiteral("Text7"), QStringLiteral("lxr")},  {QStringLiteral("Text16"), QStringLiteral("dhqh")},
        {QStringLiteral("Text3"), QStringLiteral("dh")},   {QStringLiteral("Text6"), QStringLiteral("chzh")},
        {QStringLiteral("Text8"), QStringLiteral("sj")},   {QStringLiteral("Text17"), QStringLiteral("dzyj")},
        {QStringLiteral("Text15"), QStringLiteral("bzh")}, {QStringLiteral("Text18"), QStringLiteral("dhhqh")},
    };
    return pairs;
}

// The helpers below read the stored table directly, so a test can compare the window with the
// `bssz` rows without going through the form.
class BsszTest : public AppFixture
{
protected:
    // Uses EXPECT rather than ASSERT so it can return a value; a null form is returned as is,
    // which is why several tests also ASSERT on the result.
    Form *openProfile()
    {
        Form *f = open(QStringLiteral("bssz"));
        EXPECT_TRUE(f);
        return f;
    }

    // One entry per record of `bssz` for the named column; `at(0)` is the record the window opens
    // on and `at(1)` is the one Command2 shows.
    QStringList field(const QString &name) { return column(QStringLiteral("bssz"), name); }
    // A SHA-256 of the whole database file, used to prove that opening and closing the window
    // writes no byte. If the open fails, the check fails and the digest covers no bytes.
    QByteArray fileHash()
    {
        QFile file(path(QStringLiteral("prdx.db")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    // `row` must exist in the table, because `at` is not bounds-checked for the caller. Each
    // failure names the box, so a mismatch points to one field.
    void expectShows(Form *f, int row)
    {
        for (const auto &[b, name] : boxFields())
            EXPECT_EQ(box(f, b)->text(), field(name).at(row)) << b.toStdString();
    }
    // Viewing mode: every box is disabled, and all six buttons, Command1 to Command6, are usable.
    void expectViewing(Form *f)
    {
        for (const auto &[b, name] : boxFields())
            EXPECT_FALSE(box(f, b)->isEnabled()) << b.toStdString();
        for (int i = 1; i <= 6; ++i)
            EXPECT_TRUE(button(f, QStringLiteral("Command%1").arg(i))->isEnabled()) << i;
    }
    // Editing mode: the boxes take input, while Command1 (modify) and Command5 (close) are off
    // until the edit is saved or cancelled.
    void expectEditing(Form *f)
    {
        for (const auto &[b, name] : boxFields())
            EXPECT_TRUE(box(f, b)->isEnabled()) << b.toStdString();
        EXPECT_FALSE(button(f, QStringLiteral("Command1"))->isEnabled());
        EXPECT_FALSE(button(f, QStringLiteral("Command5"))->isEnabled());
        for (int i : {2, 3, 4, 6})
            EXPECT_TRUE(button(f, QStringLiteral("Command%1").arg(i))->isEnabled()) << i;
    }
};

// Closing with Command5 unregisters the window, and the unchanged digest shows that opening only
// reads.
TEST_F(BsszTest, OpensOnTheChineseRecordInViewingModeAndChangesNoByte)
{
    const QByteArray before = fileHash();
    Form *f = openProfile();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("本公司设置"));
    expectShows(f, 0);
    expectViewing(f);
    click(f, QStringLiteral("Command5"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("bssz")));
    EXPECT_EQ(fileHash(), before);
}

// In either mode, Command2 loads record 1 and Command6 loads record 0. In editing mode the switch
// throws away unsaved typing: "typed, not saved" is replaced by record 1's text, and the mode
// stays editing.
TEST_F(BsszTest, ChineseAndEnglishShowTheFirstAndLastRecordInEitherMode)
{
    Form *f = openProfile();
    click(f, QStringLiteral("Command2"));
    expectShows(f, 1);
    expectViewing(f);
    click(f, QStringLiteral("Command6"));
    expectShows(f, 0);

    click(f, QStringLiteral("Command1"));
    expectEditing(f);
    type(f, QStringLiteral("Text1"), QStringLiteral("typed, not saved"));
    click(f, QStringLiteral("Command2"));
    expectShows(f, 1);
    expectEditing(f);
}

// Each case sets some boxes and expects exactly one message, its title and the box given focus.
// The cases that blank two boxes show which check comes first. For example, the address is asked
// for before the company name, and the phone before the province, which is why clearing Text4 as
// well still gives the earlier message.
TEST_F(BsszTest, EachFailingCheckReportsTheFirstFaultAndStoresNothing)
{
    const QString len = QStringLiteral("本公司设置,信息提示");
    const QString missing = QStringLiteral("客户添加");
    // `typed` is applied in order, and its first pair is the box whose text must survive the
    // refused save.
    const struct Case
    {
        std::vector<std::pair<QString, QString>> typed;
        QString message;
        QString title;
        QString focus;
    } cases[] = {
        {{{QStringLiteral("Text14"), QStringLiteral("12")}},
         QStringLiteral("邮编6不能大于1个字"),
         len,
         QStringLiteral("Text14")},
        {{{QStringLiteral("Text9"), QStringLiteral("12")}},
         QStringLiteral("邮编1不能大于1个字"),
         len,
         QStringLiteral("Text9")},
        {{{QStringLiteral("Text11"), QString()}, {QStringLiteral("Text12"), QStringLiteral("34")}},
         QStringLiteral("请输入邮编"),
         missing,
         QStringLiteral("Text11")},
        {{{QStringLiteral("Text2"), QString()}, {QStringLiteral("Text1"), QString()}},
         QStringLiteral("请输入地址"),
         missing,
         QStringLiteral("Text2")},
        {{{QStringLiteral("Text2"), QString(51, u'路')}},
         QStringLiteral("地址不能大于50个字"),
         len,
         QStringLiteral("Text2")},
        {{{QStringLiteral("Text1"), QString(50, u'名') + u' '}},
         QStringLiteral("公司名称不能大于50个字"),
         len,
         QStringLiteral("Text1")},
        {{{QStringLiteral("Text1"), QString()}, {QStringLiteral("Text4"), QString()}},
         QStringLiteral("请输入公司名称"),
         missing,
         QStringLiteral("Text1")},
        {{{QStringLiteral("Text7"), QString()}}, QStringLiteral("请输入联系人"), missing, QStringLiteral("Text7")},
        {{{QStringLiteral("Text16"), QString(11, u'1')}},
         QStringLiteral("电话区号不能大于10个字"),
         len,
         QStringLiteral("Text16")},
        {{{QStringLiteral("Text3"), QString()}, {QStringLiteral("Text4"), QString()}},
         QStringLiteral("请输入电话"),
         missing,
         QStringLiteral("Text3")},
        {{{QStringLiteral("Text4"), QString(26, u'省')}},
         QStringLiteral("省/市不能大于25个字"),
         len,
         QStringLiteral("Text4")},
        {{{QStringLiteral("Text5"), QString()}}, QStringLiteral("请输入市/县"), missing, QStringLiteral("Text5")},
        {{{QStringLiteral("Text6"), QString(21, u'8')}},
         QStringLiteral("传真不能大于20个字"),
         len,
         QStringLiteral("Text6")},
        {{{QStringLiteral("Text8"), QString(21, u'8')}},
         QStringLiteral("手机不能大于20个字"),
         len,
         QStringLiteral("Text8")},
        {{{QStringLiteral("Text17"), QString(51, u'e')}},
         QStringLiteral("电子邮件不能大于50个字"),
         len,
         QStringLiteral("Text17")},
        {{{QStringLiteral("Text18"), QString(31, u'国')}},
         QStringLiteral("国家不能大于30个字"),
         len,
         QStringLiteral("Text18")},
    };
    // Snapshot of every row, compared after each refused save to show that nothing was written.
    const auto stored = rows(QStringLiteral("bssz"));
    for (const Case &c : cases) {
        Form *f = openProfile();
        ASSERT_TRUE(f);
        click(f, QStringLiteral("Command1"));
        for (const auto &[b, text] : c.typed)
            type(f, b, text);
        // Cleared so that each case counts only its own message, since the fixture's list outlives
        // the loop.
        messages.shown.clear();
        messages.expect(c.message);
        click(f, QStringLiteral("Command4"));
        ASSERT_EQ(messages.shown.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(messages.shown[0].title, c.title) << c.message.toStdString();
        EXPECT_EQ(messages.shown[0].icon, Icon::Information);
        EXPECT_EQ(focused(f), c.focus) << c.message.toStdString();
        expectEditing(f);
        // Only the first typed box is checked, because it is the one the failing check concerns.
        EXPECT_EQ(box(f, c.typed.front().first)->text(), c.typed.front().second) << "what was typed stays";
        EXPECT_EQ(rows(QStringLiteral("bssz")), stored) << c.message.toStdString();
        // Unloading and flushing events lets the next `openProfile` build a fresh window instead
        // of reusing this one in editing mode.
        f->unloadForm();
        processEvents();
    }
}

TEST_F(BsszTest, SaveStoresTrimmedTextsInTheCurrentRecordOnly)
{
    const QStringList english = rows(QStringLiteral("bssz")).at(1);
    Form *f = openProfile();
    click(f, QStringLiteral("Command1"));
    type(f, QStringLiteral("Text1"), QStringLiteral("  新名称有限 公司 "));
    type(f, QStringLiteral("Text6"), QString(20, u'6'));    // exactly the limit
    type(f, QStringLiteral("Text15"), QString(300, u'备')); // no limit
    type(f, QStringLiteral("Text14"), QStringLiteral(" ")); // blanks pass and are stored empty
    click(f, QStringLiteral("Command4"));
    expectViewing(f);
    // Blanks are cut at both ends but kept inside the name. The length check counts the untrimmed
    // text: the 50 characters plus a blank in the check cases are refused.
    EXPECT_EQ(field(QStringLiteral("gsmc")).at(0), QStringLiteral("新名称有限 公司"));
    EXPECT_EQ(field(QStringLiteral("chzh")).at(0), QString(20, u'6'));
    EXPECT_EQ(field(QStringLiteral("bzh")).at(0), QString(300, u'备'));
    EXPECT_EQ(field(QStringLiteral("yb6")).at(0), QString());
    // Record 1 is compared whole, to show that the save touched the record on screen and no other.
    EXPECT_EQ(rows(QStringLiteral("bssz")).at(1), english);
    expectShows(f, 0);

    // The empty postcode box, shown again, is now refused.
    messages.expect(QStringLiteral("请输入邮编"));
    // After the save, Text14 is reloaded as the stored empty string, so the check that let " "
    // pass now reports the postcode as missing.
    click(f, QStringLiteral("Command4"));
}

// Switching to the English record while editing makes the save target record 1, and record 0 keeps
// every field.
TEST_F(BsszTest, EnglishThenSaveChangesOnlyTheLastRecord)
{
    const QStringList chinese = rows(QStringLiteral("bssz")).at(0);
    Form *f = openProfile();
    click(f, QStringLiteral("Command1"));
    click(f, QStringLiteral("Command2"));
    type(f, QStringLiteral("Text7"), QStringLiteral("Li Si"));
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(field(QStringLiteral("lxr")).at(1), QStringLiteral("Li Si"));
    EXPECT_EQ(rows(QStringLiteral("bssz")).at(0), chinese);
}

TEST_F(BsszTest, SaveInViewingModeWritesTheStoredValuesBackTrimmed)
{
    // A remark longer than a line edit holds by default must come back whole.
    const QString longRemark = QString(40000, u'备');
    // rowid 1 is the record the window opens on. The remark is passed as a bound value so its
    // 40000 characters reach the table unchanged.
    ASSERT_TRUE(
        db().exec(QStringLiteral("update bssz set dzh = ' 示例路1号  ', bzh = ? where rowid = 1"), {longRemark}).ok());
    Form *f = openProfile();
    // The box shows the stored blanks; trimming happens only when saving.
    EXPECT_EQ(box(f, QStringLiteral("Text2"))->text(), QStringLiteral(" 示例路1号  "));
    // Command4 is usable in viewing mode and saves what the disabled boxes hold, trimmed.
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(field(QStringLiteral("dzh")).at(0), QStringLiteral("示例路1号"));
    EXPECT_EQ(field(QStringLiteral("bzh")).at(0), longRemark);
    expectViewing(f);
}

TEST_F(BsszTest, AnOptionalFieldLeftEmptyIsAskedFor)
{
    const auto stored = rows(QStringLiteral("bssz"));
    Form *f = openProfile();
    click(f, QStringLiteral("Command1"));
    type(f, QStringLiteral("Text6"), QString());
    box(f, QStringLiteral("Text1"))->setFocus();

    // No ends the save with nothing stored and sends the focus to the empty box. The dialog's
    // default button is the first, index 0.
    messages.expect(QStringLiteral("传真暂不输入？"), Answer::No);
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(box(f, QStringLiteral("Text6"))->text(), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text6"));
    EXPECT_EQ(rows(QStringLiteral("bssz")), stored);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, Icon::Question);
    EXPECT_EQ(messages.shown[0].defaultButton, 0);

    // Pressed without moving the focus, to see that Yes leaves it where it was.
    box(f, QStringLiteral("Text1"))->setFocus();
    // Yes writes "暂无" into the box but still ends this save. A second Command4 is needed to store
    // it, and the focus is not moved.
    messages.expect(QStringLiteral("传真暂不输入？"), Answer::Yes);
    button(f, QStringLiteral("Command4"))->click();
    EXPECT_EQ(box(f, QStringLiteral("Text6"))->text(), QStringLiteral("暂无"));
    EXPECT_EQ(focused(f), QStringLiteral("Text1"));
    EXPECT_EQ(rows(QStringLiteral("bssz")), stored) << "Yes ends the save too";
    expectEditing(f);

    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(field(QStringLiteral("chzh")).at(0), QStringLiteral("暂无"));
    expectViewing(f);

    // The other optional fields ask in their order.
    click(f, QStringLiteral("Command1"));
    // With four optional boxes empty, each Command4 asks about only the first one still empty and
    // stops. The four questions come in the order of the list below, and the fifth press stores
    // everything.
    for (const QString &b :
         {QStringLiteral("Text8"), QStringLiteral("Text17"), QStringLiteral("Text15"), QStringLiteral("Text18")})
        type(f, b, QString());
    for (const QString &q : {QStringLiteral("手机暂不输入？"), QStringLiteral("电子邮件暂不输入？"),
                             QStringLiteral("备注暂不输入？"), QStringLiteral("国家暂不输入？")}) {
        messages.expect(q, Answer::Yes);
        click(f, QStringLiteral("Command4"));
    }
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(field(QStringLiteral("dhhqh")).at(0), QStringLiteral("暂无"));
    EXPECT_EQ(field(QStringLiteral("bzh")).at(0), QStringLiteral("暂无"));
}

// Cancel reloads record 0 and returns to viewing mode. Closing the window while editing record 1
// stores nothing, and the next opening starts again on record 0 in viewing mode.
TEST_F(BsszTest, CancelAndTheCloseBoxStoreNothing)
{
    const auto stored = rows(QStringLiteral("bssz"));
    Form *f = openProfile();
    click(f, QStringLiteral("Command1"));
    type(f, QStringLiteral("Text1"), QStringLiteral("changed"));
    click(f, QStringLiteral("Command3"));
    expectViewing(f);
    expectShows(f, 0);

    click(f, QStringLiteral("Command1"));
    click(f, QStringLiteral("Command2"));
    type(f, QStringLiteral("Text1"), QStringLiteral("changed"));
    f->close();
    processEvents();
    EXPECT_EQ(rows(QStringLiteral("bssz")), stored);
    Form *again = openProfile();
    ASSERT_TRUE(again);
    expectShows(again, 0);
    expectViewing(again);
}

TEST_F(BsszTest, EnterWalksTheChainToSaveAndPassesTheRemarkBy)
{
    // The focus order Enter follows from the first postcode box to the save button. Text15 (the
    // remark) is not in it.
    const QStringList chain = {
        QStringLiteral("Text9"),  QStringLiteral("Text10"),   QStringLiteral("Text11"), QStringLiteral("Text12"),
        QStringLiteral("Text13"), QStringLiteral("Text14"),   QStringLiteral("Text2"),  QStringLiteral("Text4"),
        QStringLiteral("Text5"),  QStringLiteral("Text1"),    QStringLiteral("Text7"),  QStringLiteral("Text16"),
        QStringLiteral("Text3"),  QStringLiteral("Text6"),    QStringLiteral("Text8"),  QStringLiteral("Text17"),
        QStringLiteral("Text18"), QStringLiteral("Command4"),
    };
    Form *f = openProfile();
    click(f, QStringLiteral("Command1"));
    ASSERT_EQ(focused(f), chain.first()) << "修改 puts the focus into the first box";
    for (int i = 1; i < chain.size(); ++i) {
        // Cycling `i % 3` gives Return with no modifier, with Shift and with Control, to show that
        // each one only moves the focus.
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
        key(f, Qt::Key_Return, modifiers[i % 3]);
        EXPECT_EQ(focused(f), chain.at(i));
    }
    // Reaching Command4 by Enter focuses it without pressing it, so no check message appears.
    EXPECT_TRUE(messages.shown.empty()) << "the Enter that reached the save button did not press it";

    // Return inside the remark box keeps the focus there and starts no save.
    box(f, QStringLiteral("Text15"))->setFocus();
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), QStringLiteral("Text15"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BsszTest, F1OnModifyOpensHelpTopic12345)
{
    QFile help(path(QStringLiteral("prdx.html")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    Form *f = openProfile();
    button(f, QStringLiteral("Command1"))->setFocus();
    key(f, Qt::Key_F1);
    button(f, QStringLiteral("Command4"))->setFocus();
    key(f, Qt::Key_F1);
    // Each F1 records one entry whose second member is the topic. Modify (Command1) gives 12345
    // and the save button gives 0.
    ASSERT_EQ(desktop.helpOpened.size(), 2u);
    EXPECT_EQ(desktop.helpOpened[0].second, 12345);
    EXPECT_EQ(desktop.helpOpened[1].second, 0);
}

TEST_F(BsszTest, AFailedCheckInViewingModeStoresNothingAndKeepsTheMode)
{
    // A stored value that no longer passes: the boxes are disabled, so the
    // message is all the user gets; the window stays as it was.
    ASSERT_TRUE(db().exec(QStringLiteral("update bssz set yb3 = '12' where rowid = 1")).ok());
    const auto stored = rows(QStringLiteral("bssz"));
    Form *f = openProfile();
    // The check runs on the disabled boxes' text, so a stored "12" fails just as typed text would.
    messages.expect(QStringLiteral("邮编3不能大于1个字"));
    click(f, QStringLiteral("Command4"));
    expectViewing(f);
    EXPECT_EQ(box(f, QStringLiteral("Text11"))->text(), QStringLiteral("12"));
    EXPECT_EQ(rows(QStringLiteral("bssz")), stored);
}

TEST_F(BsszTest, ASaveThatCannotBeStoredIsToldAndKeepsWhatWasTyped)
{
    Form *f = openProfile();
    click(f, QStringLiteral("Command1"));
    type(f, QStringLiteral("Text7"), QStringLiteral("王五"));
    // The record went meanwhile, through another connection.
    ASSERT_TRUE(db().exec(QStringLiteral("delete from bssz where rowid = 1")).ok());
    const auto stored = rows(QStringLiteral("bssz"));
    messages.expectAny();
    click(f, QStringLiteral("Command4"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("数据库错误"));
    expectEditing(f);
    EXPECT_EQ(box(f, QStringLiteral("Text7"))->text(), QStringLiteral("王五"));
    EXPECT_EQ(rows(QStringLiteral("bssz")), stored);
}

TEST_F(BsszTest, AnEmptyTableLeavesTheBoxesEmptyAndSavesNothing)
{
    // With no record, every box opens empty. Even with every box filled with "1", the save stops
    // with its own message and adds no row.
    clearTable(QStringLiteral("bssz"));
    Form *f = openProfile();
    ASSERT_TRUE(f);
    for (const auto &[b, name] : boxFields())
        EXPECT_EQ(box(f, b)->text(), QString());
    click(f, QStringLiteral("Command1"));
    for (const auto &[b, name] : boxFields())
        type(f, b, QStringLiteral("1"));
    messages.expect(QStringLiteral("没有可保存的本公司记录"));
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(rows(QStringLiteral("bssz")).empty());
}

} // namespace
} // namespace prdx::test
