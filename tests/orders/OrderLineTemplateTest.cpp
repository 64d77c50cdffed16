/*
 * Tests how OrderLines turns one order header and its rows into stored line records under each
 * window's template: the default (form one), form three, form six and form four. For each window
 * it checks which fields fill which stored positions, which rows are kept, and how
 * FormFourStoredRow maps form four's columns. A fixture test then checks that WriteOrderLines adds
 * its lines after the rows already in scrwb, and that a failed insert keeps none of them. The
 * helpers build one fixed header and numbered rows, and read back either the names of the stored
 * lines or the fields that differ between windows.
 */
#include "orders/common/OrderWriter.h"
#include "orders/form3/Form3Rows.h"
#include "orders/form4/Form4Lines.h"
#include "orders/form6/Form6Rows.h"
#include "support/AppFixture.h"

namespace prdx::test {
namespace {

// The fixed save time. The expected xtbh "20240305080409" is its digits in date-then-time order,
// and "today" in the cases below is its date.
const QDateTime SaveMoment(QDate(2024, 3, 5), QTime(8, 4, 9));

OrderHeader header()
{
    // Order number "0012" becomes every line's bh, and 王五 shows up in the fdr position for forms
    // one, three and six.
    OrderHeader h{QStringLiteral("0012"), QStringLiteral("王五")};
    // Only form four stores these two dates, 2024-02-01 and 2024-06-30, as its first two date
    // fields. Form six also stores the delivery date as each line's jhq.
    h.issueDate = QDate(2024, 2, 1);
    h.delivery = QDate(2024, 6, 30);
    // Form four stores spare[0], [3], [4] and [5] as bz1, bz4, bz5 and bz6, and form three stores
    // spare[0] as bz1. A bz field that gets no value keeps its own column word, such as "bz2".
    h.spare[0] = QStringLiteral("客户甲");
    h.spare[3] = QStringLiteral("汽运");
    h.spare[4] = QStringLiteral("货到付款");
    h.spare[5] = QStringLiteral("0571-1234");
    return h;
}

// Row k named "r<k>", or by `names` where given, with its quantity, its own
// delivery day and operator.
std::vector<OrderRow> orderRows(const std::vector<const char16_t *> &quantities,
                                const std::vector<const char16_t *> &names = {})
{
    std::vector<OrderRow> rows;
    for (size_t i = 0; i < quantities.size(); ++i) {
        // When `names` is shorter than `quantities`, the remaining rows are named "r" plus their
        // 1-based index.
        const QString n = i < names.size() ? QString::fromUtf16(names[i]) : QStringLiteral("r%1").arg(i + 1);
        // Each row has its own day in April. Row 1 gets 2024-04-01 and row 2 gets 2024-04-02,
        // which forms one and three store as jhq.
        rows.push_back({n, QStringLiteral("规格"), QStringLiteral("件"), QString::fromUtf16(quantities[i]),
                        QDate(2024, 4, int(i) + 1), QStringLiteral("操作%1").arg(i + 1), QStringLiteral("备注")});
    }
    return rows;
}

QStringList names(const std::vector<OrderLineRecord> &lines)
{
    QStringList out;
    for (const OrderLineRecord &l : lines)
        out.append(l.mc);
    return out;
}

// The fields of one line that the windows lay out differently, as stored.
QStringList varying(const OrderLineRecord &line)
{
    const QVariantList v = line.byPosition();
    QStringList out;
    // These are the 13 stored positions the windows fill differently. Each Case row below lists
    // exactly 13 expected strings in this order.
    for (const int p : {2, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        const QVariant &f = v.at(p);
        // A null field is shown as "<NULL>", so the test can tell a null value apart from an empty
        // string.
        out.append(f.isNull() ? QStringLiteral("<NULL>") : f.toString());
    }
    return out;
}

// Each window's lines: which dates go where, the status word, the spare
// fields and the operator column — fdrq, jhq, czr, fdr, sjjhq, zt, bz1 … bz7
// of the lines of rows 1 and 2.
TEST(OrderLineTemplateTest, EachWindowLaysOutItsLinesItsOwnWay)
{
    struct Case
    {
        const char *window;
        OrderLineTemplate lines;
        QStringList row1;
        QStringList row2;
    };
    const QString bz[] = {QStringLiteral("bz1"), QStringLiteral("bz2"), QStringLiteral("bz3"), QStringLiteral("bz4"),
                          QStringLiteral("bz5"), QStringLiteral("bz6"), QStringLiteral("bz7")};
    const QString today = QStringLiteral("2024-03-05");
    const QString none = QStringLiteral("<NULL>");
    const QString open = QStringLiteral("未交货");
    const std::vector<Case> cases = {
        {"form one",
         OrderLineTemplate{},
         {today, QStringLiteral("2024-04-01"), QStringLiteral("操作1"), QStringLiteral("王五"), none, open, bz[0],
          bz[1], bz[2], bz[3], bz[4], bz[5], bz[6]},
         {today, QStringLiteral("2024-04-02"), QStringLiteral("操作2"), QStringLiteral("王五"), none, open, bz[0],
          bz[1], bz[2], bz[3], bz[4], bz[5], bz[6]}},
        {"form three",
         OrderFormThreeLines(),
         {today, QStringLiteral("2024-04-01"), QStringLiteral("czr"), QStringLiteral("王五"), none, open,
          QStringLiteral("客户甲"), QStringLiteral("操作1"), bz[2], bz[3], bz[4], bz[5], bz[6]},
         {today, QStringLiteral("2024-04-02"), QStringLiteral("操作2"), QStringLiteral("王五"), none, open,
          QStringLiteral("客户甲"), QStringLiteral("操作2"), bz[2], bz[3], bz[4], bz[5], bz[6]}},
        {"form six",
         OrderFormSixLines(),
         {today, QStringLiteral("2024-06-30"), QStringLiteral("操作1"), QStringLiteral("王五"), none, open, bz[0],
          bz[1], bz[2], bz[3], bz[4], bz[5], bz[6]},
         {today, QStringLiteral("2024-06-30"), QStringLiteral("操作2"), QStringLiteral("王五"), none, open, bz[0],
          bz[1], bz[2], bz[3], bz[4], bz[5], bz[6]}},
        {"form four",
         OrderFormFourLines(),
         {QStringLiteral("2024-02-01"), QStringLiteral("2024-06-30"), QStringLiteral("备用"), QStringLiteral("备用"),
          today, QStringLiteral("已打印"), QStringLiteral("客户甲"), bz[1], bz[2], QStringLiteral("汽运"),
          QStringLiteral("货到付款"), QStringLiteral("0571-1234"), bz[6]},
         {QStringLiteral("2024-02-01"), QStringLiteral("2024-06-30"), QStringLiteral("备用"), QStringLiteral("备用"),
          today, QStringLiteral("已打印"), QStringLiteral("客户甲"), bz[1], bz[2], QStringLiteral("汽运"),
          QStringLiteral("货到付款"), QStringLiteral("0571-1234"), bz[6]}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // Both quantities are nonzero and both rows are named, so every window keeps both rows,
        // which the size check relies on.
        const auto lines = OrderLines(c.lines, header(), orderRows({u"1", u"2"}, {u"1", u"2"}), SaveMoment);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(varying(lines[0]), c.row1);
        EXPECT_EQ(varying(lines[1]), c.row2);
        for (const OrderLineRecord &l : lines) {
            // The same xtbh and bh go on every line, whatever the window.
            EXPECT_EQ(l.xtbh, QStringLiteral("20240305080409"));
            EXPECT_EQ(l.bh, QStringLiteral("0012"));
            // Every template yields a record with the full column count.
            EXPECT_EQ(l.byPosition().size(), OrderLineRecord::ColumnCount);
        }
    }
}

// Forms one, three and six skip a zero row and go on;
// form four keeps every row that holds something.
TEST(OrderLineTemplateTest, EachWindowChoosesItsStoredRows)
{
    struct Case
    {
        const char *window;
        OrderLineTemplate lines;
        std::vector<const char16_t *> quantities;
        std::vector<const char16_t *> names;
        QStringList stored;
    };
    // In each case, the expected names are the mc of the stored lines, in row order. In the form
    // four case, every quantity is empty and the rows are still stored, because each one has a
    // name.
    const std::vector<Case> cases = {
        {"form one",
         OrderLineTemplate{},
         {u"0", u"", u"3", u"0", u"5件"},
         {},
         {QStringLiteral("r1"), QStringLiteral("r3"), QStringLiteral("r5")}},
        {"form three",
         OrderFormThreeLines(),
         {u"0", u"2", u"0.0", u"4"},
         {},
         {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r4")}},
        {"form three, a unit word",
         OrderFormThreeLines(),
         {u"", u"-1", u"3件", u"abc", u"5"},
         {},
         {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r5")}},
        {"form six", OrderFormSixLines(), {u"1", u"   ", u"3"}, {}, {QStringLiteral("r1"), QStringLiteral("r3")}},
        {"form four: a row that holds something is stored, whatever its name says",
         OrderFormFourLines(),
         {u"", u"", u"", u""},
         {u"304", u"钢板", u"0", u"0abc"},
         {QStringLiteral("304"), QStringLiteral("钢板"), QStringLiteral("0"), QStringLiteral("0abc")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // The result comes from names(), so this compares both the set of kept rows and their
        // order.
        EXPECT_EQ(names(OrderLines(c.lines, header(), orderRows(c.quantities, c.names), SaveMoment)), c.stored);
    }
}

TEST(OrderLineTemplateTest, FormFourStoresItsColumnsInTheirFields)
{
    // FormFourStoredRow must move the third, fourth, sixth and seventh fields into gg, dw, sl and
    // bz, and drop "unused spec".
    const OrderRow shown{
        QStringLiteral("304"), QStringLiteral("unused spec"), QStringLiteral("车削"), QStringLiteral("20"),
        QDate(2024, 4, 1),     QStringLiteral("3.5"),         QStringLiteral("加急")};
    const auto lines = OrderLines(OrderFormFourLines(), header(), {FormFourStoredRow(shown)}, SaveMoment);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ((QStringList{lines[0].mc, lines[0].gg, lines[0].dw, lines[0].sl, lines[0].bz}),
              (QStringList{QStringLiteral("304"), QStringLiteral("车削"), QStringLiteral("20"), QStringLiteral("3.5"),
                           QStringLiteral("加急")}));
}

class OrderLineStoreTest : public AppFixture
{};

// The window's save adds its lines by position without a record set over
// the stored lines; a failure stores none of them.
TEST_F(OrderLineStoreTest, LinesAreAddedAfterTheStoredOnesAllOrNone)
{
    // One existing line with bh "7". Getting three rows after writing two shows that the new lines
    // are appended, leaving this one at index 0.
    insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), QStringLiteral("7")});
    ASSERT_TRUE(
        WriteOrderLines(db(), OrderFormFourLines(), header(), orderRows({u"", u""}, {u"1", u"2"}), SaveMoment).ok());
    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1][1], QStringLiteral("0012"));
    // Under form four, the date of the save is stored at index 11 and 已打印 at index 12.
    EXPECT_EQ(stored[1][11], QStringLiteral("2024-03-05")) << "delivered on the day of the save";
    EXPECT_EQ(stored[2][12], QStringLiteral("已打印"));
    EXPECT_EQ(stored[2][32], QStringLiteral("bz20"));

    // The trigger aborts only the insert whose mc is '2'. The first line is inserted before the
    // second one fails.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before insert on scrwb when new.mc = '2' "
                                         "begin select raise(abort, '磁盘已满'); end"))
                    .ok());
    const Status s =
        WriteOrderLines(db(), OrderLineTemplate{}, header(), orderRows({u"1", u"1"}, {u"1", u"2"}), SaveMoment);
    // The message names the database file prdx.db and ends with the trigger's raise text.
    EXPECT_EQ(s.message(), QStringLiteral("无法写入数据库文件 prdx.db：磁盘已满"));
    // The count is still 3, so the first line that went in was undone along with the failed one.
    EXPECT_EQ(rows(QStringLiteral("scrwb")).size(), 3u);
}

} // namespace
} // namespace prdx::test
