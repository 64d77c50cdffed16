#include "support/PageCompare.h"
#include "tracking/reprint/ReprintPage.h"

#include <gtest/gtest.h>

namespace prdx::test {
namespace {

// Texts exactly as boxes may hold them: blanks around a remark, a quantity
// with a unit word, a delivery date in a form of its own, a specification
// wider than its column, a row left empty between filled ones.
ReprintPageData sampleOrder()
{
    ReprintPageData p;
    p.heading = QStringLiteral("示例机械制造有限公司");
    p.orderNumber = QStringLiteral("0012");
    p.issueDate = QStringLiteral("2024/3/5");
    p.issuer = QStringLiteral("张三");
    p.rows[0] = {QStringLiteral("齿轮"),       QStringLiteral("M2 Z30"), QStringLiteral("个"),    QStringLiteral("5件"),
                 QStringLiteral("2024/12/25"), QStringLiteral("李四"),   QStringLiteral(" 加急 ")};
    p.rows[2] = {QStringLiteral("轴"),
                 QStringLiteral("Φ20×300 一根很长的规格写过下一条线"),
                 QStringLiteral("根"),
                 QStringLiteral("012"),
                 QStringLiteral("下周"),
                 QString(),
                 QString()};
    p.rows[9] = {QStringLiteral("垫圈"), QString(), QString(), QStringLiteral("1.50"), QString(), QString(),
                 QStringLiteral("末行")};
    return p;
}

// The page as its tables give it, written out literally.
PageItems expectedPage(const ReprintPageData &p)
{
    PageItems page;
    for (double y : {2280, 2679, 3078, 3477, 3876, 4275, 4674, 5073, 5472, 5871, 6270, 6669})
        page.emplace_back(PageRule{855, y, 11115, y});
    for (double x : {855, 1425, 3135, 4845, 5529, 6213, 7638, 8778, 11115})
        page.emplace_back(PageRule{x, 2280, x, 6669});
    const auto t = [&](double x, double y, const QString &s, double size = 12) {
        page.emplace_back(PageText{x, y, size, s, false});
    };
    t(3990, 855, p.heading, 14);
    t(3990, 1425, QStringLiteral("生产任务单"));
    t(855, 1995, QStringLiteral("编号\uFF1A"));
    t(1710, 1995, p.orderNumber);
    t(8094, 1995, QStringLiteral("发单日期\uFF1A"));
    t(9234, 1995, p.issueDate);
    t(912, 2337, QStringLiteral("序号"));
    t(1482, 2337, QStringLiteral("名称"));
    t(3192, 2337, QStringLiteral("\u0020规\u0020格"));
    t(4902, 2337, QStringLiteral("单\u0020位"));
    t(5586, 2337, QStringLiteral("数\u0020量"));
    t(6270, 2337, QStringLiteral("交货期"));
    t(7695, 2337, QStringLiteral("操作人"));
    t(8835, 2337, QStringLiteral("备注"));
    const double rowY[] = {2736, 3135, 3534, 3933, 4332, 4731, 5130, 5529, 5928, 6327};
    for (int k = 0; k < 10; ++k)
        t(912, rowY[k], QString::number(k + 1));
    t(8151, 6840, QStringLiteral("发单人\uFF1A"));
    t(9006, 6840, p.issuer);
    for (int k = 0; k < 10; ++k) {
        const ReprintRow &r = p.rows[size_t(k)];
        t(1482, rowY[k], r.name);
        t(3192, rowY[k], r.spec);
        t(4902, rowY[k], r.unit);
        t(5586, rowY[k], r.quantity);
        t(6270, rowY[k], r.delivery);
        t(7695, rowY[k], r.operatorName);
        t(8835, rowY[k], r.remark);
    }
    return page;
}

TEST(ScrwdcdPageTest, TwentyOneRulesAndNinetySixTextsInOrderFormOnesOrder)
{
    const ReprintPageData p = sampleOrder();
    const PageItems page = ReprintPageItems(p);
    expectSamePageItems(page, expectedPage(p));

    const PageItemCount count = countPageItems(page);
    EXPECT_EQ(count.rules, 21);
    EXPECT_EQ(count.texts, 96);
    EXPECT_EQ(count.boldTexts, 0);
}

// Before any find the window shows a header above ten empty rows: the page
// is still whole, every row numbered.
TEST(ScrwdcdPageTest, EmptyRowsStillPrintTheirNumbersAndEveryRule)
{
    ReprintPageData p;
    p.heading = QStringLiteral("示例机械制造有限公司");
    p.orderNumber = QStringLiteral("7");
    p.issueDate = QStringLiteral("2024/1/2");
    p.issuer = QStringLiteral("王五");
    expectSamePageItems(ReprintPageItems(p), expectedPage(p));
}

} // namespace
} // namespace prdx::test
