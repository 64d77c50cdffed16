/*
 * Runs the same search scenarios against two forms, pmgg2 and pmgg4, through one parameterised
 * GoogleTest suite. SetUp seeds five products into the pmgg table, each with a name and its code,
 * and then opens the form named by the parameter. The helpers type into Text9, press Command7,
 * read the names from column 1 of DataGrid1's record model, and read the name shown in Text2. Each
 * test drives the form as a user would. It then checks the listed rows, the shown name, where the
 * focus sits and the messages the fixture recorded.
 */
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace prdx::test {
namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The search behind "简码查找(J)", as the product managers run it.
class InitialsSearchTest : public AppFixture, public ::testing::WithParamInterface<const char16_t *>
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The seeding order is the listing order the tests expect, so "rj" lists 澄屿软件 before 长江软件.
        for (const auto &[name, code] :
             {std::pair{u"包装箱", u"BZX"}, std::pair{u"澄屿软件", u"CYRJ"}, std::pair{u"100%棉", u"100%M"},
              std::pair{u"O'Neil", u"O'NEIL"}, std::pair{u"长江软件", u"CJRJ"}}) {
            // Every row gets 20 values of "x", and only indexes 1, 2 and 9 are overwritten; for
            // example, index 1 becomes "H-BZX" for the first product.
            QVariantList v(20, QStringLiteral("x"));
            v[1] = QStringLiteral("H-") + s(code);
            v[2] = s(name);
            v[9] = s(code);
            insert(QStringLiteral("pmgg"), v);
        }
        // Asserting here stops the test before any helper can use a null form.
        f = open(s(GetParam()));
        ASSERT_TRUE(f);
    }

    void typeSearch(const QString &text) { type(f, QStringLiteral("Text9"), text); }
    void search() { click(f, QStringLiteral("Command7")); }
    QStringList listed()
    {
        QStringList names;
        auto *model = f->control<DataGrid>(QStringLiteral("DataGrid1"))->recordModel();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->data(model->index(r, 1)).toString();
        return names;
    }
    QString shownName() { return f->box(QStringLiteral("Text2"))->text(); }
    QStringList all() { return column(QStringLiteral("pmgg"), QStringLiteral("pm")); }
    DataGrid *grid() { return f->control<DataGrid>(QStringLiteral("DataGrid1")); }

    Form *f = nullptr;
};

TEST_P(InitialsSearchTest, FindsCodesContainingTheTypedText)
{
    // The expected matching is case-insensitive and ignores surrounding spaces (" cyrj "). It
    // finds the text anywhere in the code ("yr") and takes "%" and "'" literally. A box of only
    // spaces lists all five products.
    const std::pair<const char16_t *, QStringList> cases[] = {
        {u"cyrj", {QStringLiteral("澄屿软件")}},
        {u"CYRJ", {QStringLiteral("澄屿软件")}},
        {u"yr", {QStringLiteral("澄屿软件")}},
        {u" cyrj ", {QStringLiteral("澄屿软件")}},
        {u"rj", {QStringLiteral("澄屿软件"), QStringLiteral("长江软件")}},
        {u"%", {QStringLiteral("100%棉")}},
        {u"'n", {QStringLiteral("O'Neil")}},
        {u"   ",
         {QStringLiteral("包装箱"), QStringLiteral("澄屿软件"), QStringLiteral("100%棉"), QStringLiteral("O'Neil"),
          QStringLiteral("长江软件")}},
    };
    for (const auto &[typed, names] : cases) {
        typeSearch(s(typed));
        // Pressed without taking the focus (a mouse click would focus the button itself).
        f->button(QStringLiteral("Command6"))->setFocus();
        f->button(QStringLiteral("Command7"))->click();
        EXPECT_EQ(listed(), names) << s(typed).toStdString();
        // The first listed match is the one shown, so an unmatched case would have no first name
        // here.
        EXPECT_EQ(shownName(), names.first()) << "the first match is shown";
        EXPECT_EQ(focused(f), QStringLiteral("Command6")) << "the focus stays where it was";
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(InitialsSearchTest, AnEmptyBoxIsRefusedWhateverTheOtherBoxesHold)
{
    // Choosing a row, pressing Command1 and editing Text2 create state that the refusal must leave
    // untouched.
    grid()->chooseRow(2);
    click(f, QStringLiteral("Command1"));
    f->box(QStringLiteral("Text2"))->setText(QStringLiteral("typed"));
    typeSearch(QString());
    f->button(QStringLiteral("Command6"))->setFocus();
    // The expected message is queued before the click that raises it.
    messages.expect(QStringLiteral("请输入品名规格的简码，如澄屿软件输入cyrj"));
    search();
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("信息提示"));
    EXPECT_EQ(messages.shown.back().icon, Icon::Information);
    EXPECT_EQ(focused(f), QStringLiteral("Text9"));
    EXPECT_EQ(shownName(), QStringLiteral("typed")) << "nothing else changes";
    EXPECT_EQ(listed(), all());
}

TEST_P(InitialsSearchTest, NothingFoundAnsweredNoShowsAllAndFocusesTheSearchButton)
{
    // None of these match: "澄屿" is part of a name but of no code, and "_" must not act as a
    // wildcard.
    for (const char16_t *typed : {u"qqq", u"澄屿", u"x'); drop table pmgg; --", u"_"}) {
        // A row other than the first is chosen each pass, so showing 包装箱 proves the form went back
        // to the first row.
        grid()->chooseRow(3);
        typeSearch(s(typed));
        messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::No);
        search();
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("客户查询"));
        EXPECT_EQ(messages.shown.back().icon, Icon::Question);
        EXPECT_EQ(messages.shown.back().buttons, Buttons::YesNo);
        EXPECT_EQ(messages.shown.back().defaultButton, 0);
        EXPECT_EQ(listed(), all()) << s(typed).toStdString();
        EXPECT_EQ(shownName(), QStringLiteral("包装箱"));
        EXPECT_EQ(focused(f), QStringLiteral("Command7"));
        EXPECT_EQ(f->box(QStringLiteral("Text9"))->text(), s(typed));
    }
}

TEST_P(InitialsSearchTest, NothingFoundAnsweredYesEmptiesTheBoxAndShowsTheFirstRow)
{
    // Narrowing to one match first shows that the Yes answer brings back the full list.
    typeSearch(QStringLiteral("cyrj"));
    search();
    ASSERT_EQ(listed().size(), 1);
    typeSearch(QStringLiteral("zzz"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::Yes);
    search();
    EXPECT_EQ(listed(), all());
    EXPECT_EQ(shownName(), QStringLiteral("包装箱"));
    EXPECT_EQ(f->box(QStringLiteral("Text9"))->text(), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text9"));
}

TEST_P(InitialsSearchTest, RefreshListsEverythingAgain)
{
    typeSearch(QStringLiteral("rj"));
    search();
    // Row 1 of the two "rj" matches is 长江软件; Command6 must then reset both the list and the box.
    grid()->chooseRow(1);
    EXPECT_EQ(shownName(), QStringLiteral("长江软件"));
    f->button(QStringLiteral("Command7"))->setFocus();
    click(f, QStringLiteral("Command6"));
    EXPECT_EQ(listed(), all());
    EXPECT_EQ(shownName(), QStringLiteral("包装箱"));
    EXPECT_EQ(f->box(QStringLiteral("Text9"))->text(), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text9"));
}

TEST_P(InitialsSearchTest, EnterInTheSearchBoxDoesNotSearch)
{
    typeSearch(QStringLiteral("cyrj"));
    // Enter must leave the full list in place.
    key(f, Qt::Key_Return);
    EXPECT_EQ(listed(), all());
}

TEST_P(InitialsSearchTest, OneMatchCannotBeDeletedAndASaveInTheMatchesReturnsToTheKeptRecord)
{
    typeSearch(QStringLiteral("cyrj"));
    search();
    // With a single match listed, the delete button is refused with this message and all five rows
    // remain.
    messages.expect(QStringLiteral("客户数据库不可为空"));
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(all().size(), 5);

    // 修改 in the matches, then a save: the change lands on the matched product.
    click(f, QStringLiteral("Command1"));
    f->box(QStringLiteral("Text4"))->setText(QStringLiteral("9.5"));
    click(f, QStringLiteral("Command4"));
    // Index 1 of the column is the second seeded row, 澄屿软件, so the save wrote to the matched
    // product.
    EXPECT_EQ(column(QStringLiteral("pmgg"), QStringLiteral("dj"))[1], QStringLiteral("9.5"));
    EXPECT_EQ(shownName(), QStringLiteral("澄屿软件"));
}

// The name generator turns each parameter into the test-name suffix, giving pmgg2 and pmgg4.
INSTANTIATE_TEST_SUITE_P(BothManagers, InitialsSearchTest, ::testing::Values(u"pmgg2", u"pmgg4"),
                         [](const ::testing::TestParamInfo<const char16_t *> &p) {
                             return QString::fromUtf16(p.param).toStdString();
                         });

} // namespace
} // namespace prdx::test
