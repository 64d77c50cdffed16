/*
 * Tests the order-saving rules: the next order number computed from the last one, which entered
 * rows are stored, and how WriteOrderLines turns a header and the rows into lines of table scrwb
 * through a RecordSet. Each fixture test starts from an emptied table and a record set read from
 * it, writes with one fixed save moment, then reads the table back with the fixture's row and
 * column helpers. Fault tests check that a refused insert or a thrown exception leaves the table,
 * the record set and a grid over it listing only what was stored before.
 */
#include "orders/common/OrderWriter.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"
#include "support/AppFixture.h"

#include <QHeaderView>
#include <QTableView>
#include <stdexcept>

namespace prdx::test {
namespace {

// Fixed save moment; it becomes the stamp 20240305080409 and the day 2024-03-05 in every stored
// line.
const QDateTime SaveMoment(QDate(2024, 3, 5), QTime(8, 4, 9));

// Builds a filled row whose spec and remark derive from the name, so each stored line can be
// traced back to its row by name.
OrderRow row(const QString &name, const QString &quantity, const QDate &delivery = QDate(2024, 4, 1))
{
    return {name,     name + QStringLiteral("-规格"), QStringLiteral("件"),          quantity,
            delivery, QStringLiteral("李四"),         name + QStringLiteral("-备注")};
}

TEST(NextOrderNumberTest, IsTheNumberValuePlusOneAsPlainDecimalText)
{
    // The value read from the text plus one: leading zeros go (007 gives 8), text without a number
    // counts as 0, only the leading number of 2024-07 is read, surrounding blanks are ignored, and
    // a 16-digit result switches to exponent form.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"41", u"42"},
        {u"007", u"8"},
        {u"0012", u"13"},
        {u"12.5", u"13.5"},
        {u"99", u"100"},
        {u"", u"1"},
        {u"abc", u"1"},
        {u"2024-07", u"2025"},
        {u" 41 ", u"42"},
        {u"0.1", u"1.1"},
        {u"999999999999999", u"1E+15"},
    };
    for (const auto &[number, next] : cases)
        EXPECT_EQ(NextOrderNumber(QString::fromUtf16(number)), QString::fromUtf16(next))
            << "after " << QString::fromUtf16(number).toStdString();
}

// Order forms two and four: a D exponent reads as E, and the number is never
// written in exponent form.
TEST(NextOrderNumberTest, PlainFormsReadADExponentAndWriteNoExponent)
{
    // Unlike NextOrderNumber, a D or d exponent reads like E (1D2 is 100, giving 101), trailing
    // letters are dropped (12A gives 13), and large results are written in full digits.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"099", u"100"},
        {u"12.5", u"13.5"},
        {u"12A", u"13"},
        {u"abc", u"1"},
        {u"1D2", u"101"},
        {u"1d2", u"101"},
        {u"1E2", u"101"},
        {u"999999999999999", u"1000000000000000"},
        {u"2.5D20", u"250000000000000000000"},
    };
    for (const auto &[number, next] : cases)
        EXPECT_EQ(NextPlainOrderNumber(QString::fromUtf16(number)), QString::fromUtf16(next))
            << "after " << QString::fromUtf16(number).toStdString();
}

TEST(IsStoredRowTest, FirstRowAlwaysLaterRowsWhenTheirQuantityIsNotZero)
{
    // Each of these counts as zero: the empty text, blanks, zero in any sign or decimal form, and
    // text that starts with a letter or a unit.
    for (const char16_t *q : {u"", u"0", u"0.0", u"-0", u"   ", u"abc", u"件5"}) {
        // Row index 0 is stored whatever its quantity; index 1 with the same quantity is not.
        EXPECT_TRUE(IsStoredRow(0, row(QStringLiteral("甲"), QString::fromUtf16(q))))
            << "row 1 with " << QString::fromUtf16(q).toStdString();
        EXPECT_FALSE(IsStoredRow(1, row(QStringLiteral("甲"), QString::fromUtf16(q))))
            << "row 2 with " << QString::fromUtf16(q).toStdString();
    }
    // A leading nonzero number is enough, even when a unit or another number follows or it is
    // negative.
    for (const char16_t *q : {u"5件", u"0.5", u"-1", u"1 2", u"3"})
        EXPECT_TRUE(IsStoredRow(4, row(QStringLiteral("甲"), QString::fromUtf16(q))))
            << "row 5 with " << QString::fromUtf16(q).toStdString();
}

class OrderWriterTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Starting from an empty scrwb, counts and column lists hold only what the test writes.
        clearTable(QStringLiteral("scrwb"));
        lines = std::make_unique<RecordSet>(&db(), QStringLiteral("scrwb"));
        // The record set is read once here; the last test relies on it not seeing later direct
        // inserts until it is refreshed.
        ASSERT_TRUE(lines->refresh().ok());
    }
    void TearDown() override
    {
        lines.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<RecordSet> lines;
    // Order number and issuer shared by every line that a save writes.
    const OrderHeader header{QStringLiteral("0012"), QStringLiteral("王五")};
};

OrderRow emptyRow()
{
    // Empty texts but a date, so an empty row still has a delivery to store.
    return {QString(), QString(), QString(), QString(), QDate(2024, 3, 20), QString(), QString()};
}

TEST_F(OrderWriterTest, EveryLineHoldsTheThirtyThreeFieldsInTableOrder)
{
    // Rows 2 to 10 have empty quantities, so only row 1 is written.
    std::vector<OrderRow> entered(10, emptyRow());
    entered[0] = {QStringLiteral(" 轴承 "), QStringLiteral("6204"), QStringLiteral("套"),  QStringLiteral("5件"),
                  QDate(2024, 4, 1),        QStringLiteral("李四"), QStringLiteral("加急")};
    ASSERT_TRUE(WriteOrderLines(*lines, header, entered, SaveMoment).ok());

    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 1u);
    // Thirteen leading fields: stamp, number, day, the seven row values as typed (the name keeps
    // its blanks), issuer, a null field and the status; twenty bz texts follow, 33 fields in all.
    QStringList expected = {QStringLiteral("20240305080409"),
                            QStringLiteral("0012"),
                            QStringLiteral("2024-03-05"),
                            QStringLiteral(" 轴承 "),
                            QStringLiteral("6204"),
                            QStringLiteral("套"),
                            QStringLiteral("5件"),
                            QStringLiteral("2024-04-01"),
                            QStringLiteral("李四"),
                            QStringLiteral("加急"),
                            QStringLiteral("王五"),
                            QStringLiteral("<NULL>"),
                            QStringLiteral("未交货")};
    for (int i = 1; i <= 20; ++i)
        expected.append(QStringLiteral("bz%1").arg(i));
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(lines->recordCount(), 1) << "the record set reads the table again";
}

TEST_F(OrderWriterTest, AllRowsEmptyStoresRowOneWithEmptyTexts)
{
    ASSERT_TRUE(WriteOrderLines(*lines, header, std::vector<OrderRow>(10, emptyRow()), SaveMoment).ok());
    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 1u);
    // Indices 3 to 10: row 1's seven values, empty apart from the date 2024-03-20, then the
    // issuer.
    EXPECT_EQ(stored[0].mid(3, 8),
              (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("2024-03-20"), QString(),
                           QString(), QStringLiteral("王五")}));
    // The field after the issuer stays null even for an empty order.
    EXPECT_EQ(stored[0][11], QStringLiteral("<NULL>"));
}

// Which rows reach the table: row 1 always, then every row whose quantity is
// not 0, in row order. A zero row is skipped; it does not end the order.
TEST_F(OrderWriterTest, ZeroQuantityRowsAreSkippedAndLaterRowsStillStored)
{
    struct Case
    {
        std::vector<const char16_t *> quantities; // rows 1..10
        QStringList storedNames;
    };
    // Third case traced: row 1 is kept, 0.0, abc, blanks and -0 count as zero, empty quantities
    // are skipped, and 5件 and 1 keep rows 6 and 10.
    const std::vector<Case> cases = {
        {{u"0", u"", u"", u"", u"", u"", u"", u"", u"", u""}, {QStringLiteral("r1")}},
        {{u"2", u"", u"3", u"", u"", u"", u"", u"", u"", u""}, {QStringLiteral("r1"), QStringLiteral("r3")}},
        {{u"2", u"0.0", u"abc", u"   ", u"-0", u"5件", u"", u"", u"", u"1"},
         {QStringLiteral("r1"), QStringLiteral("r6"), QStringLiteral("r10")}},
        {{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"},
         {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r4"), QStringLiteral("r5"),
          QStringLiteral("r6"), QStringLiteral("r7"), QStringLiteral("r8"), QStringLiteral("r9"),
          QStringLiteral("r10")}},
        {{u"1", u"0.5", u"-1", u"1 2", u"", u"", u"", u"", u"", u""},
         {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r4")}},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty table, so the name column holds only that case's lines.
        clearTable(QStringLiteral("scrwb"));
        std::vector<OrderRow> entered;
        for (size_t i = 0; i < c.quantities.size(); ++i)
            entered.push_back(row(QStringLiteral("r%1").arg(i + 1), QString::fromUtf16(c.quantities[i])));
        ASSERT_TRUE(WriteOrderLines(*lines, header, entered, SaveMoment).ok());
        EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")), c.storedNames);
        // Every line of one save shares the stamp, number, day, issuer and status.
        for (const QStringList &line : rows(QStringLiteral("scrwb"))) {
            EXPECT_EQ(line[0], QStringLiteral("20240305080409"));
            EXPECT_EQ(line[1], QStringLiteral("0012"));
            EXPECT_EQ(line[2], QStringLiteral("2024-03-05"));
            EXPECT_EQ(line[10], QStringLiteral("王五"));
            EXPECT_EQ(line[12], QStringLiteral("未交货"));
        }
    }
    clearTable(QStringLiteral("scrwb"));
    std::vector<OrderRow> typed = {row(QStringLiteral("r1"), QStringLiteral("0")),
                                   row(QStringLiteral("r2"), QStringLiteral(" 5件 "))};
    ASSERT_TRUE(WriteOrderLines(*lines, header, typed, SaveMoment).ok());
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("sl")),
              (QStringList{QStringLiteral("0"), QStringLiteral(" 5件 ")}))
        << "the quantity is stored exactly as typed";
}

TEST_F(OrderWriterTest, AFailedSaveStoresNothingOfTheOrder)
{
    // A line stored before the save, with only stamp and number set; it must come through the
    // failed save untouched.
    insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), QStringLiteral("7")});
    ASSERT_TRUE(lines->refresh().ok());
    // The third line cannot be stored: the two before it must not stay either.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before insert on scrwb when new.mc = '坏' "
                                         "begin select raise(abort, '磁盘已满'); end"))
                    .ok());
    // Lines one and two are inserted before the third trips the trigger, so the check below proves
    // the earlier inserts are undone.
    const std::vector<OrderRow> entered = {row(QStringLiteral("好1"), QStringLiteral("1")),
                                           row(QStringLiteral("好2"), QStringLiteral("2")),
                                           row(QStringLiteral("坏"), QStringLiteral("3"))};
    const Status s = WriteOrderLines(*lines, header, entered, SaveMoment);
    EXPECT_FALSE(s.ok());
    // The status carries the message raised inside the database, unchanged.
    EXPECT_EQ(s.message(), QStringLiteral("磁盘已满"));
    // Only the earlier line, number 7, remains.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(lines->recordCount(), 1) << "the record set shows no line that was not stored";

    // The connection is usable again: the next save goes through whole.
    ASSERT_TRUE(db().exec(QStringLiteral("drop trigger refuse")).ok());
    // The same three rows now store whole, after the earlier line whose name is null.
    ASSERT_TRUE(WriteOrderLines(*lines, header, entered, SaveMoment).ok());
    EXPECT_EQ(
        column(QStringLiteral("scrwb"), QStringLiteral("mc")),
        (QStringList{QStringLiteral("<NULL>"), QStringLiteral("好1"), QStringLiteral("好2"), QStringLiteral("坏")}));
}

// A fault thrown half way through a save (a slot of the record set running
// out of memory as the second line is added, say): the transaction rolls the
// lines back, and the record set and the grid over it list exactly what the
// table holds, not the lines added before the throw.
TEST_F(OrderWriterTest, AThrowInsideTheSaveLeavesTheRecordSetAndItsGridListingWhatIsStored)
{
    insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), QStringLiteral("7")});
    ASSERT_TRUE(lines->refresh().ok());
    // A model and a table view over the record set, to check that the rows they list shrink back
    // along with it.
    RecordSetModel model;
    model.setRecordSet(lines.get(), {{QStringLiteral("bh"), QStringLiteral("编号")}});
    QTableView grid;
    grid.setModel(&model);
    int added = 0;
    // Counts each rowsReset emission; the second one throws, and the exception must leave
    // WriteOrderLines, as EXPECT_THROW below requires.
    const QMetaObject::Connection failing = QObject::connect(lines.get(), &RecordSet::rowsReset, lines.get(), [&added] {
        if (++added == 2)
            throw std::runtime_error("vector::at");
    });
    const std::vector<OrderRow> entered = {row(QStringLiteral("甲"), QStringLiteral("1")),
                                           row(QStringLiteral("乙"), QStringLiteral("2")),
                                           row(QStringLiteral("丙"), QStringLiteral("3"))};
    EXPECT_THROW((void)WriteOrderLines(*lines, header, entered, SaveMoment), std::runtime_error);
    QObject::disconnect(failing);

    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(lines->recordCount(), 1);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(grid.verticalHeader()->count(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("7"));

    // The next save adds its lines after the stored one, none over a listed one.
    ASSERT_TRUE(WriteOrderLines(*lines, header, entered, SaveMoment).ok());
    // One stored line plus three new ones make four, in the record set and in the model alike.
    EXPECT_EQ(lines->recordCount(), 4);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(
        column(QStringLiteral("scrwb"), QStringLiteral("mc")),
        (QStringList{QStringLiteral("<NULL>"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
}

TEST_F(OrderWriterTest, AStoredOrderIsInTheRecordSetWithoutTheTableBeingReadAgain)
{
    // A line another window stores meanwhile shows only once the table is
    // read again: the save itself does not read it.
    insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), QStringLiteral("7")});
    const std::vector<OrderRow> entered = {row(QStringLiteral("甲"), QStringLiteral("1")),
                                           row(QStringLiteral("乙"), QStringLiteral("2"))};
    ASSERT_TRUE(WriteOrderLines(*lines, header, entered, SaveMoment).ok());
    // Only the two written lines are listed, with the current position on the first.
    ASSERT_EQ(lines->recordCount(), 2);
    EXPECT_EQ(lines->absolutePosition(), 0);
    EXPECT_EQ(lines->text(QStringLiteral("mc")), QStringLiteral("甲"));
    lines->moveLast();
    EXPECT_EQ(lines->text(QStringLiteral("mc")), QStringLiteral("乙"));
    EXPECT_EQ(lines->text(QStringLiteral("bh")), QStringLiteral("0012"));

    ASSERT_TRUE(lines->refresh().ok());
    EXPECT_EQ(lines->recordCount(), 3);
}

} // namespace
} // namespace prdx::test
