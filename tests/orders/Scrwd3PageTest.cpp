/*
 * Checks that OrderFormThreePageItems lays out the third order form as fixed rules and texts.
 * sampleOrder builds an order with awkward values, expectedPage writes out every item with its
 * coordinates in printing order, and expectSamePageItems compares the two item by item. Values are
 * expected as given, with no trimming or reformatting. An order with fewer rows still prints eight
 * rows.
 */
#include "orders/form3/Form3Page.h"
#include "support/PageCompare.h"

#include <gtest/gtest.h>

namespace prdx::test {
namespace {

// An order with blanks kept, leading zeros, a unit word in a quantity, a row
// left empty between filled ones and a text longer than its cell.
OrderFormThreePage sampleOrder()
{
    OrderFormThreePage p;
    p.heading = QStringLiteral("华东精密机械有限公司");
    p.orderNumber = QStringLiteral("0012");
    p.customer = QStringLiteral("澄屿软件");
    p.issueDate = QDate(2024, 3, 5);
    p.issuer = QStringLiteral("张三");
    // Every row gets the same delivery date, so empty rows still print one; only rows 0 and 2 get
    // content, and row 1 stays empty between them.
    p.rows.resize(8);
    for (OrderRow &r : p.rows)
        r.delivery = QDate(2024, 3, 5);
    p.rows[0] = {QStringLiteral("齿轮"), QStringLiteral("M2 Z30"), QStringLiteral("个"),    QStringLiteral("5件"),
                 QDate(2024, 12, 25),    QStringLiteral("蓝"),     QStringLiteral(" 加急 ")};
    p.rows[2] = {QStringLiteral("轴"),
                 QStringLiteral("Φ20×300 一根很长的规格写过下一条线"),
                 QStringLiteral("根"),
                 QStringLiteral("12"),
                 QDate(2025, 1, 9),
                 QStringLiteral("红"),
                 QString()};
    return p;
}

// The page as its tables give it, written out literally.
PageItems expectedPage(const OrderFormThreePage &p)
{
    PageItems page;
    // Ten horizontal and nine vertical rules, nineteen in all, all emitted before any text.
    for (double y : {3078, 3477, 3876, 4275, 4674, 5073, 5472, 5871, 6270, 6669})
        page.emplace_back(PageRule{855, y, 11115, y});
    for (double x : {855, 1425, 3135, 4845, 5529, 6213, 7638, 8778, 11115})
        page.emplace_back(PageRule{x, 3078, x, 6669});
    // Every text is non-bold, size 12 unless given, and appended in call order, which is the order
    // the comparison checks.
    const auto t = [&](double x, double y, const QString &s, double size = 12) {
        page.emplace_back(PageText{x, y, size, s, false});
    };
    t(3990, 855, p.heading, 14);
    t(4560, 1425, QStringLiteral("生产任务单"));
    t(8094, 1995, QStringLiteral("编  号\uFF1A"));
    t(9234, 1995, p.orderNumber);
    t(855, 2565, QStringLiteral("客户名称\uFF1A"));
    t(2280, 2565, p.customer);
    t(8094, 2565, QStringLiteral("发单日期\uFF1A"));
    t(9234, 2565, p.issueDate.toString(u"yyyy/M/d"));
    t(912, 3135, QStringLiteral("序号"));
    t(1482, 3135, QStringLiteral("名称"));
    t(3192, 3135, QStringLiteral(" 规 格"));
    t(4902, 3135, QStringLiteral("单 位"));
    t(5586, 3135, QStringLiteral("数 量"));
    t(6270, 3135, QStringLiteral("交货期"));
    t(7695, 3135, QStringLiteral("颜色"));
    t(8835, 3135, QStringLiteral("备注"));
    // Each row's text sits 57 below its horizontal rule and each column's text 57 right of its
    // vertical rule, e.g. the rule at 3477 gives 3534.
    const double rowY[] = {3534, 3933, 4332, 4731, 5130, 5529, 5928, 6327};
    // The row numbers come first, then the issuer, and only then the row contents.
    for (int k = 0; k < 8; ++k)
        t(912, rowY[k], QString::number(k + 1));
    t(8151, 6840, QStringLiteral("发单人\uFF1A"));
    t(9006, 6840, p.issuer);
    for (int k = 0; k < 8; ++k) {
        const OrderRow &r = p.rows[size_t(k)];
        t(1482, rowY[k], r.name);
        t(3192, rowY[k], r.spec);
        t(4902, rowY[k], r.unit);
        t(5586, rowY[k], r.quantity);
        // Delivery dates print as year/month/day without leading zeros.
        t(6270, rowY[k], r.delivery.toString(u"yyyy/M/d"));
        t(7695, rowY[k], r.operatorName);
        t(8835, rowY[k], r.remark);
    }
    return page;
}

TEST(Scrwd3PageTest, NineteenRulesAndEightyTwoTextsInPrintingOrder)
{
    const OrderFormThreePage p = sampleOrder();
    const PageItems page = OrderFormThreePageItems(p);
    expectSamePageItems(page, expectedPage(p));

    const PageItemCount count = countPageItems(page);
    EXPECT_EQ(count.rules, 19);
    EXPECT_EQ(count.texts, 82);
    EXPECT_EQ(count.boldTexts, 0);
}

// Missing rows print as empty ones: the page is always whole.
TEST(Scrwd3PageTest, AnOrderWithoutRowsPrintsTheWholePage)
{
    OrderFormThreePage p;
    p.heading = QStringLiteral("示例机械制造有限公司");
    p.orderNumber = QStringLiteral("A-1");
    p.issueDate = QDate(2024, 3, 5);
    // An order without rows must print exactly like the same order holding eight default rows.
    OrderFormThreePage emptyRows = p;
    emptyRows.rows.resize(8);
    expectSamePageItems(OrderFormThreePageItems(p), expectedPage(emptyRows));
}

} // namespace
} // namespace prdx::test
