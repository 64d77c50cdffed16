/*
 * Tests the add windows "pmgg1" and "pmgg3" through the AppFixture helpers: rows are seeded with
 * insert, a window is opened, its Text1(i) boxes are typed into and Command1 (save) or Command2
 * (exit) is clicked, then the stored pmgg rows, the boxes, the focus and the recorded message
 * boxes are checked. The number in box 0 continues from the last stored row. A save writes a
 * 20-field row, putting placeholders into the optional boxes left empty. Required boxes are
 * checked in a fixed order, and Enter and Down move the focus along a chain of boxes.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace prdx::test {
namespace {

// Maps a box index to the control-array name the form uses, so t(3) gives "Text1(3)"; enter, shown
// and the focus checks all go through it.
QString t(int i)
{
    return QStringLiteral("Text1(%1)").arg(i);
}

class ProductAddWindowTest : public AppFixture
{
protected:
    // A stored product whose pmggbh is `number`.
    void storeProduct(const QString &number)
    {
        // A pmgg row has 20 fields; every field except pmggbh holds "x", so only the number can
        // affect what the window shows.
        QVariantList v(20, QStringLiteral("x"));
        v[0] = number;
        insert(QStringLiteral("pmgg"), v);
    }

    static void enter(Form *f, int index, const QString &text) { type(f, t(index), text); }
    static QString shown(Form *f, int index) { return f->box(t(index))->text(); }

    // 货号, 品名, 规格, 单位 and 录入人 filled.
    static void fillRequired(Form *f, const QString &article = QStringLiteral("A-1"))
    {
        // Fills boxes 1–4 and 7, the boxes the refusal tests treat as required, and leaves 5, 6,
        // 10 and 11 for the window's placeholders. Because the default article is fixed, a test
        // can call this again before each save.
        enter(f, 1, article);
        enter(f, 2, QStringLiteral("澄屿软件"));
        enter(f, 3, QStringLiteral("10x20"));
        enter(f, 4, QStringLiteral("箱"));
        enter(f, 7, QStringLiteral("张三"));
    }
};

// The next number is pmggbh of the last row in table order plus one. With 50 stored before 41, the
// box shows 42. Each save stores the shown number and advances it, so two saves leave 50, 41, 42,
// 43 in the table and 44 in the box.
TEST_F(ProductAddWindowTest, NumbersRunOnFromTheLastProductInTableOrder)
{
    storeProduct(QStringLiteral("50"));
    storeProduct(QStringLiteral("41")); // last in table order, though not the greatest
    Form *f = open(QStringLiteral("pmgg1"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("品名规格添加"));
    EXPECT_EQ(shown(f, 0), QStringLiteral("42"));
    // The stored form of this date differs from the shown one: it uses dashes and padded month and
    // day, as the save test shows in column 8.
    EXPECT_EQ(shown(f, 8), QStringLiteral("2024/3/5")) << "shown in the short form";
    EXPECT_EQ(focused(f), t(1));

    fillRequired(f);
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(shown(f, 0), QStringLiteral("43"));
    fillRequired(f);
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(shown(f, 0), QStringLiteral("44"));
    EXPECT_EQ(column(QStringLiteral("pmgg"), QStringLiteral("pmggbh")),
              (QStringList{QStringLiteral("50"), QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43")}));
}

TEST_F(ProductAddWindowTest, NumberAfterAnEmptyTableOrAText)
{
    // Each pair is the last stored pmgg number (null for an empty table) and the number the window
    // should show. Text without a number, or an empty string, restarts at 1. "7号" gives 8 and " 12
    // " gives 13, so a trailing non-digit and surrounding blanks still let the count continue.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {nullptr, u"1"}, {u"abc", u"1"}, {u"", u"1"}, {u"7号", u"8"}, {u" 12 ", u"13"},
    };
    for (const auto &[last, next] : cases) {
        // Emptying the table first makes the one seeded row the last row for this case.
        clearTable(QStringLiteral("pmgg"));
        if (last)
            storeProduct(QString::fromUtf16(last));
        Form *f = open(QStringLiteral("pmgg1"));
        EXPECT_EQ(shown(f, 0), QString::fromUtf16(next)) << (last ? QString::fromUtf16(last).toStdString() : "none");
        // Exiting and letting the close finish means the next open builds a new window that reads
        // the table again, as ExitClosesTheWindow… checks with Forms::get.
        click(f, QStringLiteral("Command2"));
        processEvents();
    }
}

// With only the required boxes typed, the row holds: the number, the typed texts unchanged (blanks
// and quotes kept), placeholders for boxes 5, 6, 10 and 11, the entry date in padded dashed form,
// a code in column 9 computed from 品名 with its blanks kept (" 澄屿 软件 " gives " CY RJ "), and fixed
// texts 备注三 to 备注十 in columns 12–19.
TEST_F(ProductAddWindowTest, SaveStoresAllTwentyColumnsWithPlaceholders)
{
    Form *f = open(QStringLiteral("pmgg1"));
    fillRequired(f);
    enter(f, 2, QStringLiteral(" 澄屿 软件 "));
    // The quote and the percent sign check that the article text reaches the table without being
    // altered.
    enter(f, 1, QStringLiteral("O'Neil 5%"));
    click(f, QStringLiteral("Command1"));

    const auto stored = rows(QStringLiteral("pmgg"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], (QStringList{QStringLiteral("1"),
                                      QStringLiteral("O'Neil 5%"),
                                      QStringLiteral(" 澄屿 软件 "),
                                      QStringLiteral("10x20"),
                                      QStringLiteral("箱"),
                                      QStringLiteral("单价暂无"),
                                      QStringLiteral("备注暂无"),
                                      QStringLiteral("张三"),
                                      QStringLiteral("2024-03-05"),
                                      QStringLiteral(" CY RJ "),
                                      QStringLiteral("预期日产量暂无"),
                                      QStringLiteral("颜色暂无"),
                                      QStringLiteral("备注三"),
                                      QStringLiteral("备注四"),
                                      QStringLiteral("备注五"),
                                      QStringLiteral("备注六"),
                                      QStringLiteral("备注七"),
                                      QStringLiteral("备注八"),
                                      QStringLiteral("备注九"),
                                      QStringLiteral("备注十")}));

    // Ready for the next product: the per-product boxes are empty, the rest kept.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(shown(f, i), QString()) << i;
    // After a save only boxes 1–6 are cleared. 录入人, the date and boxes 10 and 11 keep their
    // values, and 10 and 11 still hold the placeholders the save put there.
    EXPECT_EQ(shown(f, 7), QStringLiteral("张三"));
    EXPECT_EQ(shown(f, 8), QStringLiteral("2024/3/5")) << "shown in the short form";
    EXPECT_EQ(shown(f, 10), QStringLiteral("预期日产量暂无"));
    EXPECT_EQ(shown(f, 11), QStringLiteral("颜色暂无"));
    EXPECT_EQ(focused(f), t(1));
    // An empty messages.shown means the save raised no message box at all.
    EXPECT_TRUE(messages.shown.empty());
}

// Blanks in the required box 3 pass the check and are stored as typed. The second save repeats the
// article and name and is still stored, so duplicates are not refused. Box 11 keeps 红 into the
// next product, while box 5 is cleared and gets its placeholder again.
TEST_F(ProductAddWindowTest, TypedOptionalTextsAndBlanksAreStoredAsTyped)
{
    Form *f = open(QStringLiteral("pmgg1"));
    fillRequired(f);
    enter(f, 3, QStringLiteral("   "));
    enter(f, 5, QStringLiteral("12.5"));
    enter(f, 6, QStringLiteral(" 易碎 "));
    enter(f, 10, QStringLiteral("300"));
    enter(f, 11, QStringLiteral("红"));
    click(f, QStringLiteral("Command1"));
    fillRequired(f); // the same article number and name again
    click(f, QStringLiteral("Command1"));

    const auto stored = rows(QStringLiteral("pmgg"));
    ASSERT_EQ(stored.size(), 2u);
    // mid(1, 7) takes columns 1 to 7, from 货号 through 录入人.
    EXPECT_EQ(stored[0].mid(1, 7), (QStringList{QStringLiteral("A-1"), QStringLiteral("澄屿软件"),
                                                QStringLiteral("   "), QStringLiteral("箱"), QStringLiteral("12.5"),
                                                QStringLiteral(" 易碎 "), QStringLiteral("张三")}));
    EXPECT_EQ(stored[0][10], QStringLiteral("300"));
    EXPECT_EQ(stored[0][11], QStringLiteral("红"));
    EXPECT_EQ(stored[1][1], QStringLiteral("A-1"));
    EXPECT_EQ(stored[1][2], QStringLiteral("澄屿软件"));
    EXPECT_EQ(stored[1][5], QStringLiteral("单价暂无"));
    EXPECT_EQ(stored[1][11], QStringLiteral("红")) << "备注二 is kept for the next product";
}

// Each case empties some required boxes. Only the first empty one in the order 1, 2, 3, 4 is
// reported, so emptying 1 and 2 gives the 货号 message. The title depends on the box, and the focus
// moves to the refused box.
TEST_F(ProductAddWindowTest, RequiredBoxesAreCheckedInOrder)
{
    struct Case
    {
        std::vector<int> empty;
        const char16_t *message;
        const char16_t *title;
        int focus;
    };
    const Case cases[] = {
        {{1, 2}, u"请输入货号", u"内件名称添加", 1},
        {{2}, u"请输入品名", u"内件名称添加", 2},
        {{3, 4}, u"请输入规格", u"规格添加", 3},
        {{4, 7}, u"请输入单位", u"内件名称添加", 4},
    };
    Form *f = open(QStringLiteral("pmgg1"));
    for (const Case &c : cases) {
        fillRequired(f);
        for (int i : c.empty)
            enter(f, i, QString());
        messages.expect(QString::fromUtf16(c.message));
        click(f, QStringLiteral("Command1"));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, QString::fromUtf16(c.title));
        EXPECT_EQ(messages.shown.back().icon, Icon::Information);
        EXPECT_EQ(messages.shown.back().buttons, Buttons::Ok);
        EXPECT_EQ(focused(f), t(c.focus));
        // Box 5 is still empty after a refusal of boxes 1–4, which shows the placeholders are
        // filled only after those boxes pass.
        EXPECT_EQ(shown(f, 5), QString()) << "no placeholder before a required box is refused";
    }
    EXPECT_TRUE(rows(QStringLiteral("pmgg")).empty());
    // Nothing was stored, so the number stays at the one for an empty table.
    EXPECT_EQ(shown(f, 0), QStringLiteral("1"));
}

// 录入人 is checked after the placeholders are filled. A refused save therefore leaves them in boxes
// 5, 6, 10 and 11 but stores no row. Once 李四 is typed, the next save stores exactly one row.
TEST_F(ProductAddWindowTest, EmptyEnteredByKeepsThePlaceholdersAndStoresNothing)
{
    Form *f = open(QStringLiteral("pmgg1"));
    fillRequired(f);
    enter(f, 7, QString());
    messages.expect(QStringLiteral("录入人"));
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("内件名称添加"));
    EXPECT_EQ(focused(f), t(7));
    EXPECT_EQ(shown(f, 5), QStringLiteral("单价暂无"));
    EXPECT_EQ(shown(f, 6), QStringLiteral("备注暂无"));
    EXPECT_EQ(shown(f, 10), QStringLiteral("预期日产量暂无"));
    EXPECT_EQ(shown(f, 11), QStringLiteral("颜色暂无"));
    EXPECT_TRUE(rows(QStringLiteral("pmgg")).empty());

    enter(f, 7, QStringLiteral("李四"));
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(column(QStringLiteral("pmgg"), QStringLiteral("lrr")), QStringList{QStringLiteral("李四")});
}

// Each option button writes its caption into box 4 and replaces typed text. Option3 and Option6
// both write 件.
TEST_F(ProductAddWindowTest, UnitButtonsWriteTheirCaption)
{
    Form *f = open(QStringLiteral("pmgg1"));
    const std::pair<const char16_t *, const char16_t *> options[] = {
        {u"Option1", u"只"}, {u"Option2", u"个"},   {u"Option3", u"件"},
        {u"Option4", u"台"}, {u"Option5", u"千克"}, {u"Option6", u"件"},
    };
    for (const auto &[name, unit] : options) {
        enter(f, 4, QStringLiteral("typed"));
        auto *option = f->control<QRadioButton>(QString::fromUtf16(name));
        ASSERT_TRUE(option);
        QTest::mouseClick(option, Qt::LeftButton);
        EXPECT_EQ(shown(f, 4), QString::fromUtf16(unit)) << QString::fromUtf16(name).toStdString();
    }
    // Clicking the chosen button again after typing still replaces the typed unit.
    enter(f, 4, QStringLiteral("typed"));
    QTest::mouseClick(f->control<QRadioButton>(QStringLiteral("Option6")), Qt::LeftButton);
    EXPECT_EQ(shown(f, 4), QStringLiteral("件"));
}

// Enter moves the focus from box i to box i+1 up to box 8. From box 8 it goes to Command1, and it
// stays put in boxes 10 and 11. Down moves back one box from boxes 1, 2 and 7, and does nothing in
// boxes 0, 8, 10 and 11.
TEST_F(ProductAddWindowTest, EnterAndDownWalkTheChain)
{
    Form *f = open(QStringLiteral("pmgg1"));
    const std::pair<int, QString> enterSteps[] = {
        {0, t(1)},   {1, t(2)},   {2, t(3)},
        {3, t(4)},   {4, t(5)},   {5, t(6)},
        {6, t(7)},   {7, t(8)},   {8, QStringLiteral("Command1")},
        {10, t(10)}, {11, t(11)},
    };
    for (const auto &[from, to] : enterSteps) {
        f->box(t(from))->setFocus();
        key(f, Qt::Key_Return);
        EXPECT_EQ(focused(f), to) << "Enter in " << from;
    }
    EXPECT_TRUE(rows(QStringLiteral("pmgg")).empty()) << "the Enter that reaches 保存 does not press it";

    const std::pair<int, int> downSteps[] = {{1, 0}, {2, 1}, {7, 6}, {0, 0}, {8, 8}, {10, 10}, {11, 11}};
    for (const auto &[from, to] : downSteps) {
        f->box(t(from))->setFocus();
        key(f, Qt::Key_Down);
        EXPECT_EQ(focused(f), t(to)) << "Down in " << from;
    }
}

// Exit drops typed values that were never saved: after reopening, boxes 7 and 10 are empty and the
// number is 1 again, because the table is still empty.
TEST_F(ProductAddWindowTest, ExitClosesTheWindowAndTheNextOpeningStartsAfresh)
{
    Form *f = open(QStringLiteral("pmgg1"));
    fillRequired(f);
    enter(f, 10, QStringLiteral("300"));
    click(f, QStringLiteral("Command2"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("pmgg1")));
    f = open(QStringLiteral("pmgg1"));
    EXPECT_EQ(shown(f, 0), QStringLiteral("1"));
    EXPECT_EQ(shown(f, 7), QString());
    EXPECT_EQ(shown(f, 10), QString());
    EXPECT_TRUE(rows(QStringLiteral("pmgg")).empty());
}

// "pmgg3" numbers from the same table as "pmgg1". It has no option buttons and no Label16, hides
// box 11, and relabels boxes 4 and 10, yet box 4 is still required with the 单位 message. Its save
// stores 颜色 in column 11 in place of the 颜色暂无 placeholder.
TEST_F(ProductAddWindowTest, SecondAddWindowStoresCuttingDetailsAndAFixedColour)
{
    storeProduct(QStringLiteral("41"));
    Form *f = open(QStringLiteral("pmgg3"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("名称添加二"));
    EXPECT_EQ(shown(f, 0), QStringLiteral("42"));
    EXPECT_FALSE(f->control<QRadioButton>(QStringLiteral("Option1")));
    EXPECT_FALSE(f->control<QLabel>(QStringLiteral("Label16")));
    EXPECT_FALSE(f->box(t(11))->isVisible());
    EXPECT_EQ(f->label(QStringLiteral("Label1(4)"))->text(), QStringLiteral("开料尺寸"));
    EXPECT_EQ(f->label(QStringLiteral("Label1(10)"))->text(), QStringLiteral("开数"));

    fillRequired(f);
    enter(f, 4, QString());
    messages.expect(QStringLiteral("请输入单位"));
    // The refused save stores nothing, so the later save adds a second row after the seeded one
    // and takes number 42.
    click(f, QStringLiteral("Command1"));

    enter(f, 4, QStringLiteral("600x400"));
    enter(f, 5, QStringLiteral("20"));
    click(f, QStringLiteral("Command1"));
    const auto stored = rows(QStringLiteral("pmgg"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1][0], QStringLiteral("42"));
    EXPECT_EQ(stored[1][4], QStringLiteral("600x400"));
    EXPECT_EQ(stored[1][5], QStringLiteral("20"));
    EXPECT_EQ(stored[1][6], QStringLiteral("备注暂无"));
    EXPECT_EQ(stored[1][10], QStringLiteral("预期日产量暂无"));
    EXPECT_EQ(stored[1][11], QStringLiteral("颜色"));
    EXPECT_EQ(stored[1][12], QStringLiteral("备注三"));
}

} // namespace
} // namespace prdx::test
