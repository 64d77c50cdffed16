/*
 * Tests ReadOrderDefaults, which reads three defaults from the database: the last order number
 * from scrwb, the first person from rygl and the first company from bssz. Each reading carries its
 * own status. The tests fill or clear these tables through the fixture, call
 * ReadOrderDefaults(db()), and check both the values and each status. The last test renames each
 * table away in turn, then back, so that only that table's reading fails.
 */
#include "orders/common/OrderDefaults.h"
#include "support/AppFixture.h"

namespace prdx::test {
namespace {

class OrderDefaultsTest : public AppFixture
{
protected:
    // The first column gets a fixed text and bh goes second; a null QVariant stores a line with no
    // number.
    void storeLine(const QVariant &bh) { insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), bh}); }
};

// The last number is the one of the line stored last, not the largest one,
// and not one that was deleted.
TEST_F(OrderDefaultsTest, LastNumberIsTheOneOfTheLineStoredLast)
{
    struct Case
    {
        const char *what;
        QVariantList stored;
        int deleteLast; // lines removed from the end afterwards
        QString last;
    };
    // For "last one deleted", 1, 2 and 3 are stored, the row holding 3 is removed, and 2 is
    // expected. For "no value", the null line stored after 5 gives an empty number, not 5.
    const std::vector<Case> cases = {
        {"no line", {}, 0, QString()},
        {"later line smaller", {QStringLiteral("90"), QStringLiteral("41")}, 0, QStringLiteral("41")},
        {"as typed", {QStringLiteral("0012")}, 0, QStringLiteral("0012")},
        {"no value", {QStringLiteral("5"), QVariant()}, 0, QString()},
        {"last one deleted", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 1, QStringLiteral("2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each case starts from an empty scrwb.
        clearTable(QStringLiteral("scrwb"));
        for (const QVariant &bh : c.stored)
            storeLine(bh);
        for (int i = 0; i < c.deleteLast; ++i)
            ASSERT_TRUE(
                db().exec(QStringLiteral("delete from scrwb where rowid = (select max(rowid) from scrwb)")).ok());
        const OrderDefaults d = ReadOrderDefaults(db());
        EXPECT_TRUE(d.numberRead.ok());
        EXPECT_EQ(d.lastNumber, c.last);
    }
}

TEST_F(OrderDefaultsTest, FirstPersonAndFirstCompanyOrEmpty)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    OrderDefaults d = ReadOrderDefaults(db());
    EXPECT_EQ(d.firstPerson, QStringLiteral("张三"));
    // The test never inserts into bssz, so this company is already in the fixture's database.
    EXPECT_EQ(d.firstCompany, QStringLiteral("示例机械制造有限公司"));

    clearTable(QStringLiteral("rygl"));
    clearTable(QStringLiteral("bssz"));
    d = ReadOrderDefaults(db());
    // Empty tables read without failure and give empty values.
    EXPECT_TRUE(d.personRead.ok() && d.companyRead.ok());
    EXPECT_EQ(d.firstPerson, QString());
    EXPECT_EQ(d.firstCompany, QString());
}

// A table that cannot be read is a failure of its own reading, not an empty
// table; the other readings still give their values.
TEST_F(OrderDefaultsTest, AnUnreadableTableIsReportedAndTheOthersStillRead)
{
    storeLine(QStringLiteral("41"));
    for (const char *table : {"rygl", "bssz", "scrwb"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        ASSERT_TRUE(db().exec(QStringLiteral("alter table %1 rename to away").arg(name)).ok());
        const OrderDefaults d = ReadOrderDefaults(db());
        EXPECT_EQ(d.personRead.ok(), name != u"rygl");
        EXPECT_EQ(d.companyRead.ok(), name != u"bssz");
        EXPECT_EQ(d.numberRead.ok(), name != u"scrwb");
        for (const Status *s : {&d.personRead, &d.companyRead, &d.numberRead}) {
            if (!s->ok()) {
                EXPECT_TRUE(s->message().contains(name)) << s->message().toStdString();
            }
        }
        // With rygl or bssz gone, the number 41 is still read from scrwb.
        EXPECT_EQ(d.lastNumber, name == u"scrwb" ? QString() : QStringLiteral("41"));
        EXPECT_EQ(d.firstCompany, name == u"bssz" ? QString() : QStringLiteral("示例机械制造有限公司"));
        // The table is renamed back so the next iteration, and any later test, find all three
        // tables.
        ASSERT_TRUE(db().exec(QStringLiteral("alter table away rename to %1").arg(name)).ok());
    }
}

} // namespace
} // namespace prdx::test
