/*
 * Checks four list "add" windows through one parameterised suite driven by the AddWindows table,
 * plus a plain suite for the purpose windows, the main window and placement. Each AddWindow row
 * gives the form to open, the table and column it writes, and whether it writes through sjk()
 * rather than db(). A row also lists the texts expected on screen and in messages, and whether a
 * refused duplicate keeps its text. The fixture seeds the table, reads back the column, and
 * presses Command1 after focusing it, as a mouse click would. The tests cover the opening state,
 * empty input, stored text, duplicates checked against the table as it stands, Enter, unloading,
 * and a database error raised by a trigger.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace prdx::test {
namespace {

// What each add window must show and say, written out as the user sees it.
struct AddWindow
{
    // Name passed to open() and looked up in Forms.
    const char16_t *window;
    // Expected window title.
    const char16_t *caption;
    // Table and column that an add writes and that duplicates are checked against.
    const char16_t *table;
    const char16_t *column;
    // Selects sjk() instead of db() through file().
    bool secondFile;
    // Expected text of Label1 and of the Command1 add button.
    const char16_t *label;
    const char16_t *addCaption;
    // Name of the button that unloads the window, and its caption.
    const char16_t *exitButton;
    const char16_t *exitCaption;
    // Message and title shown when the box is empty.
    const char16_t *emptyMessage;
    const char16_t *emptyTitle;
    // Message and title shown when the text is already stored.
    const char16_t *duplicateMessage;
    const char16_t *duplicateTitle;
    // When set, a refused duplicate stays in the box with the focus on Command1; otherwise the box
    // is emptied and focused.
    bool keepsRefusedText;
};

// Only the ytsz1 row writes through sjk(), exits with Command3 and keeps refused text.
const AddWindow AddWindows[] = {
    {u"mctj", u"名称添加", u"mc", u"mc", false, u"产品名称", u"确认添加", u"Command2", u"退出", u"请输入内件名称",
     u"内件名称添加", u"此名称已存在！", u"提示窗口", false},
    {u"dwtj", u"单位名称添加", u"dwgl", u"dw", false, u"产品名称", u"确认添加", u"Command2", u"退出", u"单位",
     u"单位添加", u"此单位名称已存在！", u"提示窗口", false},
    {u"rytj", u"人员添加", u"rygl", u"xm", false, u"姓名", u"确认添加(&Q)", u"Command2", u"退出(&X)", u"请输入人员姓名",
     u"人员添加", u"此人员已存在！", u"提示窗口", false},
    {u"ytsz1", u"用途添加", u"ytb", u"yt", true, u"请输入用途", u"保存", u"Command3", u"退出", u"请输入用途", u"用途",
     u"此用途已存在,请重新输入", u"用途添加", true},
};

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// GoogleTest calls this to print a parameter, so failures name the window rather than dumping the
// struct's bytes.
void PrintTo(const AddWindow &w, std::ostream *os)
{
    *os << QString::fromUtf16(w.window).toStdString();
}

// Types as a user does, into the list's box.
void enter(Form *f, const QString &text)
{
    AppFixture::type(f, QStringLiteral("Text1"), text);
}

class ListAddWindowTest : public AppFixture, public ::testing::WithParamInterface<AddWindow>
{
protected:
    const AddWindow &w() const { return GetParam(); }
    // Every seed, read and trigger in a test goes through this choice, so it matches the database
    // the window writes.
    Database &file() { return w().secondFile ? sjk() : db(); }
    // Empties the table and then inserts each entry as a one-column record in order.
    void fill(const QStringList &entries)
    {
        clearTable(s(w().table), &file());
        for (const QString &e : entries)
            insert(s(w().table), {e}, &file());
    }
    QStringList stored() { return column(s(w().table), s(w().column), &file()); }
    Form *openWindow() { return open(s(w().window)); }
    static QString text(Form *f) { return f->box(QStringLiteral("Text1"))->text(); }
    // A click as the mouse gives it: the add button then holds the focus.
    void add(Form *f)
    {
        // Focusing first makes the later focus checks see Command1 holding the focus, as it would
        // after a mouse click.
        button(f, QStringLiteral("Command1"))->setFocus();
        click(f, QStringLiteral("Command1"));
    }
};

TEST_P(ListAddWindowTest, OpensWithItsTextsAndAnEmptyFocusedBox)
{
    Form *f = openWindow();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), s(w().caption));
    EXPECT_EQ(f->label(QStringLiteral("Label1"))->text(), s(w().label));
    EXPECT_EQ(f->button(QStringLiteral("Command1"))->text(), s(w().addCaption));
    EXPECT_EQ(f->button(s(w().exitButton))->text(), s(w().exitCaption));
    // The add button must sit left of the exit button and below the box.
    EXPECT_LT(f->button(QStringLiteral("Command1"))->x(), f->button(s(w().exitButton))->x());
    EXPECT_GT(f->button(QStringLiteral("Command1"))->y(), f->box(QStringLiteral("Text1"))->y());
    EXPECT_EQ(text(f), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text1"));
}

TEST_P(ListAddWindowTest, AnEmptyBoxGivesItsMessageAndStoresNothing)
{
    fill({QStringLiteral("甲")});
    Form *f = openWindow();
    messages.expect(s(w().emptyMessage));
    add(f);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, s(w().emptyTitle));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
    EXPECT_EQ(focused(f), QStringLiteral("Text1"));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("甲")}));
}

TEST_P(ListAddWindowTest, ASuccessfulAddStoresTheTextAsTypedWithoutAMessage)
{
    fill({QStringLiteral("甲")});
    Form *f = openWindow();
    // Text with outer spaces, an apostrophe or only spaces is stored unchanged, unlike the empty
    // box that is refused.
    const QStringList typed{QStringLiteral("  乙 "), QStringLiteral("O'Brien"), QStringLiteral("   ")};
    for (const QString &t : typed) {
        enter(f, t);
        add(f);
        EXPECT_EQ(text(f), QString());
        EXPECT_EQ(focused(f), QStringLiteral("Command1")) << "the focus is not moved";
    }
    EXPECT_TRUE(messages.shown.empty());
    // Stored order is seed order followed by typing order.
    EXPECT_EQ(stored(), QStringList({QStringLiteral("甲")}) + typed);
    // Only the list column is written, as a new record of its own.
    EXPECT_EQ(rows(s(w().table), &file()).size(), 4u);
}

TEST_P(ListAddWindowTest, ATextTheListHoldsIsRefusedAgainstTheListAsStoredAtThatMoment)
{
    fill({QStringLiteral("甲"), QStringLiteral("乙")});
    Form *f = openWindow();
    // Entered by another window after this one opened.
    insert(s(w().table), {QStringLiteral("丙")}, &file());
    // Adding 丁 through this window gives three kinds of duplicates: one seeded, one inserted after
    // opening, and one added here.
    enter(f, QStringLiteral("丁"));
    add(f);
    for (const QString &t : {QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")}) {
        SCOPED_TRACE(t.toStdString());
        enter(f, t);
        messages.expect(s(w().duplicateMessage));
        add(f);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, s(w().duplicateTitle));
        EXPECT_EQ(messages.shown.back().buttons, Buttons::Ok);
        EXPECT_EQ(messages.shown.back().icon, Icon::None);
        // The focus and box afterwards depend on the row's keepsRefusedText.
        if (w().keepsRefusedText) {
            EXPECT_EQ(text(f), t);
            EXPECT_EQ(focused(f), QStringLiteral("Command1"));
        } else {
            EXPECT_EQ(text(f), QString());
            EXPECT_EQ(focused(f), QStringLiteral("Text1"));
        }
    }
    EXPECT_EQ(stored(),
              QStringList({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")}));
}

TEST_P(ListAddWindowTest, TheDuplicateTestIsTheDatabasesComparisonOfTheTextAsTyped)
{
    fill({QStringLiteral("Box")});
    Form *f = openWindow();
    // Each variant differs from "Box" by spaces or case and is accepted, so the text is neither
    // trimmed nor case-folded before the check.
    for (const QString &t : {QStringLiteral("Box "), QStringLiteral(" Box"), QStringLiteral("box")}) {
        enter(f, t);
        add(f);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(stored(), QStringList({QStringLiteral("Box"), QStringLiteral("Box "), QStringLiteral(" Box"),
                                     QStringLiteral("box")}));
}

TEST_P(ListAddWindowTest, AnEmptyListTakesItsFirstEntryAndEnterAddsNothing)
{
    clearTable(s(w().table), &file());
    Form *f = openWindow();
    enter(f, QStringLiteral("第一"));
    // Enter stores nothing and leaves the text and the focus as they were.
    key(f, Qt::Key_Return);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(text(f), QStringLiteral("第一"));
    EXPECT_EQ(focused(f), QStringLiteral("Text1"));
    add(f);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("第一")}));
}

TEST_P(ListAddWindowTest, ExitAndTheCloseBoxUnloadAndTheNextOpeningHasAnEmptyBox)
{
    Form *f = openWindow();
    enter(f, QStringLiteral("未加"));
    click(f, s(w().exitButton));
    // Events are processed before checking that Forms no longer holds the window.
    processEvents();
    EXPECT_FALSE(Forms::instance().get(s(w().window)));

    f = openWindow();
    EXPECT_EQ(text(f), QString());
    enter(f, QStringLiteral("未加"));
    // The close box is checked the same way as the exit button.
    f->close();
    processEvents();
    EXPECT_FALSE(Forms::instance().get(s(w().window)));
    f = openWindow();
    EXPECT_EQ(text(f), QString());
    EXPECT_FALSE(stored().contains(QStringLiteral("未加")));
}

TEST_P(ListAddWindowTest, AnAddTheDatabaseRefusesIsToldAndKeepsTheText)
{
    fill({QStringLiteral("A")});
    // The trigger makes every insert into the table abort with "refused", so the window's error
    // path is the only outcome.
    ASSERT_TRUE(file()
                    .exec(QStringLiteral(
                              "create trigger refuse before insert on \"%1\" begin select raise(abort, 'refused'); end")
                              .arg(s(w().table)))
                    .ok());
    Form *f = openWindow();
    enter(f, QStringLiteral("new"));
    // Any message is accepted; its text and icon are checked afterwards.
    messages.expectAny();
    add(f);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("refused")));
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    EXPECT_EQ(text(f), QStringLiteral("new"));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("A")}));
}

INSTANTIATE_TEST_SUITE_P(AddWindows, ListAddWindowTest, ::testing::ValuesIn(AddWindows),
                         [](const ::testing::TestParamInfo<AddWindow> &param) {
                             return QString::fromUtf16(param.param.window).toStdString();
                         });

class ListAddWindowsTest : public AppFixture
{};

// Command2 in ytsz1 leaves the window open, keeps the typed text and stores nothing.
TEST_F(ListAddWindowsTest, ThePurposesWindowsMiddleButtonDoesNothing)
{
    Form *f = open(QStringLiteral("ytsz1"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->button(QStringLiteral("Command2"))->text(), QStringLiteral("取消"));
    enter(f, QStringLiteral("留着"));
    click(f, QStringLiteral("Command2"));
    processEvents();
    EXPECT_EQ(Forms::instance().get(QStringLiteral("ytsz1")), f);
    EXPECT_EQ(f->box(QStringLiteral("Text1"))->text(), QStringLiteral("留着"));
    EXPECT_FALSE(column(QStringLiteral("ytb"), QStringLiteral("yt"), &sjk()).contains(QStringLiteral("留着")));
}

TEST_F(ListAddWindowsTest, OnlyThePurposesWindowsBringTheMainWindowBackWhenTheyLeave)
{
    struct Case
    {
        const char16_t *window;
        const char16_t *exitButton;
        bool showsMainWindow;
    };
    const Case cases[] = {
        {u"ytsz1", u"Command3", true},
        {u"ytsz2", u"Command5", true},
        {u"mctj", u"Command2", false},
        {u"mcbj", u"Command5", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(s(c.window).toStdString());
        // The main window is shown and then hidden, so its visibility afterwards shows whether
        // leaving brought it back.
        Form *main = Forms::instance().showModeless(QStringLiteral("zbd"));
        ASSERT_TRUE(main);
        main->hide();
        Form *f = open(s(c.window));
        click(f, s(c.exitButton));
        processEvents();
        EXPECT_FALSE(Forms::instance().get(s(c.window))) << "the window is unloaded";
        EXPECT_EQ(main->isVisible(), c.showsMainWindow);
    }
}

TEST_F(ListAddWindowsTest, EveryListWindowIsReachedByTheNameTheMainWindowUsesAndOpensInItsPlace)
{
    // Expected placement for each list window under the name the main window opens it by.
    const std::pair<const char16_t *, Form::Placement> windows[] = {
        {u"mcbj", Form::Placement::CentreMainWindow}, {u"rygl", Form::Placement::CentreScreen},
        {u"dwgl", Form::Placement::SystemDefault},    {u"ytsz2", Form::Placement::SystemDefault},
        {u"mctj", Form::Placement::CentreScreen},     {u"dwtj", Form::Placement::SystemDefault},
        {u"rytj", Form::Placement::CentreScreen},     {u"ytsz1", Form::Placement::SystemDefault},
    };
    for (const auto &[name, placement] : windows) {
        Form *f = open(s(name));
        ASSERT_TRUE(f) << s(name).toStdString();
        EXPECT_EQ(f->formName(), s(name));
        EXPECT_EQ(f->placement(), placement) << s(name).toStdString();
        // Each window is unloaded and events are processed before the next one opens.
        f->unloadForm();
        processEvents();
    }

    // The item-name manager stands over the middle of the main window, wherever that is.
    Form *main = Forms::instance().showModeless(QStringLiteral("zbd"));
    ASSERT_TRUE(main);
    // Moving the main window away from the screen centre makes centring on the main window
    // distinguishable from centring on the screen.
    main->move(40, 30);
    Form *f = open(QStringLiteral("mcbj"));
    const QPoint offset = f->frameGeometry().center() - main->frameGeometry().center();
    // A Manhattan distance of at most 2 pixels between the centres allows for rounding.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

} // namespace
} // namespace prdx::test
