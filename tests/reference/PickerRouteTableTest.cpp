/*
 * Checks the registered picker route tables entry by entry: which window each tag targets, which
 * caller box receives which picker box (in order), which control takes the focus, and whether the
 * picker hides or closes. The expected row routes are derived from the order forms' 7k box rule
 * rather than listed. A second fixture loads each route's window and confirms that every named
 * target and focus control exists there.
 */
#include "orders/common/OrderPickerRoutes.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "reference/pickers/PickerRoutes.h"
#include "support/AppFixture.h"
#include "tracking/TrackingPickerRoutes.h"

#include <gtest/gtest.h>

#include <QSet>

namespace prdx {
namespace {

QString text(int n)
{
    return QStringLiteral("Text%1").arg(n);
}

// The unit boxes of the order rows, rows 1 to 10.
constexpr int UnitBox[] = {4, 7, 11, 14, 18, 21, 28, 35, 42, 49};

// Builds a row's expected writes in the order the route must list them. For k=3 with colour, this
// gives Text15←Text2, Text16←Text7, Text11←Text3, Text19←Text9 and Text20←Text6.
QList<RouteWrite> rowWrites(int k, bool colour)
{
    QList<RouteWrite> w{{text(7 * k - 6), QStringLiteral("Text2")},
                        {text(7 * k - 5), QStringLiteral("Text7")},
                        {text(UnitBox[k - 1]), QStringLiteral("Text3")}};
    if (colour)
        w.append({text(7 * k - 2), QStringLiteral("Text9")});
    w.append({text(7 * k - 1), QStringLiteral("Text6")});
    return w;
}

// Writes are compared position by position, so order matters; the size assert stops the loop from
// indexing past a shorter list.
void expectRoute(const QList<PickerRoute> &routes, const QString &tag, const QString &window,
                 const QList<RouteWrite> &writes, const QString &focus, PickerEnd end)
{
    SCOPED_TRACE(tag.toStdString());
    const PickerRoute *r = findRoute(routes, tag);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->window.toStdString(), window.toStdString());
    ASSERT_EQ(r->writes.size(), writes.size());
    for (qsizetype i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(r->writes[i].target.toStdString(), writes[i].target.toStdString()) << "write " << i;
        EXPECT_EQ(r->writes[i].pickerBox.toStdString(), writes[i].pickerBox.toStdString()) << "write " << i;
    }
    EXPECT_EQ(r->focus.toStdString(), focus.toStdString());
    EXPECT_EQ(r->end, end);
}

// The order forms name their row boxes by one rule (名称 7k-6, 规格 7k-5,
// 数量 7k-4, 颜色/操作人 7k-2, 备注 7k-1); every row route must follow it.
// The routes as the program registers them: every group of callers gives its own.
class PickerRouteTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both groups are registered before the tables are read, because each group of callers
        // supplies its own routes.
        registerOrderPickerRoutes();
        registerTrackingPickerRoutes();
    }
};

TEST_F(PickerRouteTable, ProductRowRoutesFollowTheOrderFormsBoxRule)
{
    const auto &routes = productPickerRoutes();
    for (int k = 1; k <= 10; ++k) {
        expectRoute(routes, QStringLiteral("生产任务单%1").arg(k), QStringLiteral("scrwd1"), rowWrites(k, false),
                    text(7 * k - 4), PickerEnd::Hide);
        // scrwd6 tags append a single character, 1 to 9 and then A, so row 10 is 生产任务单6A and not
        // 生产任务单610.
        const QString six = k < 10 ? QString::number(k) : QStringLiteral("A");
        expectRoute(routes, QStringLiteral("生产任务单6") + six, QStringLiteral("scrwd6"), rowWrites(k, false),
                    text(7 * k - 4), PickerEnd::Hide);
        // scrwd3 has only eight rows, and its routes also copy picker Text9 into the 颜色 box, 7k-2.
        if (k <= 8)
            expectRoute(routes, QStringLiteral("生产任务单3%1").arg(k), QStringLiteral("scrwd3"), rowWrites(k, true),
                        text(7 * k - 4), PickerEnd::Hide);
    }
    expectRoute(routes, QStringLiteral("生产任务单21"), QStringLiteral("scrwd2"),
                {{QStringLiteral("Text4"), QStringLiteral("Text2")},
                 {QStringLiteral("Text5"), QStringLiteral("Text7")},
                 {QStringLiteral("Text6"), QStringLiteral("Text3")},
                 {QStringLiteral("Text8"), QStringLiteral("Text6")}},
                QStringLiteral("Text7"), PickerEnd::Hide);
    expectRoute(routes, QStringLiteral("生产任务单查找"), QStringLiteral("scrwdcz"),
                {{QStringLiteral("Text13"), QStringLiteral("Text2")}}, QString(), PickerEnd::Hide);
    // There are 10 scrwd1 rows, 1 scrwd2 route, 8 scrwd3 rows, 10 scrwd6 rows and 1 query route,
    // making 30 in all.
    EXPECT_EQ(routes.size(), 10 + 1 + 8 + 10 + 1);
}

TEST_F(PickerRouteTable, OperatorRoutesFillTheOperatorBoxAndCloseFromRowFourOn)
{
    const auto &routes = operatorPickerRoutes();
    const QStringList rowNames = {QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("第三行"),
                                  QStringLiteral("第四行"), QStringLiteral("第五行"), QStringLiteral("第六行"),
                                  QStringLiteral("第七行"), QStringLiteral("第八行"), QStringLiteral("第九行"),
                                  QStringLiteral("第十行")};
    for (int k = 1; k <= 10; ++k) {
        const QList<RouteWrite> writes{{text(7 * k - 2), QStringLiteral("Text1")}};
        // Row 1 names no focus control; every other row focuses 备注, 7k-1, so row 4 focuses Text27.
        const QString focus = k == 1 ? QString() : text(7 * k - 1);
        // Rows 1 to 3 hide the picker, and rows 4 to 10 close it.
        const PickerEnd end = k <= 3 ? PickerEnd::Hide : PickerEnd::Close;
        expectRoute(routes, rowNames[k - 1], QStringLiteral("scrwd1"), writes, focus, end);
        expectRoute(routes, k < 10 ? QStringLiteral("6%1").arg(k) : QStringLiteral("6A"), QStringLiteral("scrwd6"),
                    writes, focus, end);
    }
    expectRoute(routes, QStringLiteral("生产任务单查找"), QStringLiteral("scrwdcz"),
                {{QStringLiteral("Text14"), QStringLiteral("Text1")}}, QStringLiteral("Command2"), PickerEnd::Close);
    expectRoute(routes, QStringLiteral("生产任务单2"), QStringLiteral("scrwd2"),
                {{QStringLiteral("Text2"), QStringLiteral("Text1")}}, QStringLiteral("Command2"), PickerEnd::Close);
    expectRoute(routes, QStringLiteral("生产任务单6"), QStringLiteral("scrwd6"),
                {{QStringLiteral("Text2"), QStringLiteral("Text1")}}, QStringLiteral("Command2"), PickerEnd::Close);
    // There are 20 row routes for scrwd1 and scrwd6, plus the query, scrwd2 and scrwd6 header
    // routes, making 23.
    EXPECT_EQ(routes.size(), 23);
}

TEST_F(PickerRouteTable, NamePickerHasOnlyTheQueryRouteAndTheUnitPickerNone)
{
    expectRoute(namePickerRoutes(), QStringLiteral("生产任务单查找"), QStringLiteral("scrwdcz"),
                {{QStringLiteral("Text13"), QStringLiteral("Text1")}}, QStringLiteral("Text14"), PickerEnd::Close);
    EXPECT_EQ(namePickerRoutes().size(), 1);
    EXPECT_TRUE(unitPickerRoutes().isEmpty());
}

TEST_F(PickerRouteTable, TagsAreDistinctAndMatchedCharacterForCharacter)
{
    // Duplicate tags are checked within each table only; the same tag, such as 生产任务单6, appears in
    // both the product and operator tables with different windows.
    for (const auto *routes : {&productPickerRoutes(), &operatorPickerRoutes(), &namePickerRoutes()}) {
        QSet<QString> seen;
        for (const PickerRoute &r : *routes) {
            EXPECT_FALSE(seen.contains(r.tag)) << "duplicate tag " << r.tag.toStdString();
            seen.insert(r.tag);
        }
    }
    const auto &p = productPickerRoutes();
    ASSERT_TRUE(findRoute(p, QStringLiteral("生产任务单1")));
    EXPECT_EQ(findRoute(p, QStringLiteral("生产任务单1"))->writes[0].target, QStringLiteral("Text1"));
    EXPECT_EQ(findRoute(p, QStringLiteral("生产任务单10"))->writes[0].target, QStringLiteral("Text64"));
    // Each of these must miss: a row past ten, the bare prefix, leading and trailing spaces, a
    // full-width digit, a lowercase "a", the empty string and an operator tag.
    for (const char16_t *miss : {u"生产任务单11", u"生产任务单", u" 生产任务单1", u"生产任务单1 ", u"生产任务单６A",
                                 u"生产任务单6a", u"", u"第一行"})
        EXPECT_FALSE(findRoute(p, QString::fromUtf16(miss))) << QString::fromUtf16(miss).toStdString();
    EXPECT_FALSE(findRoute(operatorPickerRoutes(), QStringLiteral("6a")));
    EXPECT_FALSE(findRoute(operatorPickerRoutes(), QStringLiteral("生产任务单21")));
}

} // namespace
} // namespace prdx

namespace prdx::test {
namespace {

// Every control a route writes or focuses is one its window made: a name
// computed by a rule for a cell the window lacks would land in whatever
// control happens to carry it, or nowhere.
using PickerRouteWindowTest = AppFixture;

TEST_F(PickerRouteWindowTest, EveryRouteNamesControlsOfItsWindow)
{
    const QList<PickerRoute> *tables[] = {&productPickerRoutes(), &operatorPickerRoutes(), &unitPickerRoutes(),
                                          &namePickerRoutes(), &companyPickerRoutes()};
    for (const QList<PickerRoute> *routes : tables) {
        for (const PickerRoute &r : *routes) {
            SCOPED_TRACE((r.tag + u' ' + r.window).toStdString());
            // Each route's window is loaded by name, so a route whose window name does not resolve
            // fails here before its controls are checked.
            Form *w = Forms::instance().load(r.window);
            ASSERT_TRUE(w);
            for (const RouteWrite &write : r.writes) {
                ASSERT_FALSE(write.target.isEmpty());
                // A target is looked up as any QWidget by object name in the loaded window.
                EXPECT_TRUE(w->control<QWidget>(write.target)) << write.target.toStdString();
            }
            if (!r.focus.isEmpty()) {
                EXPECT_TRUE(w->control<QWidget>(r.focus)) << r.focus.toStdString();
            }
        }
    }
}

} // namespace
} // namespace prdx::test
