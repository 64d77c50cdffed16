/*
 * Tests how windows built on Form behave at run time. Small Form subclasses declare their controls
 * in twips, and the fixture opens them through the Forms registry. The fixture's helpers then
 * press keys, click, type and record the messages shown. The tests cover the Enter chain, hiding
 * versus unloading, reactivation of the opener, and help on F1. They also cover how a missing or
 * mistyped control is reported, both while a window opens and in its later handlers. The remaining
 * tests cover rollback of a write that throws, check tables, tab pages, control flags and the
 * caret in boxes the program fills.
 */
#include "platform/Database.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTimerEvent>
#include <functional>
#include <new>
#include <stdexcept>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// A small window with a chain of three boxes and two buttons.
class ChainForm : public Form
{
public:
    // Text1 leads to Text2 and then to Command1 on Enter; Text3 and Command2 are left out of the
    // links on purpose. Command1 counts saves and Command2 unloads the window.
    ChainForm()
        : Form(QStringLiteral("chain"))
    {
        setClientSizeTwips(4000, 3000);
        build({
            {Ctl::Text, u"Text1", u"", 100, 100, 1000, 300},
            {Ctl::Text, u"Text2", u"", 100, 500, 1000, 300},
            {Ctl::Text, u"Text3", u"", 100, 900, 1000, 300},
            {Ctl::Button, u"Command1", u"保存(&S)", 100, 1300, 1000, 400},
            {Ctl::Button, u"Command2", u"退出(&X)", 1200, 1300, 1000, 400},
        });
        setEnterLinks({{QStringLiteral("Text1"), QStringLiteral("Text2")},
                       {QStringLiteral("Text2"), QStringLiteral("Command1")}});
        connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { ++saves; });
        connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, [this] { unloadForm(); });
    }
    // The counters let the tests tell a load, once per instance, from an activation, once per
    // opening.
    void onLoad() override { ++loads; }
    void onActivate() override { ++activations; }

    int loads = 0;
    int activations = 0;
    int saves = 0;
};

// A window smaller than its tab control, with a chain across the first page.
class TabForm : public Form
{
public:
    // The tab control, 9000×6000 twips, is larger than the 6000×4000 window. Text2 lies beyond the
    // window's client area but inside the tab, and it is read-only.
    TabForm()
        : Form(QStringLiteral("tabs"))
    {
        setClientSizeTwips(6000, 4000);
        build({{Ctl::Tab, u"SSTab1", u"", 120, 120, 9000, 6000, SongPoints}});
        buildTabPage(QStringLiteral("SSTab1"), QStringLiteral("生产任务单六"),
                     {
                         {Ctl::Text, u"Text1", u"", 240, 720, 1500, 375},
                         {Ctl::Text, u"Text2", u"", 7200, 5040, 1500, 375, 0, CtlFlag::ReadOnly},
                         {Ctl::Button, u"Command1", u"打印(&P)", 240, 1200, 1215, 615},
                     });
        // The second page is made empty and then filled with buildControl, so both ways of placing
        // a control on a page are exercised.
        QWidget *second = buildTabPage(QStringLiteral("SSTab1"), QStringLiteral("Tab 1"));
        buildControl(second, {Ctl::Text, u"Text3", u"", 480, 960, 855, 375});
        // The chain is given as an ordered list here, rather than as pairs as in ChainForm.
        setEnterChain({QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Command1")});
    }
};

class FormRuntimeTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Forms::instance().registerWindow(QStringLiteral("chain"), [] { return new ChainForm; });
        // "other" makes a second, independent ChainForm, so a chain window can open a separate
        // window as its picker.
        Forms::instance().registerWindow(QStringLiteral("other"), [] { return new ChainForm; });
        Forms::instance().registerWindow(QStringLiteral("tabs"), [] { return new TabForm; });
    }
    ChainForm *chain() { return static_cast<ChainForm *>(Forms::instance().get(QStringLiteral("chain"))); }
};

TEST_F(FormRuntimeTest, EnterWithAnyModifierFollowsTheChainAndNeverPressesAButton)
{
    auto *f = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    ASSERT_TRUE(f);
    // Keypad Enter arrives as Key_Enter, so that key is paired with KeypadModifier; every other
    // round uses Key_Return.
    for (auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::KeypadModifier}) {
        box(f, QStringLiteral("Text1"))->setFocus();
        key(f, mods == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, mods);
        EXPECT_EQ(focused(f), QStringLiteral("Text2"));
        key(f, Qt::Key_Return, mods);
        EXPECT_EQ(focused(f), QStringLiteral("Command1"));
    }
    // After four rounds, each ending with the focus on Command1, no save has happened.
    EXPECT_EQ(f->saves, 0) << "the Enter that moved the focus onto the button does not press it";

    box(f, QStringLiteral("Text3"))->setFocus();
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), QStringLiteral("Text3")) << "a box without a link keeps the focus";
    EXPECT_EQ(f->saves, 0);

    // Once the button already has the focus, Enter and Space each click it once, giving 1 and then
    // 2 saves.
    button(f, QStringLiteral("Command1"))->setFocus();
    key(f, Qt::Key_Return);
    EXPECT_EQ(f->saves, 1) << "Enter on a focused button clicks it";
    key(f, Qt::Key_Space);
    EXPECT_EQ(f->saves, 2);
}

TEST_F(FormRuntimeTest, EscClosesNothing)
{
    auto *f = open(QStringLiteral("chain"));
    box(f, QStringLiteral("Text1"))->setFocus();
    key(f, Qt::Key_Escape);
    processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Forms::instance().get(QStringLiteral("chain")));
}

// Hiding keeps the instance: reopening returns the same pointer with its text, loads stays 1 and
// activations rises to 2.
TEST_F(FormRuntimeTest, HideKeepsStateUnloadStartsAfresh)
{
    auto *f = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    EXPECT_EQ(f->loads, 1);
    EXPECT_EQ(f->activations, 1);
    box(f, QStringLiteral("Text1"))->setText(QStringLiteral("kept"));
    f->hideForm();
    EXPECT_EQ(open(QStringLiteral("chain")), f);
    EXPECT_EQ(box(f, QStringLiteral("Text1"))->text(), QStringLiteral("kept"));
    EXPECT_EQ(f->loads, 1);
    EXPECT_EQ(f->activations, 2);

    f->close(); // the close box unloads
    // The close runs its unload through the event loop before the registry is checked.
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("chain")));
    auto *fresh = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(box(fresh, QStringLiteral("Text1"))->text(), QString());
    EXPECT_EQ(fresh->loads, 1);
}

// Hiding the picker activates the caller once; the unload that follows must not activate it a
// second time.
TEST_F(FormRuntimeTest, TheOpenerIsActivatedOnceWhenTheWindowItOpenedHasGone)
{
    auto *caller = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    Form *picker = open(QStringLiteral("other"), caller);
    ASSERT_TRUE(picker);
    EXPECT_EQ(caller->activations, 1);
    picker->hideForm();
    EXPECT_EQ(caller->activations, 2);
    picker->unloadForm();
    processEvents();
    EXPECT_EQ(caller->activations, 2) << "only once per opening";
    // A name never registered opens nothing and returns null.
    EXPECT_FALSE(Forms::instance().open(QStringLiteral("nosuchwindow")));
}

TEST_F(FormRuntimeTest, F1OpensTheHelpFileAndAMissingFileIsToldWithItsPath)
{
    auto *f = open(QStringLiteral("chain"));
    box(f, QStringLiteral("Text1"))->setFocus();
    // The expectation is set before F1, because the message about the missing file is shown during
    // the key press.
    messages.expect(QStringLiteral("找不到帮助文件 %1").arg(path(QStringLiteral("prdx.html"))));
    key(f, Qt::Key_F1);
    ASSERT_EQ(desktop.helpOpened.size(), 1u);
    EXPECT_EQ(desktop.helpOpened[0].first, path(QStringLiteral("prdx.html")));
}

// at<T> looks a control up by name and type. An unknown name (Text9) and a known name of the wrong
// type (Command1 as QLineEdit) both throw MissingControl. Its controlName reads "name (type)", and
// what() names both the window and the control.
TEST_F(FormRuntimeTest, AMissingOrMistypedControlFailsWithItsName)
{
    auto *f = open(QStringLiteral("chain"));
    EXPECT_EQ(f->at<QLineEdit>(QStringLiteral("Text2")), box(f, QStringLiteral("Text2")));
    for (const auto &[name, kind] : {std::pair{u"Text9"_s, "QLineEdit"}, std::pair{u"Command1"_s, "QLineEdit"}}) {
        try {
            f->at<QLineEdit>(name);
            ADD_FAILURE() << "no failure for " << name.toStdString();
        } catch (const MissingControl &missing) {
            EXPECT_EQ(missing.controlName(), name + u" ("_s + QLatin1StringView(kind) + u')');
            EXPECT_NE(std::string(missing.what()).find("chain"), std::string::npos) << missing.what();
            EXPECT_NE(std::string(missing.what()).find(name.toStdString()), std::string::npos) << missing.what();
        }
    }
}

// A window whose table lacks a control it uses: when its set-up, its load step,
// its key rules or its first activation reach for it, the window refuses to open and says which.
class BrokenForm : public Form
{
public:
    // Each value picks the one stage at which the window reaches for a control its table lacks.
    enum Fault
    {
        InSetUp,
        InLoadStep,
        InEnterLink,
        InActivation
    };
    explicit BrokenForm(Fault fault)
        : Form(QStringLiteral("broken"))
        , m_fault(fault)
    {
        build({
            {Ctl::Text, u"Text1", u"", 100, 100, 1000, 300},
            {Ctl::Button, u"Command1", u"保存(&S)", 100, 500, 1000, 400},
        });
        // Command2 is not in the table, so the connect fails while the window is being
        // constructed.
        if (fault == InSetUp)
            connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, [] {});
        // The link target Text2 is missing; the expected message calls it a QWidget, because a
        // link target is not asked for as a particular type.
        if (fault == InEnterLink)
            setEnterLinks({{QStringLiteral("Text1"), QStringLiteral("Text2")}});
    }
    void onLoad() override
    {
        // Command1 exists, but as a button, so asking for it as a box fails on its type.
        if (m_fault == InLoadStep)
            box(QStringLiteral("Command1"))->setText(QStringLiteral("x"));
    }
    void onActivate() override
    {
        // The first activation reaches for Label1, which the table lacks, so the window fails
        // while it is being shown.
        if (m_fault == InActivation)
            label(QStringLiteral("Label1"))->setText(QStringLiteral("x"));
    }

private:
    Fault m_fault;
};

TEST_F(FormRuntimeTest, AWindowLackingAControlItUsesRefusesToOpenNamingIt)
{
    const struct
    {
        BrokenForm::Fault fault;
        QString message;
    } cases[] = {
        {BrokenForm::InSetUp, u"窗口 broken 缺少控件 Command2 (QPushButton)，无法打开。"_s},
        {BrokenForm::InLoadStep, u"窗口 broken 缺少控件 Command1 (QLineEdit)，无法打开。"_s},
        {BrokenForm::InEnterLink, u"窗口 broken 缺少控件 Text2 (QWidget)，无法打开。"_s},
        {BrokenForm::InActivation, u"窗口 broken 缺少控件 Label1 (QLabel)，无法打开。"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const BrokenForm::Fault fault = c.fault;
        // Each round registers "broken" again, with a factory that captures that round's fault.
        Forms::instance().registerWindow(QStringLiteral("broken"), [fault] { return new BrokenForm(fault); });
        messages.expect(c.message);
        // A refused window returns null, leaves nothing in the registry and shows one critical
        // "程序错误" message naming the control and its type.
        EXPECT_EQ(Forms::instance().open(QStringLiteral("broken")), nullptr);
        EXPECT_EQ(Forms::instance().get(QStringLiteral("broken")), nullptr);
        EXPECT_TRUE(messages.allAnswered());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, u"程序错误"_s);
        EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
    }
    // Shown without modality (the main window), it refuses the same way.
    Forms::instance().registerWindow(QStringLiteral("broken"), [] { return new BrokenForm(BrokenForm::InActivation); });
    messages.expect(u"窗口 broken 缺少控件 Label1 (QLabel)，无法打开。"_s);
    // The modeless path must refuse in the same way and leave the registry empty.
    EXPECT_EQ(Forms::instance().showModeless(QStringLiteral("broken")), nullptr);
    EXPECT_EQ(Forms::instance().get(QStringLiteral("broken")), nullptr);
    EXPECT_TRUE(messages.allAnswered());

    // The program goes on: another window opens as before.
    auto *f = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->loads, 1);
}

// A window that opened whole, whose handlers then reach for controls it
// lacks: a click, a key, its timer, its close box, and its activation when a
// window it opened has gone. Its button Command3 works.
class LateFaultForm : public Form
{
public:
    // The constructor only connects handlers, so the window opens whole, and each handler reaches
    // for a missing control only when it runs. The 60-second timer never fires on its own during
    // the test.
    LateFaultForm()
        : Form(u"late"_s)
    {
        setWindowTitle(u"迟到的单据"_s);
        setClientSizeTwips(4000, 3000);
        build({
            {Ctl::Text, u"Text1", u"", 100, 100, 1000, 300},
            {Ctl::Button, u"Command1", u"保存(&S)", 100, 500, 1000, 400},
            {Ctl::Button, u"Command2", u"选择", 1200, 500, 1000, 400},
            {Ctl::Button, u"Command3", u"计数", 2300, 500, 1000, 400},
            {Ctl::Button, u"Command4", u"大查询", 100, 1000, 1000, 400},
            {Ctl::Button, u"Command5", u"出错", 1200, 1000, 1000, 400},
        });
        connect(button(u"Command1"_s), &QPushButton::clicked, this, [this] { box(u"Text9"_s)->clear(); });
        connect(button(u"Command2"_s), &QPushButton::clicked, this,
                [this] { Forms::instance().open(u"other"_s, this); });
        connect(button(u"Command3"_s), &QPushButton::clicked, this, [this] { ++counted; });
        connect(button(u"Command4"_s), &QPushButton::clicked, this, [] { throw std::bad_alloc(); });
        connect(button(u"Command5"_s), &QPushButton::clicked, this, [] { throw std::runtime_error("vector::at"); });
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { label(u"Label9"_s)->clear(); });
        timer->start(60'000);
    }
    // The first activation, on opening, does nothing; only later ones, such as the return from a
    // picker, reach for Command9.
    void onActivate() override
    {
        if (++activations > 1)
            button(u"Command9"_s)->setFocus();
    }
    // The close box reaches for Combo9 before the unload can be allowed.
    bool onQueryUnload() override
    {
        at<QComboBox>(u"Combo9"_s)->clear();
        return true;
    }

    QTimer *timer = nullptr;
    int activations = 0;
    int counted = 0;

protected:
    // F5 reaches for Check9; every other key goes to Form's own key handling, so Enter and F1
    // still work.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_F5)
            at<QCheckBox>(u"Check9"_s)->toggle();
        else
            Form::keyPressEvent(event);
    }
};

// The fault is told once, naming the window and the control; that window
// stays open with what was typed, another window keeps its half-typed order,
// and the program goes on.
TEST_F(FormRuntimeTest, AControlMissingAfterOpeningIsToldAndTheProgramGoesOn)
{
    Forms::instance().registerWindow(u"late"_s, [] { return new LateFaultForm; });
    Form *typing = open(u"chain"_s);
    ASSERT_TRUE(typing);
    type(typing, u"Text1"_s, u"未保存的订单"_s);
    auto *late = static_cast<LateFaultForm *>(open(u"late"_s));
    ASSERT_TRUE(late);
    type(late, u"Text1"_s, u"正在输入"_s);

    const struct
    {
        const char *handler;
        std::function<void()> act;
        QString control;
        // When other is empty, the case is a missing control and the message is built from
        // control; otherwise other is the whole text expected.
        QString other = {}; // what a fault other than a missing control is told as
    } cases[] = {
        {"click", [&] { click(late, u"Command1"_s); }, u"Text9 (QLineEdit)"_s},
        {"key",
         [&] {
             box(late, u"Text1"_s)->setFocus();
             key(late, Qt::Key_F5);
         },
         u"Check9 (QCheckBox)"_s},
        {"timer",
         [&] {
             // Sending a QTimerEvent with the timer's own id makes the QTimer emit timeout at
             // once, instead of waiting a minute.
             QTimerEvent tick(late->timer->timerId());
             QCoreApplication::sendEvent(late->timer, &tick);
         },
         u"Label9 (QLabel)"_s},
        {"close box", [&] { late->close(); }, u"Combo9 (QComboBox)"_s},
        {"out of memory", [&] { click(late, u"Command4"_s); }, {}, u"内存不足，此操作未能完成。"_s},
        {"another fault", [&] { click(late, u"Command5"_s); }, {}, u"程序出现意外错误，此操作未能完成。"_s},
        {"activation on return",
         [&] {
             // Command2 opens "other" with late as its opener; that window's Command2 unloads it,
             // which activates late a second time and reaches for Command9.
             click(late, u"Command2"_s);
             Form *picker = Forms::instance().get(u"other"_s);
             ASSERT_TRUE(picker);
             click(picker, u"Command2"_s); // its exit button
         },
         u"Command9 (QPushButton)"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.handler);
        // For the click on Command1, for example, this gives "窗口 迟到的单据 缺少控件 Text9
        // (QLineEdit)，此操作未能完成。", using the window title rather than the name "late".
        const QString told =
            c.other.isEmpty() ? u"窗口 迟到的单据 缺少控件 %1，此操作未能完成。"_s.arg(c.control) : c.other;
        messages.expect(told);
        c.act();
        processEvents();
        EXPECT_TRUE(messages.allAnswered());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, told);
        EXPECT_EQ(messages.shown.back().title, u"程序错误"_s);
        EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
        // After each fault the same instance stays registered and visible, so the next case runs
        // against it.
        EXPECT_EQ(Forms::instance().get(u"late"_s), late);
        EXPECT_TRUE(late->isVisible());
    }
    EXPECT_EQ(box(late, u"Text1"_s)->text(), u"正在输入"_s);
    EXPECT_EQ(box(typing, u"Text1"_s)->text(), u"未保存的订单"_s);
    EXPECT_TRUE(typing->isVisible());
    // An untouched handler still works after all seven faults.
    click(late, u"Command3"_s);
    EXPECT_EQ(late->counted, 1);
}

// A window that saves a name on its own connection, in one transaction:
// 出错 writes its row and then fails unexpectedly; 保存 saves.
class SavingForm : public Form
{
public:
    // The window opens its own Database connection on the file, separate from the fixture's db().
    explicit SavingForm(const QString &file)
        : Form(u"saving"_s)
        , m_db(Database::open(file))
    {
        setClientSizeTwips(4000, 3000);
        build({
            {Ctl::Button, u"Command1", u"出错", 100, 100, 1000, 400},
            {Ctl::Button, u"Command2", u"保存(&S)", 1200, 100, 1000, 400},
        });
        // The row is written inside the transaction and then the exception leaves it; the test
        // expects that row to be gone afterwards.
        connect(button(u"Command1"_s), &QPushButton::clicked, this, [this] {
            (void)m_db->transaction([this]() -> Status {
                (void)save(u"写了一半"_s);
                throw std::runtime_error("vector::at");
            });
        });
        connect(button(u"Command2"_s), &QPushButton::clicked, this,
                [this] { saved = m_db->transaction([this] { return save(u"已保存"_s); }); });
    }

    // saved starts as a failure, so a pass later proves that Command2's transaction ran.
    Status saved = Status::failure(u"未保存"_s);

private:
    Status save(const QString &name) { return m_db->exec(u"insert into mc values (?)"_s, {name}); }
    std::unique_ptr<Database> m_db;
};

// A fault caught half way through a write leaves nothing of it: the half
// written row is gone, the window's next save is stored for good, and another
// connection (another window's, a job's) writes at once.
TEST_F(FormRuntimeTest, AFaultInsideAWriteUndoesItAndTheNextSaveIsStored)
{
    clearTable(u"mc"_s);
    Forms::instance().registerWindow(u"saving"_s, [this] { return new SavingForm(path(u"prdx.db"_s)); });
    auto *w = static_cast<SavingForm *>(open(u"saving"_s));
    ASSERT_TRUE(w);

    messages.expect(u"程序出现意外错误，此操作未能完成。"_s);
    click(w, u"Command1"_s);
    EXPECT_TRUE(messages.allAnswered());

    click(w, u"Command2"_s);
    EXPECT_TRUE(w->saved.ok()) << w->saved.message().toStdString();
    // The fixture's connection writing at once shows that the thrown transaction left no open
    // write holding the database.
    const Status other = db().exec(u"insert into mc values (?)"_s, {u"另一窗口"_s});
    EXPECT_TRUE(other.ok()) << other.message().toStdString();

    // What a later start of the program reads.
    auto fresh = Database::open(path(u"prdx.db"_s));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(column(u"mc"_s, u"mc"_s, fresh.get()), (QStringList{u"已保存"_s, u"另一窗口"_s}));
}

// A check table with a wrong name fails at the first save, even where an
// earlier check would stop the save first; a right table runs as before.
TEST_F(FormRuntimeTest, ChecksNamingAMissingBoxFailWithTheName)
{
    auto *f = open(QStringLiteral("chain"));
    const CheckStyle style{u"提示"_s, Icon::Information, {}};
    const FieldCheck empty{u"Text1"_s, FieldCheck::Missing, u"请输入"_s, 0, {}};
    // Text1 is empty, so the first check alone would stop the save. The wrong name in the second
    // check must still throw, so every name is checked before any check runs.
    for (const QString &wrong : {u"Text9"_s, u"Command1"_s}) {
        try {
            RunChecks(f, {empty, {wrong, FieldCheck::TooLong, u"太长"_s, 5, {}}}, style);
            ADD_FAILURE() << "no failure for " << wrong.toStdString();
        } catch (const MissingControl &missing) {
            EXPECT_TRUE(missing.controlName().startsWith(wrong + u" ("_s)) << missing.what();
            EXPECT_NE(std::string(missing.what()).find(wrong.toStdString()), std::string::npos) << missing.what();
        }
    }
    // With a correct table, the empty Text1 shows its message, RunChecks returns false and the
    // focus goes to Text1.
    messages.expect(u"请输入"_s);
    EXPECT_FALSE(RunChecks(f, {empty, {u"Text2"_s, FieldCheck::TooLong, u"太长"_s, 5, {}}}, style));
    EXPECT_EQ(focused(f), u"Text1"_s);
}

TEST_F(FormRuntimeTest, TabPageControlsAreFoundByNameAndPlacedFromTheTabControlsCorner)
{
    auto *f = open(QStringLiteral("tabs"));
    auto *tab = f->at<QTabWidget>(QStringLiteral("SSTab1"));
    // Positions and sizes are twips converted by px; the tab's geometry keeps its full 9000×6000
    // even though the window is smaller.
    EXPECT_EQ(tab->geometry(), QRect(px(120), px(120), px(9000), px(6000)));
    EXPECT_GT(tab->width(), f->width()) << "a tab control may be larger than its window";
    ASSERT_EQ(tab->count(), 2);
    EXPECT_EQ(tab->tabText(0), u"生产任务单六"_s);
    EXPECT_EQ(tab->tabText(1), u"Tab 1"_s);
    EXPECT_EQ(tab->currentIndex(), 0);

    const struct
    {
        QString name;
        int left, top;
    } places[] = {{u"Text1"_s, 240, 720}, {u"Text2"_s, 7200, 5040}, {u"Command1"_s, 240, 1200}, {u"Text3"_s, 480, 960}};
    for (const auto &p : places) {
        QWidget *w = f->at(p.name);
        // Each page control's origin, mapped into the tab widget, equals its twips measured from
        // the tab's corner, including Text2 at 7200,5040.
        EXPECT_EQ(w->mapTo(tab, QPoint(0, 0)), QPoint(px(p.left), px(p.top))) << p.name.toStdString();
    }
    EXPECT_TRUE(box(f, u"Text2"_s)->isReadOnly());

    box(f, u"Text1"_s)->setFocus();
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), u"Text2"_s);
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), u"Command1"_s);

    box(f, u"Text1"_s)->setText(u"kept"_s);
    EXPECT_TRUE(box(f, u"Text1"_s)->isVisible());
    // Text3 is on the second page, so it stays hidden until that page is chosen.
    EXPECT_FALSE(box(f, u"Text3"_s)->isVisible());
    tab->setCurrentIndex(1);
    EXPECT_FALSE(box(f, u"Text1"_s)->isVisible()) << "another page hides the first page's controls";
    EXPECT_FALSE(button(f, u"Command1"_s)->isVisible());
    EXPECT_TRUE(box(f, u"Text3"_s)->isVisible());
    EXPECT_EQ(box(f, u"Text3"_s)->mapTo(tab, QPoint(0, 0)), QPoint(px(480), px(960)));
    // Switching pages back shows the first page's controls again with their text intact.
    tab->setCurrentIndex(0);
    EXPECT_TRUE(box(f, u"Text1"_s)->isVisible());
    EXPECT_EQ(box(f, u"Text1"_s)->text(), u"kept"_s);
}

TEST_F(FormRuntimeTest, ControlFlagsMakeBoxesReadOnlyHiddenBoldOrAligned)
{
    Form f(u"flags"_s);
    f.setClientSizeTwips(6000, 3000);
    // A name assembled at run time ("Text7") must be accepted just like a literal one.
    const QString name = u"Text"_s + QString::number(7); // names built at run time are taken too
    f.build({
        {Ctl::Text, name, u"", 100, 100, 1000, 300, SongPoints, CtlFlag::ReadOnly | CtlFlag::CentreText},
        {Ctl::Text, u"Text8", u"", 100, 500, 1000, 300, 0, CtlFlag::Hidden},
        {Ctl::Label, u"Label1", u"合计", 100, 900, 1000, 300, 12, CtlFlag::Bold | CtlFlag::RightText},
        {Ctl::Text, u"Text9", u"", 100, 1300, 1000, 300},
    });
    f.show();
    const auto *centred = f.at<QLineEdit>(u"Text7"_s);
    EXPECT_TRUE(centred->isReadOnly());
    EXPECT_EQ(centred->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // SongPoints gives the box a 10.5-point font, while the label asks for 12 points directly.
    EXPECT_EQ(centred->font().pointSizeF(), 10.5);
    EXPECT_FALSE(f.at<QLineEdit>(u"Text8"_s)->isVisible());
    const auto *label = f.at<QLabel>(u"Label1"_s);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const auto *plain = f.at<QLineEdit>(u"Text9"_s);
    // A box with no flags is visible, editable, not bold and left-aligned.
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(plain->isReadOnly());
    EXPECT_FALSE(plain->font().bold());
    EXPECT_EQ(plain->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(FormRuntimeTest, ABoxFilledByTheProgramShowsTheStartOfItsText)
{
    Form f(u"start"_s);
    f.setClientSizeTwips(4000, 2000);
    f.build({{Ctl::Text, u"Text1", u"", 100, 100, 1200, 300}, {Ctl::Text, u"Text2", u"", 100, 500, 1200, 300}});
    f.show();
    // Making the window active lets setFocus give real focus, so the text is set while the user
    // works in another box.
    QApplication::setActiveWindow(&f);
    // The user works in another box.
    f.at<QLineEdit>(u"Text2"_s)->setFocus();
    processEvents();
    auto *b = f.at<QLineEdit>(u"Text1"_s);
    const QString name = u"上海浦东新区某某精密机械贸易有限公司"_s;
    b->setText(name);
    processEvents();
    // The caret at the start keeps the name's first characters in view.
    EXPECT_EQ(b->cursorPosition(), 0);
    // With the caret at 0, its rectangle stays in the left half of the box, so the start of the
    // long name is the part shown.
    EXPECT_LT(b->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), b->width() / 2);
    // The same text put there again, as a window does each time it becomes active.
    b->setText(name);
    EXPECT_EQ(b->cursorPosition(), 0);
    // A selection the program makes stays, so typing replaces the text.
    b->selectAll();
    EXPECT_EQ(b->selectedText(), name);

    // Typing still goes on where the caret is.
    type(&f, u"Text1"_s, u"abc"_s);
    EXPECT_EQ(b->text(), u"abc"_s);
    // Typed text goes where the caret is: "abc" replaces the selection and leaves the caret at 3.
    EXPECT_EQ(b->cursorPosition(), 3);

    // Once the user has gone on, what the program puts there shows from its start again.
    f.at<QLineEdit>(u"Text2"_s)->setFocus();
    b->setText(name);
    EXPECT_EQ(b->cursorPosition(), 0);
}

} // namespace
} // namespace prdx::test
