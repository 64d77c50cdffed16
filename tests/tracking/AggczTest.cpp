/*
 * Drives the aggcz search window through LineWindowFixture. Each test adds lines with addLine,
 * opens the window, types into its four boxes and clicks its buttons. It then checks the grid's
 * last column, the focus and the messages shown. Messages are scripted with messages.expect before
 * the click that shows them, and messages.shown keeps every one for later checks. The tests cover
 * the first layout, opening the window and two others from the main window, Return keys, each
 * box's filter, the no-match question, refresh, an empty table and a refused query.
 */
#include "tracking/delivery/Aggcz.h"
#include "platform/ui/Forms.h"
#include "tracking/LineWindowFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// Zero-based: the grid lists seven captions, and this one is the seventh.
constexpr int NumberColumn = 6; // "编号" is the grid's last column

class AggczTest : public LineWindowFixture
{
protected:
    // When the form opened under this name is not an Aggcz, the test is marked failed but goes on,
    // and the form is returned either way.
    Form *openSearch()
    {
        Form *w = open(u"aggcz"_s);
        EXPECT_TRUE(dynamic_cast<Aggcz *>(w));
        return w;
    }
    static QStringList numbers(Form *w) { return shownColumn(w, NumberColumn); }
};

TEST_F(AggczTest, OpensOnEveryLineWithTheFocusInTheSpecificationBox)
{
    addLine({{"bh", u"1"_s}, {"gg", u"M8x20"_s}, {"jhq", u"2024-03-20"_s}});
    // This line has a null bz1 and still shows in the list the window opens with.
    addLine({{"bh", u"2"_s}, {"bz1", QVariant()}});
    Form *w = openSearch();
    EXPECT_EQ(w->windowTitle(), u"按规格查找"_s);
    EXPECT_EQ(w->size(), QSize(609, 424)); // the inside, 9135 x 6360 twips
    EXPECT_EQ(captions(w),
              (QStringList{u"名称"_s, u"规格"_s, u"数量"_s, u"交货期"_s, u"操作人"_s, u"备注"_s, u"编号"_s}));
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
    // The stored date 2024-03-20 is shown in column 3 without leading zeros.
    EXPECT_EQ(shownColumn(w, 3).first(), u"2024/3/20"_s);
    EXPECT_EQ(currentRow(w), 0);
    EXPECT_EQ(focused(w), u"Text1"_s);
    EXPECT_EQ(button(w, u"Command2"_s)->text(), u"查 找(&F)"_s);
    EXPECT_EQ(button(w, u"Command3"_s)->text(), u"退出（&X)"_s);
    for (const char *b : {"Text1", "Text2", "Text3", "Text4"})
        EXPECT_TRUE(box(w, QString::fromLatin1(b))->text().isEmpty()) << b;
    expectCaptions(w, {{u"Label1", u"请输入规格"},
                       {u"Label2", u"单号"},
                       {u"Label3", u"产品名称"},
                       {u"Label4", u"备注一"},
                       {u"Command1", u"刷新(&R)"}});
}

TEST_F(AggczTest, TheMainWindowOpensTheThreeLineWindowsByButtonAndMenuItem)
{
    const struct
    {
        const char *button;
        const char *item;
        const char *window;
    } cases[] = {{"Command2", "rwcz01", "aggcz"}, {"Command3", "jhgl00", "jhgl"}, {"Command8", "scrwd02", "scrwdxg"}};
    addLine({{"bh", u"1"_s}});
    Form *main = Forms::instance().showModeless(u"zbd"_s);
    ASSERT_TRUE(main);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const QString name = QString::fromLatin1(c.window);
        main->button(QString::fromLatin1(c.button))->click();
        processEvents();
        Form *w = Forms::instance().get(name);
        ASSERT_TRUE(w);
        // The meta-object's class name shows which window class was made, which the form's name
        // alone does not.
        EXPECT_EQ(w->metaObject()->className(), QByteArray("prdx::") + (name == u"aggcz"_s  ? "Aggcz"
                                                                        : name == u"jhgl"_s ? "Jhgl"
                                                                                            : "Scrwdxg"));
        // The window is unloaded and events are run before the menu item is tried. The get() after
        // trigger() then finds a newly opened window, not the one the button opened.
        w->unloadForm();
        processEvents();
        ASSERT_FALSE(Forms::instance().get(name));

        QAction *item = main->findChild<QAction *>(QString::fromLatin1(c.item));
        ASSERT_TRUE(item);
        item->trigger();
        processEvents();
        ASSERT_TRUE(Forms::instance().get(name));
        Forms::instance().get(name)->unloadForm();
        processEvents();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AggczTest, EnterInTheSpecificationBoxGoesToFindAndASecondEnterSearches)
{
    addLine({{"bh", u"1"_s}, {"gg", u"M8x20"_s}});
    addLine({{"bh", u"2"_s}, {"gg", u"M10"_s}});
    Form *w = openSearch();
    type(w, u"Text1"_s, u"m8"_s);
    // The first Return only moves the focus to the find button; the list changes only with the
    // second Return.
    key(w, Qt::Key_Return);
    EXPECT_EQ(focused(w), u"Command2"_s);
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s})) << "no search yet";
    key(w, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(numbers(w), QStringList{u"1"_s});
    EXPECT_EQ(focused(w), u"Text1"_s);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AggczTest, EachBoxNarrowsByAContainsMatchOnItsOwnField)
{
    addLine({{"bh", u"12"_s}, {"gg", u"M8x20"_s}, {"mc", u"齿轮"_s}, {"bz1", u"红色"_s}});
    addLine({{"bh", u"112"_s}, {"gg", u"2M8"_s}, {"mc", u"大齿轮"_s}, {"bz1", u"深红"_s}});
    addLine({{"bh", u"120"_s}, {"gg", u"M10"_s}, {"mc", u"轴"_s}, {"bz1", u"蓝"_s}});
    addLine({{"bh", u"13"_s}, {"gg", u"m8 x 30"_s}, {"mc", u"齿轮"_s}, {"bz1", u"红"_s}});
    addLine({{"bh", u"5"_s}, {"gg", u"M8"_s}, {"bz1", QVariant()}}); // no remark one: never found
    // Matches ignore case and surrounding blanks, so m8 finds M8x20, 2M8 and m8 x 30. The line
    // with a null bz1 is missing from every result, even where its gg matches.
    const struct
    {
        const char *box;
        QString text;
        QStringList found;
    } cases[] = {
        {"Text1", u"m8"_s, {u"12"_s, u"112"_s, u"13"_s}},
        {"Text1", u"  M8  "_s, {u"12"_s, u"112"_s, u"13"_s}},
        {"Text1", u"m8 x"_s, {u"13"_s}}, // a blank inside is part of the value
        {"Text2", u"12"_s, {u"12"_s, u"112"_s, u"120"_s}},
        {"Text3", u"齿轮"_s, {u"12"_s, u"112"_s, u"13"_s}},
        {"Text4", u"红"_s, {u"12"_s, u"112"_s, u"13"_s}},
    };
    Form *w = openSearch();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString name = QString::fromLatin1(c.box);
        // Each case empties its box afterwards, so the next case is narrowed by one box only.
        type(w, name, c.text);
        click(w, u"Command2"_s);
        EXPECT_EQ(numbers(w), c.found);
        // Every search puts the current row back on the first line.
        EXPECT_EQ(currentRow(w), 0);
        type(w, name, u""_s);
    }
    // Together they narrow by all four.
    type(w, u"Text1"_s, u"m8"_s);
    // With m8, 1 and 深 together, only 112 matches: 12 and 13 have no 深 in bz1, and 120 fails the
    // m8 test.
    type(w, u"Text2"_s, u"1"_s);
    type(w, u"Text4"_s, u"深"_s);
    click(w, u"Command2"_s);
    EXPECT_EQ(numbers(w), QStringList{u"112"_s});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AggczTest, NothingFoundAsksAgainAndShowsEveryLine)
{
    addLine({{"bh", u"1"_s}, {"gg", u"M8"_s}});
    addLine({{"bh", u"2"_s}, {"gg", u"M10"_s}});
    Form *w = openSearch();
    // The same four texts are typed before each answer. No keeps them all and leaves the focus on
    // the find button; Yes empties Text1 alone and moves the focus there.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        type(w, u"Text1"_s, u"M99"_s);
        type(w, u"Text2"_s, u"1"_s);
        type(w, u"Text3"_s, u"名"_s);
        type(w, u"Text4"_s, u"注"_s);
        // The question is shown during the click, so its answer has to be set beforehand.
        messages.expect(u"没有查询到规格，是否重新查询？"_s, answer);
        click(w, u"Command2"_s);
        processEvents();
        EXPECT_EQ(messages.shown.back().title, u"客户查询"_s);
        EXPECT_EQ(messages.shown.back().buttons, Buttons::YesNo);
        EXPECT_EQ(messages.shown.back().icon, Icon::Question);
        EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
        EXPECT_EQ(box(w, u"Text1"_s)->text(), answer == Answer::Yes ? u""_s : u"M99"_s);
        EXPECT_EQ(box(w, u"Text2"_s)->text(), u"1"_s);
        EXPECT_EQ(box(w, u"Text3"_s)->text(), u"名"_s);
        EXPECT_EQ(box(w, u"Text4"_s)->text(), u"注"_s);
        EXPECT_EQ(focused(w), answer == Answer::Yes ? u"Text1"_s : u"Command2"_s);
    }
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(AggczTest, RefreshEmptiesTheSpecificationOnlyAndShowsEveryLine)
{
    addLine({{"bh", u"1"_s}, {"gg", u"M8"_s}});
    addLine({{"bh", u"2"_s}, {"gg", u"M10"_s}});
    Form *w = openSearch();
    type(w, u"Text1"_s, u"M8"_s);
    type(w, u"Text2"_s, u"1"_s);
    click(w, u"Command2"_s);
    ASSERT_EQ(numbers(w), QStringList{u"1"_s});
    // Refresh empties Text1 alone, yet every line comes back even though Text2 still holds 1.
    click(w, u"Command1"_s);
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(box(w, u"Text1"_s)->text().isEmpty());
    EXPECT_EQ(box(w, u"Text2"_s)->text(), u"1"_s);
    EXPECT_EQ(focused(w), u"Text1"_s);
}

TEST_F(AggczTest, WithAnEmptyTableEveryButtonRunsWithoutError)
{
    Form *w = openSearch();
    EXPECT_EQ(grid(w)->model()->rowCount(), 0);
    type(w, u"Text1"_s, u"M8"_s);
    // With no lines, refresh shows no message; only the search below asks its question.
    click(w, u"Command1"_s);
    EXPECT_TRUE(messages.shown.empty());
    // A search finds nothing, as in any table without a match.
    messages.expect(u"没有查询到规格，是否重新查询？"_s, Answer::No);
    click(w, u"Command2"_s);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(grid(w)->model()->rowCount(), 0);
    // Command3 closes the window. Once events have run, Forms no longer has it, and the only
    // message shown is still the earlier question.
    click(w, u"Command3"_s);
    processEvents();
    EXPECT_FALSE(Forms::instance().get(u"aggcz"_s));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(AggczTest, ASearchTheDatabaseRefusesIsToldAndShowsEveryLine)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}});
    Form *w = openSearch();
    // A pasted text far longer than a like pattern may be.
    box(w, u"Text1"_s)->setText(QString(60000, QChar(u'中')));
    // Accepts whatever message the failure shows; its text, title and icon are checked afterwards.
    messages.expectAny();
    click(w, u"Command2"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(u"查询失败："_s));
    EXPECT_EQ(messages.shown[0].title, u"数据库错误"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    // After the failed query the grid still lists every line.
    EXPECT_EQ(numbers(w), (QStringList{u"1"_s, u"2"_s}));
}

} // namespace
} // namespace prdx::test
