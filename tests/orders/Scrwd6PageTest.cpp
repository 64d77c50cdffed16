/*
 * Checks the page that OrderFormSixPageItems lays out for an order against a list of rules and
 * texts built by hand here. sampleOrder supplies the data and expectedPage turns it into the
 * expected items using fixed coordinates. The first test compares the two lists item by item
 * through expectSamePageItems. The second test scans the real page for what order form six leaves
 * out or places differently, and checks that a short rows vector still gives the full page.
 */
#include "orders/form6/Form6Page.h"
#include "support/PageCompare.h"

#include <gtest/gtest.h>

namespace prdx::test {
namespace {

// A full order: blanks kept, a unit character in a quantity, a text wider
// than its cell, a row left empty between filled ones.
OrderFormSixPage sampleOrder()
{
    OrderFormSixPage d;
    d.heading = QStringLiteral("改过的抬头");
    d.orderNumber = QStringLiteral("0012");
    d.issueDate = QDate(2024, 3, 5);
    d.delivery = QDate(2024, 12, 25);
    d.issuer = QStringLiteral("张三");
    // Ten rows, one for each printed row; rows 1, 3 to 8 and 10 stay default-constructed, so their
    // cells print as empty texts.
    d.rows.resize(10);
    // The date field 2030-1-1 lets the second test prove that a row's own date never reaches the
    // page.
    d.rows[0] = {QStringLiteral("齿轮"), QStringLiteral("M2 Z30"), QStringLiteral("个"),    QStringLiteral("5件"),
                 QDate(2030, 1, 1),      QStringLiteral("李四"),   QStringLiteral(" 加急 ")};
    d.rows[2] = {QStringLiteral("一个名字很长很长很长很长的零件"),
                 QStringLiteral("Φ20×300"),
                 QStringLiteral("根"),
                 QStringLiteral("12"),
                 QDate(),
                 QStringLiteral("王五"),
                 QString()};
    d.rows[9] = {QStringLiteral("末行"), QString(), QString(), QStringLiteral("1"), QDate(), QString(),
                 QStringLiteral("尾")};
    return d;
}

// The page as its tables give it, written out literally.
PageItems expectedPage(const OrderFormSixPage &d)
{
    PageItems page;
    // Twelve horizontal rules from x 855 to 11115; the first and last y values are also where the
    // vertical rules start and end.
    const double lineY[] = {2280, 2679, 3078, 3477, 3876, 4275, 4674, 5073, 5472, 5871, 6270, 6669};
    for (double y : lineY)
        page.emplace_back(PageRule{855, y, 11115, y});
    // Eight vertical rules; 12 horizontal plus these 8 gives the 20 rules the tests count.
    for (double x : {855, 1425, 3135, 4845, 5529, 6213, 7638, 11115})
        page.emplace_back(PageRule{x, 2280, x, 6669});

    // Every text is added unbolded, at size 12 unless the caller passes another; only the heading
    // uses 14.
    auto text = [&page](double x, double y, const QString &value, double size = 12) {
        page.emplace_back(PageText{x, y, size, value, false});
    };
    text(3990, 855, d.heading, 14);
    text(4560, 1425, QStringLiteral("生产任务单"));
    text(855, 1995, QStringLiteral("单号："));
    text(1710, 1995, d.orderNumber);
    text(5814, 1995, QStringLiteral("发单日期："));
    // Both header dates use the format yyyy/M/d, so 2024-03-05 prints as 2024/3/5, without leading
    // zeros.
    text(6954, 1995, d.issueDate.toString(QStringLiteral("yyyy/M/d")));
    text(8664, 1995, QStringLiteral("交货日期："));
    text(9804, 1995, d.delivery.toString(QStringLiteral("yyyy/M/d")));
    const std::pair<double, QString> heads[] = {
        {912, QStringLiteral("序号")},
        {1767, QStringLiteral("名") + QChar(0x3000) + QChar(0x3000) + QStringLiteral("称")},
        {3477, QStringLiteral("规 ") + QChar(0x3000) + QStringLiteral(" 格")},
        {4902, QStringLiteral("单 位")},
        {5586, QStringLiteral("数 量")},
        {6384, QStringLiteral("操作人")},
        {9177, QStringLiteral("备") + QString(6, u' ') + QStringLiteral("注")},
    };
    for (const auto &[x, head] : heads)
        text(x, 2337, head);
    const double rowY[] = {2736, 3135, 3534, 3933, 4332, 4731, 5130, 5529, 5928, 6327};
    // The two-digit number 10 starts 57 to the left of the single digits (1026 against 1083).
    for (int k = 1; k <= 10; ++k)
        text(k == 10 ? 1026 : 1083, rowY[k - 1], QString::number(k));
    text(8151, 6840, QStringLiteral("发单人："));
    text(9006, 6840, d.issuer);
    // Six cells per row over ten rows give 60 texts, printed even when empty; the row's date field
    // is never read.
    for (int k = 1; k <= 10; ++k) {
        const OrderRow &r = d.rows[size_t(k - 1)];
        const std::pair<double, QString> cells[] = {{1482, r.name},     {3192, r.spec},         {4902, r.unit},
                                                    {5586, r.quantity}, {6441, r.operatorName}, {8835, r.remark}};
        for (const auto &[x, value] : cells)
            text(x, rowY[k - 1], value);
    }
    return page;
}

TEST(Scrwd6PageTest, TwentyRulesAndEightySevenTextsAsTheTablesGiveThem)
{
    const OrderFormSixPage d = sampleOrder();
    const PageItems actual = OrderFormSixPageItems(d);
    const PageItems expected = expectedPage(d);
    // 87 texts are 8 header texts, 7 column heads, 10 row numbers, 2 issuer texts and 60 cells;
    // with the 20 rules the list holds 107 items.
    ASSERT_EQ(expected.size(), 20u + 87u);
    expectSamePageItems(actual, expected);
}

// The differences from order form one's page: no delivery-date column, so
// no rule at 8778 and no date in any row; the operator at 6441.
TEST(Scrwd6PageTest, NoDateColumnTheOperatorAt6441AndTenOneMillimetreFurtherLeft)
{
    OrderFormSixPage d = sampleOrder();
    const PageItems page = OrderFormSixPageItems(d);
    for (const PageItem &item : page) {
        if (const auto *r = std::get_if<PageRule>(&item)) {
            // Horizontal rules start at x1 855 and vertical ones at their own x, so this checks
            // that no vertical rule stands at 8778.
            EXPECT_NE(r->x1, 8778) << "no rule between the operator and the remark";
        } else {
            const auto &t = std::get<PageText>(item);
            // rows[0]'s date would print as 2030/1/1 under the header date format.
            EXPECT_NE(t.text, QStringLiteral("2030/1/1")) << "a row's own date is never printed";
            if (t.text == QStringLiteral("李四")) {
                // 李四 appears only as rows[0]'s operator, so this pins the operator column's x.
                EXPECT_EQ(t.x, 6441);
            }
            if (t.text == QStringLiteral("10")) {
                EXPECT_EQ(t.x, 1026);
            }
            if (t.text == QStringLiteral("9")) {
                EXPECT_EQ(t.x, 1083);
            }
        }
    }
    EXPECT_EQ(countPageItems(page).rules, 20);

    // Fewer rows than ten print as empty rows: still 87 texts.
    d.rows.resize(1);
    // 107 is 20 rules plus 87 texts, the same count as with ten rows.
    EXPECT_EQ(OrderFormSixPageItems(d).size(), 107u);
}

} // namespace
} // namespace prdx::test
