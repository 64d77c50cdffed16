#include "reference/PickerFixture.h"

#include <QLabel>
#include <QLineEdit>

namespace prdx::test {
namespace {

class PickerProtocolTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        // The one product supplies every text the product routes copy: 齿轮箱 lands in 名称 boxes, G-10
        // in 规格 boxes, 台 in unit boxes and 加急 in 备注 boxes.
        addProduct(QStringLiteral("H01"), QStringLiteral("齿轮箱"), QStringLiteral("G-10"), QStringLiteral("台"),
                   QStringLiteral("120"), QStringLiteral("加急"), QStringLiteral("CLX"), QStringLiteral("一"),
                   QStringLiteral("红"));
        // The operator-picker tests expect 张三, the first person added, to be the value written.
        addPerson(QStringLiteral("张三"));
        addPerson(QStringLiteral("李四"));
    }
};

TEST_F(PickerProtocolTest, OpenPickerLoadsThePickerWritesTheTagAndShowsItModally)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    // The picker is not loaded yet, so the `pick` call below is what loads it.
    ASSERT_FALSE(loaded(productPickerName()));
    Form *picker = pick(form, productPickerName(), QStringLiteral("生产任务单3"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(heading(picker), QStringLiteral("生产任务单3"));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowModality(), Qt::ApplicationModal);
    // The picker's Text2 already shows the product when `pick` returns, so the picker's data is
    // loaded before the heading is set.
    EXPECT_EQ(box(picker, QStringLiteral("Text2"))->text(), QStringLiteral("齿轮箱")) << "loaded before the tag";

    Form *op = pick(form, operatorPickerName(), QStringLiteral("第二行"));
    ASSERT_TRUE(op);
    EXPECT_EQ(heading(op), QStringLiteral("第二行"));
    EXPECT_EQ(heading(picker), QStringLiteral("生产任务单3")) << "each picker has its own heading";
}

// The tag is compared exactly: row 1 never takes row 10's pick, nor the reverse.
TEST_F(PickerProtocolTest, RowOneAndRowTenAreDistinctTags)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    // Each box holds the prefix plus its own number, so an untouched box reads, for example,
    // "was64".
    form->fillAll(QStringLiteral("was"));
    Form *picker = pick(form, productPickerName(), QStringLiteral("生产任务单1"));
    // Row 1 (k=1) writes 名称 to Text1 (7k-6), 规格 to Text2 (7k-5), the unit to Text4 and 备注 to Text6
    // (7k-1), then focuses 数量, Text3 (7k-4).
    click(picker, QStringLiteral("Command1"));
    auto after = form->texts();
    EXPECT_EQ(after.value(QStringLiteral("Text1")), QStringLiteral("齿轮箱"));
    EXPECT_EQ(after.value(QStringLiteral("Text2")), QStringLiteral("G-10"));
    EXPECT_EQ(after.value(QStringLiteral("Text4")), QStringLiteral("台"));
    EXPECT_EQ(after.value(QStringLiteral("Text6")), QStringLiteral("加急"));
    EXPECT_EQ(after.value(QStringLiteral("Text64")), QStringLiteral("was64"));
    EXPECT_EQ(after.value(QStringLiteral("Text65")), QStringLiteral("was65"));
    EXPECT_EQ(focused(form), QStringLiteral("Text3"));

    // The row-1 route ended with Hide, so the picker stays loaded and `picker` still points at the
    // instance this `pick` reuses.
    pick(form, productPickerName(), QStringLiteral("生产任务单10"));
    click(picker, QStringLiteral("Command1"));
    after = form->texts();
    // For row 10 (k=10), the targets are Text64, Text65, unit box Text49 and Text69, and the focus
    // goes to Text66.
    EXPECT_EQ(after.value(QStringLiteral("Text64")), QStringLiteral("齿轮箱"));
    EXPECT_EQ(after.value(QStringLiteral("Text65")), QStringLiteral("G-10"));
    EXPECT_EQ(after.value(QStringLiteral("Text49")), QStringLiteral("台"));
    EXPECT_EQ(after.value(QStringLiteral("Text69")), QStringLiteral("加急"));
    EXPECT_EQ(after.value(QStringLiteral("Text66")), QStringLiteral("was66")) << "the quantity is never written";
    EXPECT_EQ(focused(form), QStringLiteral("Text66"));
}

// Every picker: a heading without a route writes nothing anywhere, and the
// picker stays shown with the focus in it.
TEST_F(PickerProtocolTest, AHeadingWithoutARouteWritesNothingAndThePickerStaysOpen)
{
    // None of these tags has a route in that picker's table: a row past ten, a trailing space,
    // another picker's tag, a lowercase "a", the unit picker's empty table, and the name picker,
    // whose only route is for the query window.
    const std::pair<QString, QString> cases[] = {
        {productPickerName(), QStringLiteral("生产任务单11")}, {productPickerName(), QStringLiteral("生产任务单1 ")},
        {productPickerName(), QStringLiteral("第一行")},       {operatorPickerName(), QStringLiteral("生产任务单21")},
        {operatorPickerName(), QStringLiteral("6a")},          {unitPickerName(), QStringLiteral("第一行")},
        {unitPickerName(), QStringLiteral("生产任务单查找")},  {namePickerName(), QStringLiteral("第一行")},
    };
    auto *form = caller(QStringLiteral("scrwd1"));
    auto *query = caller(QStringLiteral("scrwdcz"));
    form->fillAll(QStringLiteral("a"));
    query->fillAll(QStringLiteral("q"));
    const auto before = form->texts();
    const auto queryBefore = query->texts();
    for (const auto &[name, tag] : cases) {
        SCOPED_TRACE((name + u' ' + tag).toStdString());
        Form *picker = pick(form, name, tag);
        ASSERT_TRUE(picker);
        const int activations = form->activations;
        // The focus is put on Command1 first, so the later focus check shows that the failed click
        // leaves it there.
        button(picker, QStringLiteral("Command1"))->setFocus();
        click(picker, QStringLiteral("Command1"));
        processEvents();
        EXPECT_EQ(loaded(name), picker);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(focused(picker), QStringLiteral("Command1"));
        EXPECT_EQ(form->activations, activations) << "the caller is not returned to";
        EXPECT_EQ(form->texts(), before);
        EXPECT_EQ(query->texts(), queryBefore);
        // Closing the picker resets state for the next case; closing also activates the caller,
        // which is why `activations` is re-read each time round.
        picker->close();
        processEvents();
    }
}

TEST_F(PickerProtocolTest, TheCloseBoxWritesNothingAndTheCallerIsActivatedOnce)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    form->fillAll(QStringLiteral("a"));
    const auto before = form->texts();
    for (const QString &name : {productPickerName(), operatorPickerName()}) {
        SCOPED_TRACE(name.toStdString());
        const int activations = form->activations;
        Form *picker =
            pick(form, name, name == productPickerName() ? QStringLiteral("生产任务单1") : QStringLiteral("第二行"));
        // The close box is `close()`: the picker unloads, nothing is written, and the caller is
        // activated exactly once.
        picker->close();
        processEvents();
        EXPECT_FALSE(loaded(name));
        EXPECT_EQ(form->texts(), before);
        EXPECT_EQ(form->activations, activations + 1);
    }
}

// Whether the route hides the picker or hides and closes it, the caller's
// activation runs exactly once, and after the picker has hidden.
TEST_F(PickerProtocolTest, TheCallerIsActivatedOnceWhenThePickerHasGone)
{
    auto *form = caller(QStringLiteral("scrwd1"));
    struct Case
    {
        QString picker;
        QString tag;
        // Whether the picker is still loaded afterwards: true for Hide routes (product row 2,
        // operator row 2), false for Close (operator row 5).
        bool stays;
    };
    const Case cases[] = {
        {productPickerName(), QStringLiteral("生产任务单2"), true},
        {operatorPickerName(), QStringLiteral("第二行"), true},
        {operatorPickerName(), QStringLiteral("第五行"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        Form *picker = pick(form, c.picker, c.tag);
        bool pickerHiddenAtActivation = false;
        const int activations = form->activations;
        // When `dismissed` fires, the handler records whether the picker is already hidden.
        const auto watch =
            QObject::connect(picker, &Form::dismissed, form, [&] { pickerHiddenAtActivation = !picker->isVisible(); });
        click(picker, QStringLiteral("Command1"));
        processEvents();
        // The lambda captures this iteration's locals by reference, so it is disconnected before
        // they go out of scope.
        QObject::disconnect(watch);
        EXPECT_EQ(form->activations, activations + 1);
        EXPECT_TRUE(pickerHiddenAtActivation);
        EXPECT_EQ(loaded(c.picker) != nullptr, c.stays);
    }
}

// A caller whose activation moves the focus (the query window into Text1):
// the route's focus control wins, and a route without one leaves the
// activation's focus standing.
TEST_F(PickerProtocolTest, TheRoutesFocusMoveComesAfterTheCallersActivation)
{
    auto *query = caller(QStringLiteral("scrwdcz"));
    query->activationFocus = QStringLiteral("Text1");
    // The operator query route writes Text14 and focuses Command2, so Command2 has to end up
    // focused even though the activation moved the focus to Text1.
    click(pick(query, operatorPickerName(), QStringLiteral("生产任务单查找")), QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(query->box(QStringLiteral("Text14"))->text(), QStringLiteral("张三"));
    EXPECT_EQ(focused(query), QStringLiteral("Command2"));

    // Command8 takes the focus first, so a final Text1 can only come from the activation; the
    // product query route names no focus control.
    button(query, QStringLiteral("Command8"))->setFocus();
    click(pick(query, productPickerName(), QStringLiteral("生产任务单查找")), QStringLiteral("Command1"));
    processEvents();
    EXPECT_EQ(query->box(QStringLiteral("Text13"))->text(), QStringLiteral("齿轮箱"));
    EXPECT_EQ(focused(query), QStringLiteral("Text1"));
}

// Order form seven sends order form one's row-6 tag: with order form one not
// open nothing is written anywhere, nothing is loaded behind the user's back,
// and the picker still ends as its route says.
TEST_F(PickerProtocolTest, ARouteWhoseWindowIsNotLoadedWritesNothing)
{
    auto *seven = caller(QStringLiteral("scrwd7"));
    seven->fillAll(QStringLiteral("s"));
    const auto before = seven->texts();

    // In the product table, 生产任务单6 is row 6 of scrwd1, so the route targets a window that is not
    // open; the route's Hide still applies.
    Form *product = pick(seven, productPickerName(), QStringLiteral("生产任务单6"));
    click(product, QStringLiteral("Command1"));
    processEvents();
    EXPECT_FALSE(loaded(QStringLiteral("scrwd1")));
    EXPECT_EQ(seven->texts(), before);
    EXPECT_TRUE(loaded(productPickerName())) << "hidden, as the route says";
    EXPECT_FALSE(product->isVisible());

    // In the operator table, the same tag routes to scrwd6 and ends with Close, which is why the
    // operator picker is unloaded afterwards.
    pick(seven, operatorPickerName(), QStringLiteral("生产任务单6"));
    click(loaded(operatorPickerName()), QStringLiteral("Command1"));
    processEvents();
    EXPECT_FALSE(loaded(QStringLiteral("scrwd6")));
    EXPECT_FALSE(loaded(operatorPickerName()));
    EXPECT_EQ(seven->texts(), before);
    EXPECT_EQ(seven->activations, 3);
}

// With order form one open as well, order form seven's row-6 tag fills order
// form one's row 6; the operator picker's fills order form six's first 规格 box.
TEST_F(PickerProtocolTest, OrderFormSevensTagReachesTheOpenOrderForms)
{
    auto *one = caller(QStringLiteral("scrwd1"));
    auto *six = caller(QStringLiteral("scrwd6"));
    auto *seven = caller(QStringLiteral("scrwd7"));
    six->box(QStringLiteral("Text2"))->setText(QStringLiteral("old"));
    // No processEvents call comes before the checks, so the writes and the focus are already in
    // place when `click` returns.
    click(pick(seven, productPickerName(), QStringLiteral("生产任务单6")), QStringLiteral("Command1"));
    EXPECT_EQ(one->box(QStringLiteral("Text36"))->text(), QStringLiteral("齿轮箱"));
    EXPECT_EQ(one->box(QStringLiteral("Text21"))->text(), QStringLiteral("台"));
    EXPECT_EQ(focused(one), QStringLiteral("Text38"));

    click(pick(seven, operatorPickerName(), QStringLiteral("生产任务单6")), QStringLiteral("Command1"));
    EXPECT_EQ(six->box(QStringLiteral("Text2"))->text(), QStringLiteral("张三"));
    EXPECT_EQ(focused(six), QStringLiteral("Command2"));
    EXPECT_FALSE(loaded(operatorPickerName()));
}

} // namespace
} // namespace prdx::test
