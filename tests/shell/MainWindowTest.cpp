/*
 * Exercises the main window "zbd", which the fixture's SetUp shows modeless and makes active
 * before each test. The helpers move the mouse over a menu label so the highlight settles on it,
 * then click the highlight label; the caption it then shows decides which group of Command buttons
 * appears, or which page, box or exit question follows. visibleButtons scans all 26 buttons in
 * ascending order, so every expected list is given the same way. Other tests cover the clock
 * timer, the menu bar, the window registry in Forms, the calculator, the help file and the exit
 * question.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

namespace prdx::test {
namespace {

// A stand-in for a window the main window opens: it only records that it was opened.
class TargetWindow : public Form
{
public:
    // Carries only the name it is given and a fixed client size of 3000 by 2000 twips, so Forms
    // can load and show it under the name it was registered with.
    explicit TargetWindow(const QString &name)
        : Form(name)
    {
        setClientSizeTwips(3000, 2000);
    }
};

// Built once on first call, as a function-local static; visibleButtons walks this list, which is
// why its result is always in ascending button order from Command1 to Command26.
const QStringList &allButtons()
{
    static const QStringList names = [] {
        QStringList list;
        for (int i = 1; i <= 26; ++i)
            list.append(QStringLiteral("Command%1").arg(i));
        return list;
    }();
    return names;
}

// Maps numbers to button names in the order given, e.g. {1, 4, 5} gives Command1, Command4,
// Command5; callers list numbers ascending to match visibleButtons.
QStringList commands(std::initializer_list<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list.append(QStringLiteral("Command%1").arg(n));
    return list;
}

class MainWindowTest : public AppFixture
{
protected:
    // Base SetUp runs first so the fixture's services exist before the window loads; an ASSERT
    // failing here stops the test before its body runs.
    void SetUp() override
    {
        AppFixture::SetUp();
        main = Forms::instance().showModeless(QStringLiteral("zbd"));
        ASSERT_TRUE(main);
        // The main window is made active so key clicks such as F1 and Esc reach it.
        QApplication::setActiveWindow(main);
        processEvents();
    }

    // Menu labels form a control array, addressed by index inside the name.
    QLabel *menuLabel(int index) { return main->label(QStringLiteral("Label1(%1)").arg(index)); }
    QLabel *highlightLabel() { return main->label(QStringLiteral("Label2")); }
    QWidget *highlight() { return main->control<QWidget>(QStringLiteral("Picture1")); }
    // The label is dereferenced unchecked; the tests use panel 1 for the contact line and panel 2
    // for the clock.
    QString panel(int n) { return main->label(QStringLiteral("StatusBar1.Panels(%1)").arg(n))->text(); }

    QStringList visibleButtons()
    {
        QStringList shown;
        for (const QString &name : allButtons()) {
            // isHidden reports an explicit hide regardless of whether the window itself is on
            // screen, so the result depends only on what the group logic did.
            if (!main->button(name)->isHidden())
                shown.append(name);
        }
        return shown;
    }

    // The mouse passes over label `index`, then leaves the label menu.
    void passOver(int index)
    {
        QLabel *l = menuLabel(index);
        ASSERT_TRUE(l);
        QTest::mouseMove(l, QPoint(5, l->height() / 2));
        processEvents();
        // The second move lands near the right edge, off every label, so a highlight that stays
        // put shows it keeps the last label rather than tracking the pointer still over it.
        QTest::mouseMove(main, QPoint(main->width() - 10, main->height() / 2));
        processEvents();
    }

    void clickHighlight()
    {
        // The click goes to the highlight label's centre; what happens depends only on the caption
        // that label shows at that moment.
        QTest::mouseClick(highlightLabel(), Qt::LeftButton, {}, highlightLabel()->rect().center());
        processEvents();
    }

    void choose(int index)
    {
        passOver(index);
        clickHighlight();
    }

    void triggerMenu(const QString &name)
    {
        auto *action = main->findChild<QAction *>(name);
        ASSERT_TRUE(action) << name.toStdString();
        // trigger runs the action's slot at once; processEvents then lets any window it opened
        // finish showing.
        action->trigger();
        processEvents();
    }

    // Set by SetUp; the window belongs to Forms, not to the test.
    Form *main = nullptr;
};

TEST_F(MainWindowTest, AtStartNothingIsShownButTheContactLineAndThenTheClock)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("澄屿生产管理"));
    EXPECT_TRUE(visibleButtons().isEmpty());
    // Before any pass, the highlight label still shows its own control name as text.
    EXPECT_EQ(highlightLabel()->text(), QStringLiteral("Label2"));
    // The highlight lies under Picture2 until the mouse first passes over a label.
    QWidget *client = highlight()->parentWidget();
    // childAt returns the topmost child at that point, so finding Picture2 there proves the
    // highlight lies beneath it.
    EXPECT_EQ(client->childAt(highlight()->geometry().center())->objectName(), QStringLiteral("Picture2"));
    EXPECT_FALSE(panel(1).isEmpty());
    EXPECT_FALSE(panel(1).contains(QStringLiteral("有限公司")));

    // The clock's timer runs every 100 ms; the test makes it tick.
    auto *timer = main->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    // Sending a QTimerEvent with the timer's own id runs its timeout directly, without waiting the
    // 100 ms; the first tick shows the fixture clock's preset moment.
    const auto tick = [timer] {
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    };
    tick();
    EXPECT_EQ(panel(2), QStringLiteral("2024年3月5日    8:04:09"));
    // The fixture clock is moved between ticks, so the second text proves the time is read anew
    // rather than counted on from the first.
    clock.moment = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58));
    tick();
    EXPECT_EQ(panel(2), QStringLiteral("2024年12月31日    23:59:58")) << "read anew at every tick";
}

TEST_F(MainWindowTest, TheHighlightFollowsTheMouseAndStaysOnTheLastLabel)
{
    const struct
    {
        int index;
        QString caption;
        // Tops are in twips; index 8 is left out of this table.
        int highlightTop;
    } labels[] = {
        {0, QStringLiteral("单据打印"), 1750}, {1, QStringLiteral("任务查找"), 2160},
        {2, QStringLiteral("交货管理"), 2600}, {3, QStringLiteral("数据设置"), 3040},
        {4, QStringLiteral("数据操作"), 3480}, {5, QStringLiteral("帮    助"), 3880},
        {6, QStringLiteral("关    于"), 4320}, {7, QStringLiteral("网上澄屿"), 4740},
        {9, QStringLiteral("澄屿应用"), 5580}, {10, QStringLiteral("退出系统"), 6100},
    };
    for (const auto &l : labels) {
        ASSERT_TRUE(menuLabel(l.index));
        EXPECT_EQ(menuLabel(l.index)->text(), l.caption);
        passOver(l.index);
        EXPECT_EQ(highlightLabel()->text(), l.caption);
        // px converts twips to pixels; every label puts the highlight at the same left edge of 280
        // twips.
        EXPECT_EQ(highlight()->pos(), QPoint(px(280), px(l.highlightTop))) << l.index;
    }
    EXPECT_TRUE(visibleButtons().isEmpty()) << "passing over a label shows no group";
}

TEST_F(MainWindowTest, EachGroupShowsExactlyItsButtons)
{
    const struct
    {
        int index;
        QStringList buttons;
    } groups[] = {
        {0, commands({6, 8, 19, 20, 21, 24, 25, 26})}, {1, commands({2, 14})},   {2, commands({3})},
        {3, commands({7, 9, 10, 11, 12, 13, 15})},     {4, commands({1, 4, 5})}, {9, commands({16, 17, 18})},
    };
    // Every group after every other: the second replaces the first exactly.
    for (const auto &first : groups) {
        for (const auto &second : groups) {
            choose(first.index);
            EXPECT_EQ(visibleButtons(), first.buttons);
            choose(second.index);
            EXPECT_EQ(visibleButtons(), second.buttons);
        }
    }
    choose(0);
    choose(0);
    EXPECT_EQ(visibleButtons(), groups[0].buttons) << "the same group twice changes nothing";
    // Command22 and Command23 belong to no group, so they stay hidden whatever is chosen.
    EXPECT_TRUE(main->button(QStringLiteral("Command22"))->isHidden());
    EXPECT_TRUE(main->button(QStringLiteral("Command23"))->isHidden());
    // The caption's trailing blank is part of the expected text.
    EXPECT_EQ(main->button(QStringLiteral("Command24"))->text(), QStringLiteral("任务单(四) "));
}

TEST_F(MainWindowTest, HelpAndHomePageOpenTheirPagesAndLeaveTheButtons)
{
    choose(3);
    const QStringList before = visibleButtons();
    // Label 5 opens the help page and label 7 the home page; neither changes the buttons group 3
    // showed.
    choose(5);
    choose(7);
    EXPECT_EQ(visibleButtons(), before);
    ASSERT_EQ(desktop.webPages.size(), 2);
    for (const QString &page : desktop.webPages)
        EXPECT_TRUE(page.startsWith(QStringLiteral("https://example.com/"))) << page.toStdString();
    EXPECT_NE(desktop.webPages[0], desktop.webPages[1]);
}

TEST_F(MainWindowTest, ACaptionThatDiffersOnlyInBlanksDoesNothing)
{
    choose(4);
    const QStringList before = visibleButtons();
    // The pass puts the highlight on a real label; its caption is then overwritten so each click
    // sees text matching no label exactly, the initial control name included.
    passOver(0);
    for (const QString &caption : {QStringLiteral("帮 助"), QStringLiteral("关于"), QStringLiteral("单据打印 "),
                                   QStringLiteral("退出 系统"), QStringLiteral("Label2")}) {
        highlightLabel()->setText(caption);
        clickHighlight();
        EXPECT_EQ(visibleButtons(), before) << caption.toStdString();
    }
    EXPECT_TRUE(desktop.webPages.isEmpty());
    // No about box was loaded and no exit happened, so the main window is still registered.
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("about")));
    EXPECT_TRUE(Forms::instance().get(QStringLiteral("zbd")));
}

TEST_F(MainWindowTest, AboutFromTheLabelMenuHidesTheButtonsFromTheMenuBarItDoesNot)
{
    choose(0);
    const QStringList group = visibleButtons();

    // The about box opened from the menu bar leaves the chosen group in place once closed.
    triggerMenu(QStringLiteral("xtbz02"));
    Form *about = Forms::instance().get(QStringLiteral("about"));
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    click(about, QStringLiteral("cmdOK"));
    processEvents();
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(visibleButtons(), group);

    choose(6);
    // Forms hands back the box loaded earlier and hidden by cmdOK.
    EXPECT_EQ(Forms::instance().get(QStringLiteral("about")), about) << "the same box, kept loaded";
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(visibleButtons(), group) << "the buttons go only when the box has closed";
    click(about, QStringLiteral("cmdOK"));
    processEvents();
    EXPECT_TRUE(visibleButtons().isEmpty());
    EXPECT_EQ(highlightLabel()->text(), QStringLiteral("关    于"));
}

TEST_F(MainWindowTest, EveryButtonAndMenuItemOpensItsWindowByName)
{
    const QStringList windows = {
        QStringLiteral("sjbf"),    QStringLiteral("aggcz"),   QStringLiteral("jhgl"),   QStringLiteral("sjhf"),
        QStringLiteral("sjqk"),    QStringLiteral("scrwd1"),  QStringLiteral("bssz"),   QStringLiteral("scrwdxg"),
        QStringLiteral("pmgg2"),   QStringLiteral("rygl"),    QStringLiteral("pmgg1"),  QStringLiteral("rytj"),
        QStringLiteral("khsz1"),   QStringLiteral("scrwdcz"), QStringLiteral("khsz2"),  QStringLiteral("scrwd2"),
        QStringLiteral("scrwdcd"), QStringLiteral("scrwd3"),  QStringLiteral("scrwd4"), QStringLiteral("scrwd5"),
        QStringLiteral("scrwd6"),  QStringLiteral("mctj"),    QStringLiteral("mcbj"),   QStringLiteral("dwtj"),
        QStringLiteral("dwgl"),
    };
    // Each name is registered with a factory making a TargetWindow, so opening it loads a window
    // the test can look up by that name.
    for (const QString &w : windows)
        Forms::instance().registerWindow(w, [w] { return new TargetWindow(w); });

    // Exactly one window, the named one, is shown; it is then closed again.
    auto expectOpened = [&](const QString &window, const QString &by) {
        Form *f = Forms::instance().get(window);
        ASSERT_TRUE(f) << by.toStdString() << " did not open " << window.toStdString();
        EXPECT_TRUE(f->isVisible()) << by.toStdString();
        for (const QString &other : windows) {
            if (other != window) {
                EXPECT_FALSE(Forms::instance().get(other)) << by.toStdString() << " opened " << other.toStdString();
            }
        }
        f->unloadForm();
        processEvents();
    };

    const struct
    {
        int group;
        int button;
        QString window;
    } buttons[] = {
        {4, 1, QStringLiteral("sjbf")},    {1, 2, QStringLiteral("aggcz")},    {2, 3, QStringLiteral("jhgl")},
        {4, 4, QStringLiteral("sjhf")},    {4, 5, QStringLiteral("sjqk")},     {0, 6, QStringLiteral("scrwd1")},
        {3, 7, QStringLiteral("bssz")},    {0, 8, QStringLiteral("scrwdxg")},  {3, 9, QStringLiteral("pmgg2")},
        {3, 10, QStringLiteral("rygl")},   {3, 11, QStringLiteral("pmgg1")},   {3, 12, QStringLiteral("rytj")},
        {3, 13, QStringLiteral("khsz1")},  {1, 14, QStringLiteral("scrwdcz")}, {3, 15, QStringLiteral("khsz2")},
        {0, 19, QStringLiteral("scrwd2")}, {0, 20, QStringLiteral("scrwdcd")}, {0, 21, QStringLiteral("scrwd3")},
        {0, 24, QStringLiteral("scrwd4")}, {0, 25, QStringLiteral("scrwd5")},  {0, 26, QStringLiteral("scrwd6")},
    };
    for (const auto &b : buttons) {
        // The group is chosen first because a button is hidden until its group shows it.
        choose(b.group);
        const QString name = QStringLiteral("Command%1").arg(b.button);
        click(main, name);
        processEvents();
        expectOpened(b.window, name);
    }

    const struct
    {
        QString item;
        QString window;
    } items[] = {
        {QStringLiteral("scrwd01"), QStringLiteral("scrwd1")}, {QStringLiteral("scrwd02"), QStringLiteral("scrwdxg")},
        {QStringLiteral("rwcz01"), QStringLiteral("aggcz")},   {QStringLiteral("rwcz02"), QStringLiteral("scrwdcz")},
        {QStringLiteral("jhgl00"), QStringLiteral("jhgl")},    {QStringLiteral("sjsz01"), QStringLiteral("bssz")},
        {QStringLiteral("sjsz02"), QStringLiteral("mctj")},    {QStringLiteral("sjsz03"), QStringLiteral("mcbj")},
        {QStringLiteral("sjsz04"), QStringLiteral("rytj")},    {QStringLiteral("sjsz05"), QStringLiteral("rygl")},
        {QStringLiteral("sjsz06"), QStringLiteral("dwtj")},    {QStringLiteral("sjs07"), QStringLiteral("dwgl")},
        {QStringLiteral("sjcz01"), QStringLiteral("sjbf")},    {QStringLiteral("sjcz02"), QStringLiteral("sjhf")},
        {QStringLiteral("sjcz03"), QStringLiteral("sjqk")},
    };
    // Captured after the button loop, so this is the last button's group, 0.
    const QStringList group = visibleButtons();
    for (const auto &i : items) {
        triggerMenu(i.item);
        expectOpened(i.window, i.item);
    }
    EXPECT_EQ(visibleButtons(), group) << "the menu bar leaves the buttons as they are";
}

TEST_F(MainWindowTest, AWindowNotPartOfTheProgramOpensNothing)
{
    // With only "zbd" registered, Command6 and sjcz01 name windows that cannot be loaded; the main
    // window stays visible and group 0's 8 buttons stay shown.
    Forms::instance().clearRegistrations();
    Forms::instance().registerWindow(QStringLiteral("zbd"), [] { return new TargetWindow(QStringLiteral("zbd")); });
    choose(0);
    click(main, QStringLiteral("Command6"));
    triggerMenu(QStringLiteral("sjcz01"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(visibleButtons().size(), 8);
}

TEST_F(MainWindowTest, MenuBarHoldsTheSevenMenusInOrder)
{
    const QStringList captions = {QStringLiteral("【生产任务单】"), QStringLiteral("【任务查找】"),
                                  QStringLiteral("【交货管理】"),   QStringLiteral("【数据设置】"),
                                  QStringLiteral("【数据操作】"),   QStringLiteral("【帮助关于】"),
                                  QStringLiteral("【退出系统】")};
    const auto *bar = main->findChild<QMenuBar *>();
    ASSERT_TRUE(bar);
    QStringList shown;
    for (const QAction *a : bar->actions())
        shown.append(a->text());
    EXPECT_EQ(shown, captions);
    // The third and seventh bar entries run a command directly instead of opening a submenu.
    EXPECT_FALSE(bar->actions().at(2)->menu()) << "a command on the bar itself";
    EXPECT_FALSE(bar->actions().at(6)->menu());
}

TEST_F(MainWindowTest, CalculatorAndPagesOfTheApplicationsGroup)
{
    choose(9);
    click(main, QStringLiteral("Command16"));
    EXPECT_EQ(desktop.calculatorStarts, 1);
    click(main, QStringLiteral("Command17"));
    click(main, QStringLiteral("Command18"));
    ASSERT_EQ(desktop.webPages.size(), 2);
    EXPECT_TRUE(desktop.webPages[0].startsWith(QStringLiteral("https://example.com/")));
    EXPECT_TRUE(desktop.webPages[1].startsWith(QStringLiteral("https://example.com/")));
    EXPECT_NE(desktop.webPages[0], desktop.webPages[1]);

    // The fixture's desktop now fails to start a calculator, so a message names the programs
    // looked for; the window and its group remain.
    desktop.calculatorMissing = true;
    messages.expect(QStringLiteral("没有找到计算器程序（gnome-calculator、kcalc、mate-calc、galculator 或 xcalc）"));
    click(main, QStringLiteral("Command16"));
    EXPECT_TRUE(Forms::instance().get(QStringLiteral("zbd")));
    EXPECT_EQ(visibleButtons(), commands({16, 17, 18}));
}

TEST_F(MainWindowTest, HelpMenuAndF1OpenTheHelpFileAndAMissingFileIsTold)
{
    const QString help = path(QStringLiteral("prdx.html"));
    // With no help file yet, the menu item shows this message, and the attempt is still recorded
    // once in helpOpened.
    messages.expect(QStringLiteral("找不到帮助文件 %1").arg(help));
    triggerMenu(QStringLiteral("xtbz01"));
    ASSERT_EQ(desktop.helpOpened.size(), 1u);
    EXPECT_EQ(desktop.helpOpened[0].first, help);

    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    // Once the file exists, the menu item and F1 each add one opening, giving three in all.
    triggerMenu(QStringLiteral("xtbz01"));
    QTest::keyClick(main, Qt::Key_F1);
    EXPECT_EQ(desktop.helpOpened.size(), 3u);
    EXPECT_TRUE(Forms::instance().get(QStringLiteral("zbd")));
}

TEST_F(MainWindowTest, TheThreeWaysToExitAskTheSameQuestionAndNoChangesNothing)
{
    const QString question = QStringLiteral("是否退出〖澄屿生产管理〗？");
    choose(3);
    const QStringList group = visibleButtons();
    // One No answer is queued for each of the three exit routes that ask.
    for (int i = 0; i < 3; ++i)
        messages.expect(question, Answer::No);
    choose(10); // the label "退出系统"
    const QPoint place = highlight()->pos();
    triggerMenu(QStringLiteral("tcxt00"));
    main->close(); // the close box
    processEvents();
    // Esc is sent after the three routes; the count of exactly three messages shows it asked
    // nothing.
    key(main, Qt::Key_Escape); // Esc is none of them: no question, nothing closes
    processEvents();

    ASSERT_EQ(messages.shown.size(), 3u);
    for (const auto &m : messages.shown) {
        EXPECT_EQ(m.title, QStringLiteral("澄屿生产管理"));
        EXPECT_EQ(m.buttons, Buttons::YesNo);
        EXPECT_EQ(m.icon, Icon::Question);
    }
    EXPECT_EQ(Forms::instance().get(QStringLiteral("zbd")), main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(visibleButtons(), group);
    // Answering No must leave the highlight where label 10 put it, not move it back.
    EXPECT_EQ(highlight()->pos(), place);
    EXPECT_EQ(highlightLabel()->text(), QStringLiteral("退出系统"));
}

TEST_F(MainWindowTest, YesEndsTheProgramAndClosesTheHiddenWindowsToo)
{
    triggerMenu(QStringLiteral("xtbz02"));
    Form *about = Forms::instance().get(QStringLiteral("about"));
    ASSERT_TRUE(about);
    click(about, QStringLiteral("cmdOK"));
    processEvents();
    // The about box is only hidden by cmdOK, so it is still loaded when the exit is answered Yes
    // and must be unloaded along with the main window.
    ASSERT_TRUE(Forms::instance().get(QStringLiteral("about"))) << "hidden, still loaded";

    messages.expect(QStringLiteral("是否退出〖澄屿生产管理〗？"), Answer::Yes);
    triggerMenu(QStringLiteral("tcxt00"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("zbd")));
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("about")));
}

} // namespace
} // namespace prdx::test
