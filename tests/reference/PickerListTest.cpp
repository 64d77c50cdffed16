/*
 * Tests the operator, unit and name pickers opened from PickerTargetWindow callers. The tests
 * cover each picker's look and first entry. They also cover the routes chosen by the tag: which
 * caller box receives the choice, where focus goes, and whether the picker hides or closes. Three
 * people are seeded for every test, and some tests add units, names or people of their own.
 */
#include "platform/ui/DataGrid.h"
#include "reference/PickerFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
namespace {

class PickerListTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        for (const char16_t *name : {u"张三", u"李四", u"王五"})
            addPerson(QString::fromUtf16(name));
    }
    static DataGrid *grid(Form *picker) { return picker->control<DataGrid>(QStringLiteral("DataGrid1")); }
    static QString nameBox(Form *picker) { return picker->box(QStringLiteral("Text1"))->text(); }
};

TEST_F(PickerListTest, EachListPickerShowsItsListAndItsFirstEntry)
{
    insert(QStringLiteral("dwgl"), {QStringLiteral("台")});
    insert(QStringLiteral("dwgl"), {QStringLiteral("套")});
    insert(QStringLiteral("mc"), {QStringLiteral("齿轮")});
    struct Case
    {
        QString picker, caption, label, confirm, first;
        int rows;
        bool maximisable;
    };
    // Each row count comes from the seeded data: three people from SetUp, and the two units and
    // one name inserted above.
    const Case cases[] = {
        {operatorPickerName(), QStringLiteral("选择操作人"), QStringLiteral("姓名"), QStringLiteral("确认选择"),
         QStringLiteral("张三"), 3, false},
        {unitPickerName(), QStringLiteral("选择单位"), QStringLiteral("单位"), QStringLiteral("确认选择"),
         QStringLiteral("台"), 2, true},
        {namePickerName(), QStringLiteral("选择名称"), QStringLiteral("名称"), QStringLiteral("确认选择(&Q)"),
         QStringLiteral("齿轮"), 1, true},
    };
    auto *form = caller(QStringLiteral("scrwd1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picker.toStdString());
        Form *picker = pick(form, c.picker, QStringLiteral("第一行"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->windowTitle(), c.caption);
        EXPECT_EQ(picker->label(QStringLiteral("Label2"))->text(), c.label);
        EXPECT_EQ(button(picker, QStringLiteral("Command1"))->text(), c.confirm);
        EXPECT_EQ(bool(picker->windowFlags() & Qt::WindowMaximizeButtonHint), c.maximisable);
        EXPECT_FALSE(picker->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(picker->placement(), Form::Placement::CentreScreen);
        EXPECT_EQ(nameBox(picker), c.first);
        EXPECT_FALSE(picker->box(QStringLiteral("Text1"))->isReadOnly());
        auto *model = grid(picker)->model();
        EXPECT_EQ(model->columnCount(), 1);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), c.label);
        EXPECT_EQ(model->rowCount(), c.rows);
        // Closing each picker and running events unloads it, so the next case opens on a fresh
        // load.
        picker->close();
        processEvents();
    }
}

// The operator route first empties its target, then writes the name: the box's
// earlier text is replaced, never extended.
TEST_F(PickerListTest, TheOperatorRouteEmptiesTheTargetThenWritesTheName)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    QLineEdit *target = form->box(QStringLiteral("Text12"));
    target->setText(QStringLiteral("旧名字"));
    QStringList seen;
    // Records every textChanged, so the test sees the intermediate empty text and not only the
    // final value.
    QObject::connect(target, &QLineEdit::textChanged, form, [&seen](const QString &t) { seen.append(t); });
    Form *picker = pick(form, operatorPickerName(), QStringLiteral("第二行"));
    grid(picker)->chooseRow(1);
    click(picker, QStringLiteral("Command1"));
    // Exactly two changes, first to empty and then to the person in row 1, show that the route
    // clears the box before it writes.
    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("李四")}));
    EXPECT_EQ(focused(form), QStringLiteral("Text13"));
}

TEST_F(PickerListTest, RowOneMovesNoFocusAndTheFirstThreeRowsOnlyHideThePicker)
{
    // Tag 第一行 on scrwd1 and tag 61 on scrwd6 both write into Text5, leave focus where it was, and
    // only hide the picker.
    for (const auto &[window, tag] : {std::pair{QStringLiteral("scrwd1"), QStringLiteral("第一行")},
                                      std::pair{QStringLiteral("scrwd6"), QStringLiteral("61")}}) {
        SCOPED_TRACE(tag.toStdString());
        auto *form = caller(window);
        button(form, QStringLiteral("Command22"))->setFocus();
        Form *picker = pick(form, operatorPickerName(), tag);
        typeText(picker, QStringLiteral("Text1"), QStringLiteral("临时工"));
        click(picker, QStringLiteral("Command1"));
        EXPECT_EQ(form->box(QStringLiteral("Text5"))->text(), QStringLiteral("临时工"));
        EXPECT_EQ(focused(form), QStringLiteral("Command22"));
        // Still loaded as the same instance but invisible, so a later pick will reuse it.
        EXPECT_EQ(loaded(operatorPickerName()), picker);
        EXPECT_FALSE(picker->isVisible());
    }
    // The name typed in the picker went only to the caller; the stored list is unchanged.
    EXPECT_EQ(column(QStringLiteral("rygl"), QStringLiteral("xm")),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}))
        << "a typed name is never added to the list";
}

// After a hiding route the next opening, from any window and row, shows the
// same row and the same (even typed) name; after a closing route, the first person.
TEST_F(PickerListTest, AHidingRouteKeepsATypedNameAClosingRouteStartsAfresh)
{
    auto *one = caller(QStringLiteral("scrwd1"));
    Form *picker = pick(one, operatorPickerName(), QStringLiteral("第二行"));
    grid(picker)->chooseRow(2);
    typeText(picker, QStringLiteral("Text1"), QStringLiteral("王五师傅"));
    click(picker, QStringLiteral("Command1"));

    // A person added while the picker stays hidden is not listed yet.
    addPerson(QStringLiteral("赵六"));
    auto *six = caller(QStringLiteral("scrwd6"));
    // Opening from another window returns the same hidden instance, still on row 2 and still
    // holding the typed name.
    EXPECT_EQ(pick(six, operatorPickerName(), QStringLiteral("64")), picker);
    EXPECT_EQ(nameBox(picker), QStringLiteral("王五师傅"));
    EXPECT_EQ(grid(picker)->currentIndex().row(), 2);
    EXPECT_EQ(grid(picker)->model()->rowCount(), 3);
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(six->box(QStringLiteral("Text26"))->text(), QStringLiteral("王五师傅"));
    EXPECT_EQ(focused(six), QStringLiteral("Text27"));
    // Tag 64 writes into Text26, moves focus to Text27 and closes the picker instead of hiding it.
    EXPECT_FALSE(loaded(operatorPickerName()));

    Form *fresh = pick(one, operatorPickerName(), QStringLiteral("第三行"));
    EXPECT_EQ(nameBox(fresh), QStringLiteral("张三"));
    // The fresh load reads the table again, so the person added earlier makes four rows and the
    // first person is shown.
    EXPECT_EQ(grid(fresh)->model()->rowCount(), 4);

    // Choosing a row after typing replaces the typed text.
    typeText(fresh, QStringLiteral("Text1"), QStringLiteral("abc"));
    grid(fresh)->chooseRow(3);
    EXPECT_EQ(nameBox(fresh), QStringLiteral("赵六"));
}

TEST_F(PickerListTest, TheQueryWindowAndOrderFormTwoRoutes)
{
    auto *query = caller(QStringLiteral("scrwdcz"));
    // fillAll gives every box its prefix and number, such as "q13" in Text13, so any box the route
    // does not touch can be recognised.
    query->fillAll(QStringLiteral("q"));
    Form *picker = pick(query, operatorPickerName(), QStringLiteral("生产任务单查找"));
    grid(picker)->chooseRow(1);
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(query->box(QStringLiteral("Text14"))->text(), QStringLiteral("李四"));
    // Text13 keeps its fill value, which shows that this route writes only Text14.
    EXPECT_EQ(query->box(QStringLiteral("Text13"))->text(), QStringLiteral("q13"));
    EXPECT_EQ(focused(query), QStringLiteral("Command2"));
    EXPECT_FALSE(loaded(operatorPickerName()));

    auto *two = caller(QStringLiteral("scrwd2"));
    two->fillAll(QStringLiteral("t"));
    click(pick(two, operatorPickerName(), QStringLiteral("生产任务单2")), QStringLiteral("Command1"));
    processEvents();
    // Confirming without choosing a row sends the first person, row 0.
    EXPECT_EQ(two->box(QStringLiteral("Text2"))->text(), QStringLiteral("张三"));
    EXPECT_EQ(two->box(QStringLiteral("Text4"))->text(), QStringLiteral("t4"));
    EXPECT_EQ(focused(two), QStringLiteral("Command2"));
    EXPECT_FALSE(loaded(operatorPickerName()));
}

TEST_F(PickerListTest, TheNamePickerFillsTheQueryWindowsNameCriterionAndCloses)
{
    insert(QStringLiteral("mc"), {QStringLiteral("齿轮")});
    insert(QStringLiteral("mc"), {QStringLiteral("链条")});
    auto *query = caller(QStringLiteral("scrwdcz"));
    query->fillAll(QStringLiteral("q"));
    Form *picker = pick(query, namePickerName(), QStringLiteral("生产任务单查找"));
    grid(picker)->chooseRow(1);
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(query->box(QStringLiteral("Text13"))->text(), QStringLiteral("链条"));
    EXPECT_EQ(query->box(QStringLiteral("Text14"))->text(), QStringLiteral("q14"));
    // Focus moves to Text14 after the name criterion is written.
    EXPECT_EQ(focused(query), QStringLiteral("Text14"));
    EXPECT_FALSE(loaded(namePickerName()));
}

// An empty list: the box starts empty, the user may still type, and an empty
// box leaves the target empty.
TEST_F(PickerListTest, AnEmptyListGivesAnEmptyBoxAndAnEmptyTarget)
{
    clearTable(QStringLiteral("rygl"));
    auto *form = caller(QStringLiteral("scrwd1"));
    form->box(QStringLiteral("Text33"))->setText(QStringLiteral("旧"));
    Form *picker = pick(form, operatorPickerName(), QStringLiteral("第五行"));
    // With an empty table, the box and the grid are both empty, and confirming writes an empty
    // text over the old value in Text33.
    EXPECT_EQ(nameBox(picker), QString());
    EXPECT_EQ(grid(picker)->model()->rowCount(), 0);
    click(picker, QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(form->box(QStringLiteral("Text33"))->text(), QString());

    picker = pick(form, operatorPickerName(), QStringLiteral("第六行"));
    // A name typed into the empty picker is still sent, here to Text40 through tag 第六行.
    typeText(picker, QStringLiteral("Text1"), QStringLiteral("外援"));
    click(picker, QStringLiteral("Command1"));
    EXPECT_EQ(form->box(QStringLiteral("Text40"))->text(), QStringLiteral("外援"));
}

} // namespace
} // namespace prdx::test
