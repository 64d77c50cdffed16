/*
 * Parameterised tests drive four list-manager windows as a user would. Each test opens a window,
 * chooses grid rows, types into Text1, clicks the command buttons and answers scripted message
 * boxes. It then compares the window title, grid rows, box text, the enabled state of the box and
 * buttons, and the column stored in the database. Each Manager row gives one window's names and
 * expected texts, and its secondFile flag decides whether every read and write goes through sjk()
 * or db(). A second fixture covers the ytsz2 window's labels and the effect of a delete in rygl on
 * the row the order forms read first.
 */
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace prdx::test {
namespace {

// What each manager must show and say, written out as the user sees it.
struct Manager
{
    // Name given to open() and looked up in Forms; it also names each test instance and is what
    // PrintTo prints.
    const char16_t *window;
    const char16_t *caption;
    // Table and column that fill() writes and stored() reads back.
    const char16_t *table;
    const char16_t *column;
    // True means the table is reached through sjk() instead of db(); file() applies this to every
    // helper.
    bool secondFile;
    // Expected header of the grid's single column.
    const char16_t *heading;
    // Text and title of the message that 保存 gives when the box is empty.
    const char16_t *emptyMessage;
    const char16_t *emptyTitle;
};

// Only ytsz2 keeps its table in the second database; the other three use db().
const Manager Managers[] = {
    {u"mcbj", u"名称管理", u"mc", u"mc", false, u"名称", u"请输入内件名称", u"名称修改"},
    {u"rygl", u"人员管理", u"rygl", u"xm", false, u"姓名", u"请输入姓名", u"人员管理"},
    {u"dwgl", u"单位管理", u"dwgl", u"dw", false, u"单位", u"请输入单位", u"单位管理"},
    {u"ytsz2", u"用途管理", u"ytb", u"yt", true, u"用途", u"请输入用途", u"用途修改"},
};

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// gtest calls this to print a parameter in failure output; printing only the window name keeps
// that output short.
void PrintTo(const Manager &w, std::ostream *os)
{
    *os << QString::fromUtf16(w.window).toStdString();
}

// Types as a user does, into the list's box.
void enter(Form *f, const QString &text)
{
    AppFixture::type(f, QStringLiteral("Text1"), text);
}

class ListManagerTest : public AppFixture, public ::testing::WithParamInterface<Manager>
{
protected:
    const Manager &m() const { return GetParam(); }
    // Every helper that touches the table goes through here, so the ytsz2 row is filled and read
    // in sjk().
    Database &file() { return m().secondFile ? sjk() : db(); }

    // Empties the table and then inserts the entries in argument order; the tests expect the grid
    // and stored() to keep that order.
    void fill(const QStringList &entries)
    {
        clearTable(s(m().table), &file());
        for (const QString &e : entries)
            insert(s(m().table), {e}, &file());
    }
    QStringList stored() { return column(s(m().table), s(m().column), &file()); }

    Form *openManager() { return open(s(m().window)); }
    static DataGrid *grid(Form *f) { return f->control<DataGrid>(QStringLiteral("DataGrid1")); }
    // Reads column 0 of every model row, which gives the entries as the user sees them, from top
    // to bottom.
    static QStringList gridEntries(Form *f)
    {
        QStringList out;
        auto *model = grid(f)->recordModel();
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(model->data(model->index(r, 0)).toString());
        return out;
    }
    static QString shown(Form *f) { return f->box(QStringLiteral("Text1"))->text(); }
    // Looks the control up as a plain QWidget, so the box and the buttons share one check.
    static bool enabled(Form *f, const char16_t *name) { return f->control<QWidget>(s(name))->isEnabled(); }

    // Enabled state of the box and of 修改 保存 取消 删除 退出, in that order.
    static std::vector<bool> state(Form *f)
    {
        return {enabled(f, u"Text1"),    enabled(f, u"Command1"), enabled(f, u"Command4"),
                enabled(f, u"Command3"), enabled(f, u"Command2"), enabled(f, u"Command5")};
    }
    // Viewing: the box is locked and all five buttons are on.
    const std::vector<bool> viewing{false, true, true, true, true, true};
    // Editing: the box, 保存 and 取消 are on; 修改, 删除 and 退出 are off, so an edit must be saved or
    // cancelled before deleting or leaving.
    const std::vector<bool> editing{true, false, true, true, false, false};
};

TEST_P(ListManagerTest, OpensOnTheWholeListInTableOrderShowingTheFirstEntryAndChangesNothing)
{
    // The entries are not in sorted order, so matching them back proves that the grid keeps table
    // order and does not sort.
    fill({QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")});
    Form *f = openManager();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), s(m().caption));
    EXPECT_EQ(grid(f)->recordModel()->headerData(0, Qt::Horizontal).toString(), s(m().heading));
    EXPECT_EQ(grid(f)->recordModel()->columnCount(), 1);
    EXPECT_EQ(gridEntries(f), QStringList({QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(shown(f), QStringLiteral("丙"));
    EXPECT_EQ(state(f), viewing);
    const std::pair<const char16_t *, const char16_t *> buttons[] = {{u"Command1", u"修改(&M)"},
                                                                     {u"Command4", u"保存(&S)"},
                                                                     {u"Command3", u"取消(&C)"},
                                                                     {u"Command2", u"删除(&D)"},
                                                                     {u"Command5", u"退出(&X)"}};
    // Starts below any real x so that the first button passes; each following button must stand
    // strictly further right.
    int previousLeft = -1;
    for (const auto &[name, caption] : buttons) {
        EXPECT_EQ(f->button(s(name))->text(), s(caption));
        EXPECT_GT(f->button(s(name))->x(), previousLeft) << "buttons stand left to right as 修改 保存 取消 删除 退出";
        previousLeft = f->button(s(name))->x();
    }
    EXPECT_EQ(stored(), QStringList({QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")}));
}

TEST_P(ListManagerTest, DeletingGoesToTheFollowingEntryOrTheFirstAndKeepsTheRest)
{
    struct Case
    {
        int row;
        const char16_t *shownAfter;
        QStringList left;
    };
    // Row 2 is the last row, so deleting C wraps to A. Deleting row 0 shows B, which is the new
    // first row. Deleting B at row 1 shows C, the entry that followed it.
    const Case cases[] = {
        {2, u"A", {QStringLiteral("A"), QStringLiteral("B")}},
        {0, u"B", {QStringLiteral("B"), QStringLiteral("C")}},
        {1, u"C", {QStringLiteral("A"), QStringLiteral("C")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Each case refills the table and opens the window again; the 退出 at the end of the case
        // unloads the window, so every case starts on a fresh load.
        fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        Form *f = openManager();
        grid(f)->chooseRow(c.row);
        messages.expect(QStringLiteral("是否确定删除?"), Answer::Ok);
        click(f, QStringLiteral("Command2"));
        ASSERT_FALSE(messages.shown.empty());
        const auto &asked = messages.shown.back();
        EXPECT_EQ(asked.title, QStringLiteral("删除当前"));
        EXPECT_EQ(asked.buttons, Buttons::OkCancel);
        EXPECT_EQ(asked.icon, Icon::None);
        // OK is the default here, unlike the question style, where Cancel is the default.
        EXPECT_EQ(asked.defaultButton, 0) << "OK is the default button";
        EXPECT_EQ(shown(f), s(c.shownAfter));
        EXPECT_EQ(gridEntries(f), c.left);
        EXPECT_EQ(stored(), c.left);
        // 取消 returns to the record the delete left remembered.
        grid(f)->chooseRow(c.left.indexOf(s(c.shownAfter)) == 0 ? 1 : 0);
        click(f, QStringLiteral("Command3"));
        EXPECT_EQ(shown(f), s(c.shownAfter));
        click(f, QStringLiteral("Command5"));
        processEvents();
        // After the queued close has run, the window is no longer registered, which proves that 退出
        // unloads it.
        ASSERT_FALSE(Forms::instance().get(s(m().window)));
    }
}

TEST_P(ListManagerTest, TheOnlyEntryIsNeverDeleted)
{
    fill({QStringLiteral("唯一")});
    Form *f = openManager();
    // The guard message is expected with no answer; the checks that follow show that no delete
    // question is asked after it.
    messages.expect(QStringLiteral("客户数据库不可为空"));
    click(f, QStringLiteral("Command2"));
    ASSERT_EQ(messages.shown.size(), 1u) << "no question follows the guard";
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(messages.shown[0].icon, Icon::None);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("唯一")}));
    EXPECT_EQ(shown(f), QStringLiteral("唯一"));
}

TEST_P(ListManagerTest, CancellingTheQuestionDeletesNothingAndShowsTheCurrentEntry)
{
    // Closing the question box answers Cancel, as its close button does.
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Row 1 is chosen so that the checks can show that both the box and the grid stay on B after
    // the cancel.
    Form *f = openManager();
    grid(f)->chooseRow(1);
    messages.expect(QStringLiteral("是否确定删除?"), Answer::Cancel);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(shown(f), QStringLiteral("B"));
    EXPECT_EQ(grid(f)->currentIndex().row(), 1);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(gridEntries(f).size(), 3);
}

TEST_P(ListManagerTest, SavingAfterChoosingAnotherRowWritesThatRowAndReturnsToTheRowOfModify)
{
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Form *f = openManager();
    // 修改 is clicked while row 0 is current, so A becomes the entry that the window returns to
    // after saving.
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(state(f), editing);
    EXPECT_EQ(focused(f), QStringLiteral("Text1")) << "what is typed after 修改 lands in the box";
    grid(f)->chooseRow(1);
    EXPECT_EQ(shown(f), QStringLiteral("B")) << "choosing a row replaces the box's text, editing or not";
    // Typed after moving to row 1, so the save writes row 1 and not the row where 修改 was clicked.
    enter(f, QStringLiteral("  新 名  "));
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A"), QStringLiteral("新 名"), QStringLiteral("C")}))
        << "outer blanks go, inner ones stay";
    EXPECT_EQ(shown(f), QStringLiteral("A"));
    EXPECT_EQ(grid(f)->currentIndex().row(), 0);
    EXPECT_EQ(gridEntries(f), QStringList({QStringLiteral("A"), QStringLiteral("新 名"), QStringLiteral("C")}));
    EXPECT_EQ(state(f), viewing);
}

TEST_P(ListManagerTest, AnEmptyBoxGivesItsMessageStoresNothingAndStaysEditing)
{
    fill({QStringLiteral("A"), QStringLiteral("B")});
    Form *f = openManager();
    click(f, QStringLiteral("Command1"));
    enter(f, QString());
    // Focus is put on 保存 first, so the later focus check proves that the empty-box message sends
    // focus back to Text1.
    button(f, QStringLiteral("Command4"))->setFocus();
    messages.expect(s(m().emptyMessage));
    click(f, QStringLiteral("Command4"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, s(m().emptyTitle));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(messages.shown[0].icon, Icon::None);
    EXPECT_EQ(focused(f), QStringLiteral("Text1"));
    EXPECT_EQ(state(f), editing);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_P(ListManagerTest, BlanksOnlyPassAndStoreTheEmptyTextAndADuplicateNameIsAccepted)
{
    fill({QStringLiteral("A"), QStringLiteral("B")});
    Form *f = openManager();
    click(f, QStringLiteral("Command1"));
    enter(f, QStringLiteral("   "));
    click(f, QStringLiteral("Command4"));
    // Three blanks trim to nothing and are stored as an empty text without any message; only a box
    // that is truly empty is refused.
    EXPECT_EQ(stored(), QStringList({QString(), QStringLiteral("B")}));

    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command1"));
    enter(f, QStringLiteral("B"));
    // Choosing row 0 replaces the typed B with A, so B is typed again; the save then writes row 0
    // and leaves two B rows without any duplicate message.
    grid(f)->chooseRow(0);
    enter(f, QStringLiteral("B"));
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("B"), QStringLiteral("B")}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(ListManagerTest, CancelDropsWhatWasTypedAndShowsTheStoredEntryOfModify)
{
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Form *f = openManager();
    grid(f)->chooseRow(2);
    // 修改 on row 2 remembers C, so the later 取消 shows C even though row 1 was chosen and edited
    // afterwards.
    click(f, QStringLiteral("Command1"));
    grid(f)->chooseRow(1);
    enter(f, QStringLiteral("改过"));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(shown(f), QStringLiteral("C"));
    EXPECT_EQ(state(f), viewing);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_P(ListManagerTest, SaveAndCancelWithoutModifyGoBackToTheEntryRememberedAtOpening)
{
    // The middle entry is stored with outer blanks, so the check below shows that 保存 while viewing
    // trims it when writing it back.
    fill({QStringLiteral("A"), QStringLiteral("  B  "), QStringLiteral("C")});
    Form *f = openManager();
    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}))
        << "保存 while viewing writes the shown entry back trimmed";
    // With no 修改 clicked, the remembered entry is still the first one from opening, so 保存 and 取消
    // both return to A.
    EXPECT_EQ(shown(f), QStringLiteral("A"));
    EXPECT_EQ(state(f), viewing);

    grid(f)->chooseRow(2);
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(shown(f), QStringLiteral("A"));
}

TEST_P(ListManagerTest, ActivationReadsTheListAgainAndKeepsTheRememberedEntry)
{
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Form *f = openManager();
    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command1"));
    // 修改 and then 取消 on row 1 makes B the remembered entry; row 2 is then chosen so that the last
    // 取消 has somewhere to return from.
    click(f, QStringLiteral("Command3"));
    grid(f)->chooseRow(2);
    // Another connection changes the list while the window is open.
    ASSERT_TRUE(
        file()
            .exec(QStringLiteral("update \"%1\" set \"%2\" = 'A2' where rowid = 1").arg(s(m().table), s(m().column)))
            .ok());
    // Together with the update of rowid 1, this changes the table behind the open window; the grid
    // must pick up both changes at activation.
    insert(s(m().table), {QStringLiteral("D")}, &file());
    f->activate();
    EXPECT_EQ(gridEntries(f),
              QStringList({QStringLiteral("A2"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(shown(f), QStringLiteral("A2")) << "the first entry is current after reading again";
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(shown(f), QStringLiteral("B")) << "the remembered entry survives the reading";
}

TEST_P(ListManagerTest, ExitAndTheCloseBoxUnloadAndTheNextOpeningStartsAfresh)
{
    fill({QStringLiteral("A"), QStringLiteral("B")});
    Form *f = openManager();
    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command1"));
    // 退出 is off while editing, so the edit is cancelled before the window can be left.
    EXPECT_FALSE(enabled(f, u"Command5")) << "退出 only while viewing";
    click(f, QStringLiteral("Command3"));
    click(f, QStringLiteral("Command5"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(s(m().window)));

    f = openManager();
    EXPECT_EQ(shown(f), QStringLiteral("A"));
    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command1"));
    enter(f, QStringLiteral("丢弃"));
    // Closing through the close box while editing unloads the window and drops the typed text; the
    // stored list below shows that nothing was written.
    f->close();
    processEvents();
    EXPECT_FALSE(Forms::instance().get(s(m().window)));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));

    f = openManager();
    // A new load forgets the earlier row and edit: it shows the first entry in the viewing state.
    EXPECT_EQ(shown(f), QStringLiteral("A"));
    EXPECT_EQ(state(f), viewing);
}

TEST_P(ListManagerTest, AnEmptyListOpensAndCannotBeDeletedFrom)
{
    clearTable(s(m().table), &file());
    Form *f = openManager();
    ASSERT_TRUE(f);
    EXPECT_EQ(shown(f), QString());
    EXPECT_TRUE(gridEntries(f).isEmpty());
    messages.expect(QStringLiteral("客户数据库不可为空"));
    // With no rows, 删除 gives the same guard message as with a single row; 修改 and 保存 afterwards
    // store nothing, because there is no row to write.
    click(f, QStringLiteral("Command2"));
    click(f, QStringLiteral("Command1"));
    enter(f, QStringLiteral("无处可写"));
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(ListManagerTest, AWriteTheDatabaseRefusesIsToldAndKeepsWhatWasTyped)
{
    fill({QStringLiteral("A"), QStringLiteral("B")});
    // The trigger makes every update on the table abort with the text 'refused', so 保存 fails
    // inside the database.
    ASSERT_TRUE(file()
                    .exec(QStringLiteral(
                              "create trigger refuse before update on \"%1\" begin select raise(abort, 'refused'); end")
                              .arg(s(m().table)))
                    .ok());
    Form *f = openManager();
    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command1"));
    enter(f, QStringLiteral("new"));
    // Accepts whatever message comes; the checks then require the database's error text and a
    // critical icon.
    messages.expectAny();
    click(f, QStringLiteral("Command4"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("refused")));
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    // The typed text and the editing state survive the failure, so the user can save again or
    // cancel.
    EXPECT_EQ(shown(f), QStringLiteral("new"));
    EXPECT_EQ(state(f), editing);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(gridEntries(f), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

// The name generator appends the window name, giving instance names such as
// Managers/ListManagerTest.<test>/mcbj.
INSTANTIATE_TEST_SUITE_P(Managers, ListManagerTest, ::testing::ValuesIn(Managers),
                         [](const ::testing::TestParamInfo<Manager> &param) {
                             return QString::fromUtf16(param.param.window).toStdString();
                         });

class ListManagerWindowsTest : public AppFixture
{};

TEST_F(ListManagerWindowsTest, ThePurposesManagerCarriesItsLabelsAndTheLiveOnesNone)
{
    Form *f = open(QStringLiteral("ytsz2"));
    ASSERT_TRUE(f);
    QStringList texts;
    // Labels whose object names start with qt_ are left out; sorting both lists makes the
    // comparison independent of child order.
    for (QLabel *l : f->findChildren<QLabel *>()) {
        if (!l->objectName().startsWith(u"qt_"))
            texts.append(l->text());
    }
    texts.sort();
    QStringList expected{QStringLiteral("用途管理"), QStringLiteral("用途"), QStringLiteral("点击下表选择")};
    expected.sort();
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(f->label(QStringLiteral("Label1"))->font().bold());

    Form *live = open(QStringLiteral("mcbj"));
    // mcbj, unlike ytsz2, has no Label1 at all.
    EXPECT_TRUE(live->findChildren<QLabel *>(QStringLiteral("Label1")).isEmpty());
}

TEST_F(ListManagerWindowsTest, ThePersonnelManagerChangesTheIssuerTheOrderFormsRead)
{
    // The order forms take the first person as the issuer.
    clearTable(QStringLiteral("rygl"));
    // The second row inserted is the one that must become first by rowid once the current first
    // row is deleted.
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    Form *f = open(QStringLiteral("rygl"));
    messages.expect(QStringLiteral("是否确定删除?"), Answer::Ok);
    click(f, QStringLiteral("Command2"));
    // Deleting while the window is on its first entry removes the lowest rowid, so the issuer
    // query now returns the second person.
    EXPECT_EQ(db().scalar(QStringLiteral("select xm from rygl order by rowid limit 1")).toString(),
              QStringLiteral("李四"));
}

} // namespace
} // namespace prdx::test
