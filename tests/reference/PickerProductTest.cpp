/*
 * Tests the product picker over three seeded pmgg rows. The eight boxes listed in Boxes show the
 * current row, and the grid lists five columns. Text5 with Command2 searches by code, Command3
 * reads all products again, and Command1 sends the chosen fields to the caller according to the
 * tag. The tests check which caller boxes change and where focus lands. They also check that a
 * pick hides the picker, keeping its search, row and edits for the next caller, while the close
 * box unloads it.
 */
#include "platform/ui/DataGrid.h"
#include "reference/PickerFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
namespace {

// The boxes of the product picker in the order of the table: 货号, 品名, 规格,
// 单位, 单价, 备注, 备注一, 备注二.
const QStringList Boxes = {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text7"),
                           QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Text6"),
                           QStringLiteral("Text8"), QStringLiteral("Text9")};

class PickerProductTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        addProduct(QStringLiteral("H01"), QStringLiteral("齿轮箱"), QStringLiteral("G-10"), QStringLiteral("台"),
                   QStringLiteral("120"), QStringLiteral("加急"), QStringLiteral("CLX"), QStringLiteral("一号"),
                   QStringLiteral("红"));
        addProduct(QStringLiteral("H02"), QStringLiteral("澄屿软件"), QStringLiteral("V2"), QStringLiteral("套"),
                   QStringLiteral("800"), QStringLiteral("无"), QStringLiteral("CYRJ"), QStringLiteral("二号"),
                   QStringLiteral("蓝"));
        addProduct(QStringLiteral("H03"), QStringLiteral("纸箱"), QStringLiteral("A4"), QStringLiteral("个"),
                   QStringLiteral("2"), QStringLiteral("易碎"), QStringLiteral("ZX"), QStringLiteral("三号"),
                   QStringLiteral("白"));
    }

    // Texts of the eight product boxes, in Boxes order.
    QStringList shown(Form *picker)
    {
        QStringList out;
        for (const QString &b : Boxes)
            out.append(box(picker, b)->text());
        return out;
    }
    static DataGrid *grid(Form *picker) { return picker->control<DataGrid>(QStringLiteral("DataGrid1")); }
    // Reads one grid cell as displayed; for example, row 2 column 1 is the third product's name.
    static QString gridCell(Form *picker, int row, int column)
    {
        auto *model = grid(picker)->model();
        return model->data(model->index(row, column)).toString();
    }
};

TEST_F(PickerProductTest, LoadListsEveryProductAndShowsTheFirstInItsBoxes)
{
    Form *picker = pick(caller(QStringLiteral("scrwd1")), productPickerName(), QStringLiteral("生产任务单1"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("选择内件名称"));
    EXPECT_FALSE(picker->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(picker->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Unlike the list pickers, this picker is not centred on the screen.
    EXPECT_EQ(picker->placement(), Form::Placement::SystemDefault) << "not centred on the screen";
    EXPECT_EQ(shown(picker), (QStringList{QStringLiteral("H01"), QStringLiteral("齿轮箱"), QStringLiteral("G-10"),
                                          QStringLiteral("台"), QStringLiteral("120"), QStringLiteral("加急"),
                                          QStringLiteral("一号"), QStringLiteral("红")}));
    auto *model = grid(picker)->model();
    ASSERT_EQ(model->columnCount(), 5);
    QStringList headings;
    for (int c = 0; c < 5; ++c)
        headings.append(model->headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(headings, (QStringList{QStringLiteral("货号"), QStringLiteral("品名"), QStringLiteral("规格"),
                                     QStringLiteral("单位"), QStringLiteral("单价")}));
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(gridCell(picker, 2, 1), QStringLiteral("纸箱"));
    // The search box starts empty.
    EXPECT_EQ(box(picker, QStringLiteral("Text5"))->text(), QString());
    // Of the product boxes, only 规格 (Text7), 备注一 (Text8) and 备注二 (Text9) can be edited.
    for (const QString &locked : {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                                  QStringLiteral("Text4"), QStringLiteral("Text6")})
        EXPECT_TRUE(box(picker, locked)->isReadOnly()) << locked.toStdString();
    for (const QString &editable : {QStringLiteral("Text7"), QStringLiteral("Text8"), QStringLiteral("Text9")})
        EXPECT_FALSE(box(picker, editable)->isReadOnly()) << editable.toStdString();
}

TEST_F(PickerProductTest, AnEditedSpecificationIsSentTheRecordKeepsItsOwnAndAnotherRowReplacesTheEdit)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    Form *picker = pick(form, productPickerName(), QStringLiteral("生产任务单3"));
    grid(picker)->chooseRow(1);
    EXPECT_EQ(box(picker, QStringLiteral("Text2"))->text(), QStringLiteral("澄屿软件"));
    typeText(picker, QStringLiteral("Text7"), QStringLiteral("V2-加长"));
    click(picker, QStringLiteral("Command1"));
    EXPECT_EQ(form->box(QStringLiteral("Text15"))->text(), QStringLiteral("澄屿软件"));
    // The edited specification is sent as typed, while the stored gg column keeps V2.
    EXPECT_EQ(form->box(QStringLiteral("Text16"))->text(), QStringLiteral("V2-加长"));
    EXPECT_EQ(form->box(QStringLiteral("Text11"))->text(), QStringLiteral("套"));
    EXPECT_EQ(form->box(QStringLiteral("Text20"))->text(), QStringLiteral("无"));
    EXPECT_EQ(focused(form), QStringLiteral("Text17"));
    EXPECT_EQ(column(QStringLiteral("pmgg"), QStringLiteral("gg")),
              (QStringList{QStringLiteral("G-10"), QStringLiteral("V2"), QStringLiteral("A4")}));

    // Returns the same hidden instance, so picker is still valid; moving to row 0 and back reloads
    // the stored V2 and drops the edit.
    pick(form, productPickerName(), QStringLiteral("生产任务单4"));
    grid(picker)->chooseRow(0);
    grid(picker)->chooseRow(1);
    EXPECT_EQ(box(picker, QStringLiteral("Text7"))->text(), QStringLiteral("V2")) << "the stored value comes back";
}

// Order form three takes 备注二 as its colour; no other caller takes it, and
// nobody takes 货号, 单价 or 备注一.
TEST_F(PickerProductTest, OnlyOrderFormThreeReceivesTheColour)
{
    auto *three = caller(QStringLiteral("scrwd3"));
    three->fillAll(QStringLiteral("t"));
    Form *picker = pick(three, productPickerName(), QStringLiteral("生产任务单32"));
    typeText(picker, QStringLiteral("Text9"), QStringLiteral("深红"));
    typeText(picker, QStringLiteral("Text8"), QStringLiteral("不送"));
    click(picker, QStringLiteral("Command1"));
    auto expected = QMap<QString, QString>();
    // The expected map starts as the fill value of Text1 to Text69; only the boxes this route
    // writes are then overwritten: name, specification, unit, colour and remark. The typed 备注一 is
    // never sent.
    for (int i = 1; i <= 69; ++i)
        expected.insert(QStringLiteral("Text%1").arg(i), QStringLiteral("t%1").arg(i));
    expected[QStringLiteral("Text8")] = QStringLiteral("齿轮箱");
    expected[QStringLiteral("Text9")] = QStringLiteral("G-10");
    expected[QStringLiteral("Text7")] = QStringLiteral("台");
    expected[QStringLiteral("Text12")] = QStringLiteral("深红");
    expected[QStringLiteral("Text13")] = QStringLiteral("加急");
    EXPECT_EQ(three->texts(), expected);
    EXPECT_EQ(focused(three), QStringLiteral("Text10"));

    for (const auto &[window, tag] : {std::pair{QStringLiteral("scrwd1"), QStringLiteral("生产任务单2")},
                                      std::pair{QStringLiteral("scrwd2"), QStringLiteral("生产任务单21")},
                                      std::pair{QStringLiteral("scrwd6"), QStringLiteral("生产任务单62")}}) {
        SCOPED_TRACE(tag.toStdString());
        auto *form = caller(window);
        form->fillAll(QStringLiteral("f"));
        const auto before = form->texts();
        click(pick(form, productPickerName(), tag), QStringLiteral("Command1"));
        QStringList changed;
        // Collects key=new value for each box whose text changed; after the sort, "Text13=…" comes
        // before "Text7=…" because the strings compare character by character.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (form->texts().value(it.key()) != it.value())
                changed.append(it.key() + u'=' + form->texts().value(it.key()));
        }
        changed.sort();
        if (window == QStringLiteral("scrwd2"))
            EXPECT_EQ(changed, (QStringList{QStringLiteral("Text4=齿轮箱"), QStringLiteral("Text5=G-10"),
                                            QStringLiteral("Text6=台"), QStringLiteral("Text8=加急")}));
        else
            EXPECT_EQ(changed, (QStringList{QStringLiteral("Text13=加急"), QStringLiteral("Text7=台"),
                                            QStringLiteral("Text8=齿轮箱"), QStringLiteral("Text9=G-10")}));
        // scrwd2 moves focus to Text7; the other two callers move it to Text10.
        EXPECT_EQ(focused(form),
                  window == QStringLiteral("scrwd2") ? QStringLiteral("Text7") : QStringLiteral("Text10"));
    }
}

TEST_F(PickerProductTest, TheQueryWindowReceivesTheNameAloneAndKeepsItsFocus)
{
    auto *query = caller(QStringLiteral("scrwdcz"));
    query->fillAll(QStringLiteral("q"));
    button(query, QStringLiteral("Command8"))->setFocus();
    Form *picker = pick(query, productPickerName(), QStringLiteral("生产任务单查找"));
    grid(picker)->chooseRow(2);
    click(picker, QStringLiteral("Command1"));
    auto expected = QMap<QString, QString>();
    for (int i = 1; i <= 69; ++i)
        expected.insert(QStringLiteral("Text%1").arg(i), QStringLiteral("q%1").arg(i));
    // Only the name criterion Text13 changes; the grid row 2 name goes there and every other box
    // keeps its "q" fill value.
    expected[QStringLiteral("Text13")] = QStringLiteral("纸箱");
    EXPECT_EQ(query->texts(), expected);
    EXPECT_EQ(focused(query), QStringLiteral("Command8"));
    EXPECT_TRUE(loaded(productPickerName())) << "hidden, never closed";
}

// After a pick the hidden picker comes back as it was, for any caller: the
// search, its selection, the current row and the box edits.
TEST_F(PickerProductTest, AHiddenPickerKeepsItsSearchRowAndEdits)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    Form *picker = pick(form, productPickerName(), QStringLiteral("生产任务单3"));
    typeText(picker, QStringLiteral("Text5"), QStringLiteral("x"));
    click(picker, QStringLiteral("Command2"));
    // The lowercase x finds both codes that contain X, so the search ignores case.
    ASSERT_EQ(grid(picker)->model()->rowCount(), 2) << "CLX and ZX";
    grid(picker)->chooseRow(1);
    typeText(picker, QStringLiteral("Text7"), QStringLiteral("A4加厚"));
    typeText(picker, QStringLiteral("Text8"), QStringLiteral("备一"));
    click(picker, QStringLiteral("Command1"));
    const QStringList before = shown(picker);

    auto *six = caller(QStringLiteral("scrwd6"));
    EXPECT_EQ(pick(six, productPickerName(), QStringLiteral("生产任务单65")), picker) << "the same instance";
    // Label1 now shows the new caller's tag, while the boxes, search and row stay as they were.
    EXPECT_EQ(heading(picker), QStringLiteral("生产任务单65"));
    EXPECT_EQ(shown(picker), before);
    EXPECT_EQ(box(picker, QStringLiteral("Text5"))->text(), QStringLiteral("x"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 2);
    EXPECT_EQ(grid(picker)->currentIndex().row(), 1);
    click(picker, QStringLiteral("Command1"));
    // The kept specification edit reaches scrwd6's Text30 through tag 生产任务单65.
    EXPECT_EQ(six->box(QStringLiteral("Text30"))->text(), QStringLiteral("A4加厚"));
}

TEST_F(PickerProductTest, TheCloseBoxLeavesTheRowAloneAndTheNextOpeningIsFresh)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    form->fillAll(QStringLiteral("a"));
    const auto before = form->texts();
    Form *picker = pick(form, productPickerName(), QStringLiteral("生产任务单1"));
    typeText(picker, QStringLiteral("Text5"), QStringLiteral("zx"));
    click(picker, QStringLiteral("Command2"));
    typeText(picker, QStringLiteral("Text7"), QStringLiteral("改过"));
    picker->close();
    processEvents();
    // The close box sends nothing: every caller box keeps its value, and the picker is unloaded.
    EXPECT_EQ(form->texts(), before);
    EXPECT_FALSE(loaded(productPickerName()));

    // A new load starts over, with an empty search, all three rows and the first product's stored
    // fields.
    Form *fresh = pick(form, productPickerName(), QStringLiteral("生产任务单1"));
    EXPECT_EQ(box(fresh, QStringLiteral("Text5"))->text(), QString());
    EXPECT_EQ(grid(fresh)->model()->rowCount(), 3);
    EXPECT_EQ(box(fresh, QStringLiteral("Text2"))->text(), QStringLiteral("齿轮箱"));
    EXPECT_EQ(box(fresh, QStringLiteral("Text7"))->text(), QStringLiteral("G-10"));
}

TEST_F(PickerProductTest, SearchFindsByInitialsAndAnswersAsTheInitialsSearchDoes)
{
    Form *picker = pick(caller(QStringLiteral("scrwd1")), productPickerName(), QStringLiteral("生产任务单1"));

    // Matches: the grid lists them, the boxes show the first, the focus stays.
    typeText(picker, QStringLiteral("Text5"), QStringLiteral(" yr "));
    click(picker, QStringLiteral("Command2"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 1);
    EXPECT_EQ(box(picker, QStringLiteral("Text2"))->text(), QStringLiteral("澄屿软件"));

    // Empty box: refused, focus into it, nothing else changes.
    typeText(picker, QStringLiteral("Text5"), QString());
    messages.expect(QStringLiteral("请输入品名规格的简码，如澄屿软件输入cyrj"));
    click(picker, QStringLiteral("Command2"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("信息提示"));
    EXPECT_EQ(focused(picker), QStringLiteral("Text5"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 1);

    // No match, answered No: every product, the first shown, focus on the button.
    typeText(picker, QStringLiteral("Text5"), QStringLiteral("QQ"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::No);
    click(picker, QStringLiteral("Command2"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 3);
    EXPECT_EQ(box(picker, QStringLiteral("Text2"))->text(), QStringLiteral("齿轮箱"));
    EXPECT_EQ(focused(picker), QStringLiteral("Command2"));

    // No match, answered Yes: every product, the search box emptied and focused,
    // the boxes keep what they showed.
    grid(picker)->chooseRow(2);
    // The test expects "%" to find nothing, so it is not treated as a wildcard.
    typeText(picker, QStringLiteral("Text5"), QStringLiteral("%"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::Yes);
    click(picker, QStringLiteral("Command2"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 3);
    EXPECT_EQ(box(picker, QStringLiteral("Text5"))->text(), QString());
    EXPECT_EQ(focused(picker), QStringLiteral("Text5"));
    // The grid reloads all rows, but the boxes keep the row 2 product that was shown before the
    // search.
    EXPECT_EQ(box(picker, QStringLiteral("Text2"))->text(), QStringLiteral("纸箱"));
}

// Names and specifications are what the user picks by: the two columns
// share the grid's free room, also after a search and a refresh.
TEST_F(PickerProductTest, NameAndSpecificationColumnsTakeTheGridsRoom)
{
    addProduct(QStringLiteral("H04"), QStringLiteral("不锈钢六角头螺栓全螺纹"), QStringLiteral("M8×1.25-6H 镀锌"),
               QStringLiteral("件"), QStringLiteral("5"), QString(), QStringLiteral("BXG"), QString(), QString());
    Form *picker = pick(caller(QStringLiteral("scrwd1")), productPickerName(), QStringLiteral("生产任务单1"));
    // The picker is shown so that the grid's viewport has a real width to share out.
    picker->show();
    const auto expectRoomy = [&] {
        processEvents();
        DataGrid *g = grid(picker);
        int sum = 0;
        for (int c = 0; c < 5; ++c)
            sum += g->columnWidth(c);
        // The five widths add up to exactly the viewport width: no gap and no horizontal
        // scrolling.
        EXPECT_EQ(sum, g->viewport()->width());
        const QFontMetrics m = g->fontMetrics();
        EXPECT_GT(g->columnWidth(1), m.horizontalAdvance(QStringLiteral("不锈钢六角头螺栓全螺纹")));
        EXPECT_GT(g->columnWidth(2), m.horizontalAdvance(QStringLiteral("M8×1.25-6H 镀锌")));
    };
    expectRoomy();
    typeText(picker, QStringLiteral("Text5"), QStringLiteral("bxg"));
    click(picker, QStringLiteral("Command2"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 1);
    expectRoomy();
    // Command3 reads all products again, and the widths must still fill the grid with four rows.
    click(picker, QStringLiteral("Command3"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 4);
    expectRoomy();
}

TEST_F(PickerProductTest, RefreshShowsEveryProductReadAnewWithTheFirstShown)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    Form *picker = pick(form, productPickerName(), QStringLiteral("生产任务单1"));
    typeText(picker, QStringLiteral("Text5"), QStringLiteral("zx"));
    click(picker, QStringLiteral("Command2"));
    click(picker, QStringLiteral("Command1"));

    // A product added while the picker stays loaded shows only after 刷新.
    addProduct(QStringLiteral("H04"), QStringLiteral("新品"), QStringLiteral("N1"), QStringLiteral("件"),
               QStringLiteral("5"), QStringLiteral(""), QStringLiteral("XP"), QStringLiteral(""), QStringLiteral(""));
    // Reopening returns the hidden picker still filtered to one row; the new product appears only
    // after Command3.
    pick(form, productPickerName(), QStringLiteral("生产任务单2"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 1);
    click(picker, QStringLiteral("Command3"));
    EXPECT_EQ(grid(picker)->model()->rowCount(), 4);
    EXPECT_EQ(gridCell(picker, 3, 1), QStringLiteral("新品"));
    // Refresh empties the search box, focuses it and shows the first product.
    EXPECT_EQ(box(picker, QStringLiteral("Text5"))->text(), QString());
    EXPECT_EQ(focused(picker), QStringLiteral("Text5"));
    EXPECT_EQ(box(picker, QStringLiteral("Text2"))->text(), QStringLiteral("齿轮箱"));
}

TEST_F(PickerProductTest, AnEmptyCatalogueOrEmptyFieldsSendEmptyTexts)
{
    clearTable(QStringLiteral("pmgg"));
    // A row with a null 货号 and only three values; every box without a value shows an empty text.
    insert(QStringLiteral("pmgg"), {QStringLiteral("1"), QVariant(), QStringLiteral("只有品名")});
    auto *form = caller(QStringLiteral("scrwd1"));
    form->fillAll(QStringLiteral("a"));
    Form *picker = pick(form, productPickerName(), QStringLiteral("生产任务单1"));
    EXPECT_EQ(shown(picker), (QStringList{QString(), QStringLiteral("只有品名"), QString(), QString(), QString(),
                                          QString(), QString(), QString()}));
    click(picker, QStringLiteral("Command1"));
    // Route 生产任务单1 puts the name into Text1, and Text2 receives an empty text.
    EXPECT_EQ(form->box(QStringLiteral("Text1"))->text(), QStringLiteral("只有品名"));
    EXPECT_EQ(form->box(QStringLiteral("Text2"))->text(), QString());

    picker->close();
    processEvents();
    clearTable(QStringLiteral("pmgg"));
    picker = pick(form, productPickerName(), QStringLiteral("生产任务单2"));
    // With no products, all eight boxes are empty, and confirming still sends empty texts and
    // moves focus to Text10.
    EXPECT_EQ(shown(picker), QStringList(8, QString()));
    click(picker, QStringLiteral("Command1"));
    EXPECT_EQ(form->box(QStringLiteral("Text8"))->text(), QString());
    EXPECT_EQ(focused(form), QStringLiteral("Text10"));
}

} // namespace
} // namespace prdx::test
