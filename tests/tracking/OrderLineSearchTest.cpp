#include "platform/RecordSet.h"
#include "support/AppFixture.h"
#include "tables/OrderLinesTable.h"
#include "tracking/OrderLines.h"

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

class OrderLineSearchTest : public AppFixture
{
protected:
    // The order numbers (bh) that the search finds, in table order.
    QStringList found(const OrderLineCriteria &criteria)
    {
        const Selection search = OrderLinesTable::Matching(criteria);
        RecordSet lines(&db(), OrderLinesTable::Name, search.where, search.params);
        const Status s = lines.refresh();
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        QStringList out;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            out.append(lines.text(QStringLiteral("bh")));
        return out;
    }

    static OrderLineCriteria contains(const char *field, const QString &value)
    {
        return OrderLineCriteria{{{QString::fromLatin1(field), value}}, std::nullopt, std::nullopt};
    }
};

TEST_F(OrderLineSearchTest, DeliveryRangeIncludesBothEndDaysAndNothingBeyond)
{
    insert(u"scrwb"_s, orderLine({{"bh", u"before"_s}, {"jhq", u"2024-03-04"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"on"_s}, {"jhq", u"2024-03-05"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"after"_s}, {"jhq", u"2024-03-06"_s}}));
    // A value that carries a time still falls on its day.
    insert(u"scrwb"_s, orderLine({{"bh", u"timed"_s}, {"jhq", u"2024-03-05 17:30:00"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"none"_s}, {"jhq", QVariant()}}));

    const QDate d(2024, 3, 5);
    const struct
    {
        QDate from, to;
        QStringList expected;
    } cases[] = {
        {d, d, {u"on"_s, u"timed"_s}},
        {d.addDays(-1), d, {u"before"_s, u"on"_s, u"timed"_s}},
        {d, d.addDays(1), {u"on"_s, u"after"_s, u"timed"_s}},
        {d.addDays(1), d, {}}, // a start after the end
    };
    for (const auto &c : cases) {
        OrderLineCriteria criteria;
        criteria.delivery = {c.from, c.to};
        EXPECT_EQ(found(criteria), c.expected)
            << c.from.toString().toStdString() << " " << c.to.toString().toStdString();
    }
}

TEST_F(OrderLineSearchTest, ContainsMatchTrimsIgnoresLatinCaseAndBindsEveryValue)
{
    for (const char *bh : {"12", "112", "1203", "13"})
        insert(u"scrwb"_s, orderLine({{"bh", QString::fromLatin1(bh)}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"upper"_s}, {"mc", u"ABC轴"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"quote"_s}, {"czr", u"O'Brien"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"semi"_s}, {"bz", u"a; drop table scrwb; --"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"pct"_s}, {"gg", u"50%"_s}}));

    EXPECT_EQ(found(contains("bh", u" 12 "_s)), (QStringList{u"12"_s, u"112"_s, u"1203"_s}));
    EXPECT_EQ(found(contains("mc", u"abc"_s)), QStringList{u"upper"_s});
    EXPECT_EQ(found(contains("czr", u"O'Brien"_s)), QStringList{u"quote"_s});
    EXPECT_EQ(found(contains("bz", u"; drop table scrwb; --"_s)), QStringList{u"semi"_s});
    // A typed % or _ stays a wildcard.
    EXPECT_EQ(found(contains("gg", u"M_"_s)).size(), 7); // every M8, not 50%
    EXPECT_EQ(found(contains("gg", u"5%"_s)), QStringList{u"pct"_s});
    EXPECT_EQ(column(u"scrwb"_s, u"bh"_s).size(), 8);
}

// A NUL pasted into a box ends a like pattern early; the search still looks
// for the whole text.
TEST_F(OrderLineSearchTest, ATextWithANulIsLookedForWhole)
{
    insert(u"scrwb"_s, orderLine({{"bh", u"ab"_s}, {"mc", u"xxAB"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"abz"_s}, {"mc", u"AB"_s + QChar(0) + u"Z轴"_s}}));
    EXPECT_EQ(found(contains("mc", u"ab"_s + QChar(0) + u"z"_s)), QStringList{u"abz"_s});
    EXPECT_TRUE(found(contains("mc", u"AB"_s + QChar(0) + u"Y"_s)).isEmpty());
}

TEST_F(OrderLineSearchTest, EmptyValueAsksForSomeTextAndAFieldWithoutValueIsNotFound)
{
    insert(u"scrwb"_s, orderLine({{"bh", u"text"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"empty"_s}, {"bz2", u""_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"null"_s}, {"bz2", QVariant()}}));

    EXPECT_EQ(found(contains("bz2", u""_s)), (QStringList{u"text"_s, u"empty"_s}));
    EXPECT_EQ(found(contains("bz2", u"   "_s)), (QStringList{u"text"_s, u"empty"_s}));
}

// An empty value finds a field holding any text, blanks, the empty text and a
// number included; never one without a value, nor one that another program
// filled with bytes (a blob), which no contains match finds either.
TEST_F(OrderLineSearchTest, AnEmptyValueFindsEveryStoredTextAndNothingElse)
{
    const struct
    {
        const char *bh;
        const char *stored; // gg as an SQL literal
        bool found;
    } kinds[] = {
        {"text", "'M8'", true},     {"empty", "''", true},        {"blank", "' '", true},
        {"number", "12", true},     {"decimal", "1.5", true},     {"null", "null", false},
        {"blob", "x'4d38'", false}, {"nul blob", "x'00'", false}, {"empty blob", "x''", false},
    };
    QStringList expected;
    for (const auto &k : kinds) {
        const QString bh = QString::fromLatin1(k.bh);
        insert(u"scrwb"_s, orderLine({{"bh", bh}}));
        const Status s = db().exec(u"update scrwb set gg = %1 where bh = ?"_s.arg(QLatin1String(k.stored)), {bh});
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        if (k.found)
            expected.append(bh);
    }

    EXPECT_EQ(found(contains("gg", u""_s)), expected);
    EXPECT_EQ(found(contains("gg", u" "_s)), expected) << "a blank box is an empty one";
    // With the other conditions of a search, in whatever order they are tested.
    OrderLineCriteria criteria;
    criteria.contains = {{u"gg"_s, u""_s}, {u"bh"_s, u""_s}, {u"mc"_s, u"齿"_s}};
    criteria.delivery = {QDate(2024, 3, 5), QDate(2024, 3, 5)};
    criteria.status = u"未交货"_s;
    EXPECT_EQ(found(criteria), expected);
}

TEST_F(OrderLineSearchTest, ConditionsJoinWithAndAndStatusIsExact)
{
    insert(u"scrwb"_s, orderLine({{"bh", u"a"_s}, {"gg", u"M8x20"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"b"_s}, {"gg", u"M8x20"_s}, {"zt", u"已交货"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"c"_s}, {"gg", u"M8x20"_s}, {"zt", u"未交货 "_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"d"_s}, {"gg", u"M10"_s}}));
    insert(u"scrwb"_s, orderLine({{"bh", u"e"_s}, {"gg", u"M8x20"_s}, {"jhq", u"2024-04-01"_s}}));

    OrderLineCriteria criteria;
    criteria.contains = {{u"gg"_s, u"m8"_s}, {u"bh"_s, u""_s}};
    criteria.delivery = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
    EXPECT_EQ(found(criteria), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    criteria.status = u"未交货"_s;
    EXPECT_EQ(found(criteria), QStringList{u"a"_s});
    // No condition at all: every line.
    EXPECT_EQ(found({}).size(), 5);
}

} // namespace
} // namespace prdx::test
