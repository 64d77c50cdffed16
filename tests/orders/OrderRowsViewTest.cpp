/*
 * Builds an OrderRowsView of ten rows on a bare Form and drives it through widgets looked up by
 * object name: line edits, date pickers and copy buttons. build lays out a row geometry, makes the
 * row set from that geometry's cell kinds, creates the widgets and wires name copying. Each test
 * calls build once, with or without the delivery column, before touching any widget.
 */
#include "orders/common/OrderRowsView.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
namespace {

// A window of its own with rows like order form six's: name copies without
// the date, operator copies, and a row set without a date column.
class OrderRowsViewTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        window = std::make_unique<Form>(QStringLiteral("rowsview"));
    }
    void TearDown() override
    {
        // The view is released while the window it was built on still exists.
        view.reset();
        window.reset();
        AppFixture::TearDown();
    }
    void build(bool withDates)
    {
        using Cell = OrderRowGeometry::Cell;
        OrderRowGeometry g;
        g.top = 2760;
        g.pitch = 360;
        g.height = 375;
        g.cells = {{Cell::Name, 1200, 1215},     {Cell::ProductButton, 2400, 375},  {Cell::CopyButton, 2760, 495},
                   {Cell::Spec, 3240, 1215},     {Cell::Unit, 4440, 615},           {Cell::Quantity, 5040, 735},
                   {Cell::Operator, 5760, 1215}, {Cell::OperatorButton, 6960, 375}, {Cell::OperatorCopy, 7320, 495},
                   {Cell::Remark, 7800, 1935}};
        // The delivery cell is the only one that depends on the argument; every build has the
        // other ten cells.
        if (withDates)
            g.cells.push_back({Cell::Delivery, 9800, 1455});
        g.copyCaption = QStringLiteral("名称同上");
        g.operatorCopyCaption = QStringLiteral("同上");
        // The row set takes the geometry's cell kinds, so it has a date column only when the
        // geometry does.
        view = std::make_unique<OrderRowsView>(window.get(), MakeOrderRowSet(10, g.cellKinds()));
        view->build(g);
        view->wire(RowCopy::Name);
    }
    // findChild gives null for a missing name, so these helpers serve only boxes that exist;
    // date() alone is also used to test absence.
    QString text(const QString &n) const { return window->findChild<QLineEdit *>(n)->text(); }
    void set(const QString &n, const QString &t) const { window->findChild<QLineEdit *>(n)->setText(t); }
    QDateEdit *date(const QString &n) const { return window->findChild<QDateEdit *>(n); }

    std::unique_ptr<Form> window;
    std::unique_ptr<OrderRowsView> view;
};

TEST_F(OrderRowsViewTest, CopyButtonsTakeTheNameOrTheOperatorOfTheRowAboveAndNothingElse)
{
    build(true);
    view->setDates(QDate(2024, 3, 5));
    set(QStringLiteral("Text1"), QStringLiteral("轴承"));
    set(QStringLiteral("Text5"), QStringLiteral("张三"));
    date(QStringLiteral("DTPicker1"))->setDate(QDate(2024, 5, 1));
    set(QStringLiteral("Text12"), QStringLiteral("原来的"));

    // Command1 is row 2's name copy: row 1's Text1 goes into row 2's Text8, while row 2's date and
    // operator stay as they were.
    click(window.get(), QStringLiteral("Command1"));
    EXPECT_EQ(window->button(QStringLiteral("Command1"))->text(), QStringLiteral("名称同上"));
    EXPECT_EQ(text(QStringLiteral("Text8")), QStringLiteral("轴承"));
    EXPECT_EQ(date(QStringLiteral("DTPicker2"))->date(), QDate(2024, 3, 5)) << "the name alone";
    EXPECT_EQ(text(QStringLiteral("Text12")), QStringLiteral("原来的"));

    // Command33 copies row 1's operator, Text5, into row 2's Text12 and replaces what was typed
    // there.
    click(window.get(), QStringLiteral("Command33"));
    EXPECT_EQ(text(QStringLiteral("Text12")), QStringLiteral("张三"));
    click(window.get(), QStringLiteral("Command41")); // row 10 takes row 9's empty operator
    EXPECT_EQ(text(QStringLiteral("Text68")), QString());
    EXPECT_FALSE(window->findChild<QPushButton *>(QStringLiteral("Command32"))) << "row 1 has no copy buttons";
}

TEST_F(OrderRowsViewTest, RowsWithoutADateColumnReadNoDateAndClearEveryBox)
{
    build(false);
    // Without a delivery cell no date pickers are made.
    EXPECT_FALSE(date(QStringLiteral("DTPicker1")));
    set(QStringLiteral("Text64"), QStringLiteral("末行"));
    set(QStringLiteral("Text49"), QStringLiteral("件"));
    const std::vector<OrderRow> rows = view->read();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[9].name, QStringLiteral("末行"));
    EXPECT_EQ(rows[9].unit, QStringLiteral("件"));
    // Without a date column every row reads an invalid date.
    EXPECT_FALSE(rows[9].delivery.isValid());
    view->clear();
    // After clear, all six text boxes of every row read empty.
    for (const OrderRow &r : view->read())
        EXPECT_EQ(r.name + r.spec + r.unit + r.quantity + r.operatorName + r.remark, QString());
}

} // namespace
} // namespace prdx::test
