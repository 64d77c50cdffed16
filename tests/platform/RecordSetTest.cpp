/*
 * Tests of RecordSet against the fixture's database, each built the same way: rows are put into a
 * table through the fixture, a RecordSet is made on that table with an optional where clause and
 * bound parameters, and it is refreshed before anything is read. Each test then checks the rows
 * twice: through the record set's own readers (names, text, field, value, forEachRow) and through
 * a second record set or the fixture's column/rows helpers, which read what the table stores.
 * Position matters throughout: refresh, deletes and moves each leave a particular row current, and
 * later reads depend on that order of calls.
 */
#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "support/AppFixture.h"

#include <QDate>
#include <QSignalSpy>

namespace prdx::test {
namespace {

// Adds two helpers to AppFixture; the tables the tests read (mc, scrwb, dwgl, and "missing" as one
// that is not there) are used as the fixture's database has them.
class RecordSetTest : public AppFixture
{
protected:
    // A one-column list with the given entries, in this order.
    void fillNames(const QStringList &names)
    {
        // One insert per entry, so the list's order is the order in which the rows are added,
        // which is the order later checks expect back.
        for (const QString &n : names)
            insert(QStringLiteral("mc"), {n});
    }
    // Reads each position with value(i, 0) up to recordCount(), so the result follows the record
    // set's own order; an empty set gives an empty list.
    QStringList names(RecordSet &rs)
    {
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out.append(rs.value(i, 0).toString());
        return out;
    }
};

// "1" is added after "90" is deleted, yet it comes back last: the order is the order of adding,
// not a sort by text or number and not a reuse of the freed place.
TEST_F(RecordSetTest, RowsComeBackInTheOrderTheyWereAddedAlsoAfterDeletesAndInserts)
{
    fillNames({QStringLiteral("90"), QStringLiteral("41"), QStringLiteral("7")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("90"), QStringLiteral("41"), QStringLiteral("7")}));

    rs.moveFirst();
    ASSERT_TRUE(rs.deleteCurrent().ok());
    ASSERT_TRUE(rs.addNew({QStringLiteral("1")}).ok());
    // A second record set reads the table afresh, so this checks what was stored rather than what
    // rs holds in memory.
    RecordSet again(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(again.refresh().ok());
    EXPECT_EQ(names(again), (QStringList{QStringLiteral("41"), QStringLiteral("7"), QStringLiteral("1")}));
    again.moveLast();
    EXPECT_EQ(again.text(QStringLiteral("mc")), QStringLiteral("1")) << "the last record is the one added last";
}

TEST_F(RecordSetTest, ValuesKeepTheirFormNullStaysDistinctFromEmpty)
{
    // The eight values fill scrwb's columns by position. "0012" and "007" keep their leading
    // zeros, the date is stored as "2024-03-05", QString() as "", QVariant() as NULL, and 12.0 as
    // "12".
    RecordSet rs(&db(), QStringLiteral("scrwb"));
    ASSERT_TRUE(rs.refresh().ok());
    QVariantList values;
    values << QStringLiteral("0012") << QStringLiteral("007") << QDate(2024, 3, 5) << QString() << QVariant() << 12
           << 12.0 << 0.5;
    ASSERT_TRUE(rs.addNew(values).ok());

    const QStringList row = rows(QStringLiteral("scrwb")).at(0);
    EXPECT_EQ(row.at(0), QStringLiteral("0012"));
    EXPECT_EQ(row.at(1), QStringLiteral("007"));
    EXPECT_EQ(row.at(2), QStringLiteral("2024-03-05"));
    EXPECT_EQ(row.at(3), QString());
    EXPECT_EQ(row.at(4), QStringLiteral("<NULL>"));
    EXPECT_EQ(row.at(5), QStringLiteral("12"));
    EXPECT_EQ(row.at(6), QStringLiteral("12")) << "never 12.0";
    EXPECT_EQ(row.at(7), QStringLiteral("0.5"));
    EXPECT_EQ(row.at(8), QStringLiteral("<NULL>")) << "positions not given get no value";

    RecordSet back(&db(), QStringLiteral("scrwb"));
    ASSERT_TRUE(back.refresh().ok());
    // mc is position 3 and got QString(), so it reads back as an empty non-NULL value; gg is
    // position 4 and got QVariant(), so it reads back as NULL.
    EXPECT_FALSE(back.field(QStringLiteral("mc")).isNull());
    EXPECT_EQ(back.field(QStringLiteral("mc")).toString(), QString());
    EXPECT_TRUE(back.field(QStringLiteral("gg")).isNull());
    EXPECT_EQ(QDate::fromString(back.text(QStringLiteral("fdrq")), Qt::ISODate), QDate(2024, 3, 5));
}

TEST_F(RecordSetTest, AddingAnOrderLineByPositionFillsTheThirtyThreeFieldsInTableOrder)
{
    const QStringList expected = {QStringLiteral("xtbh"), QStringLiteral("bh"),  QStringLiteral("fdrq"),
                                  QStringLiteral("mc"),   QStringLiteral("gg"),  QStringLiteral("dw"),
                                  QStringLiteral("sl"),   QStringLiteral("jhq"), QStringLiteral("czr"),
                                  QStringLiteral("bz"),   QStringLiteral("fdr"), QStringLiteral("sjjhq"),
                                  QStringLiteral("zt")};
    RecordSet rs(&db(), QStringLiteral("scrwb"));
    ASSERT_TRUE(rs.refresh().ok());
    // 33 columns: the 13 named ones, then bz1 to bz20.
    ASSERT_EQ(rs.columns().size(), 33);
    EXPECT_EQ(rs.columns().mid(0, 13), expected);
    QVariantList values;
    for (int i = 0; i < 33; ++i)
        values << QStringLiteral("v%1").arg(i);
    ASSERT_TRUE(rs.addNew(values).ok());
    RecordSet back(&db(), QStringLiteral("scrwb"));
    ASSERT_TRUE(back.refresh().ok());
    // bz1 sits at position 13 and gets "v13"; bz20 at position 32, the last, gets "v32".
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(back.text(QStringLiteral("bz%1").arg(i)), QStringLiteral("v%1").arg(12 + i));
    EXPECT_EQ(back.text(QStringLiteral("xtbh")), QStringLiteral("v0"));
    EXPECT_EQ(back.text(QStringLiteral("zt")), QStringLiteral("v12"));
}

TEST_F(RecordSetTest, BookmarkSurvivesRefreshAndFallsBackToTheFirstRow)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    // Position 1 is "b"; its bookmark is kept across refreshes.
    rs.moveTo(1);
    const qint64 mark = rs.bookmark();
    ASSERT_TRUE(rs.refresh().ok());
    // A refresh puts the first row current, whatever row was current before.
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_TRUE(rs.setBookmark(mark));
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("b"));

    // Deleted straight through the connection, behind the record set; only the next refresh sees
    // it.
    ASSERT_TRUE(db().exec(QStringLiteral("delete from mc where mc = 'b'")).ok());
    ASSERT_TRUE(rs.refresh().ok());
    // moveLast makes "c" current, so the check below shows that a failed setBookmark moves to the
    // first row instead of staying where it was.
    rs.moveLast();
    EXPECT_FALSE(rs.setBookmark(mark));
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("a"));
}

// Rowids that a search found elsewhere are taken as they stand, without a
// select: the record set holds exactly them, read by rowid, until a refresh
// runs its selection again. "b4" does not match the selection.
TEST_F(RecordSetTest, AdoptedRowidsAreReadWithoutASelectUntilARefresh)
{
    fillNames(
        {QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("a3"), QStringLiteral("b4"), QStringLiteral("a5")});
    const auto rowid = [&](const char *name) {
        return db()
            .scalar(QStringLiteral("select rowid from mc where mc = ?"), {QString::fromLatin1(name)})
            .toLongLong();
    };
    // The where clause keeps only names starting with "a"; adopt still takes "b4" because it does
    // not run that clause.
    RecordSet rs(&db(), QStringLiteral("mc"), QStringLiteral("where mc like ?"), {QStringLiteral("a%")});
    QSignalSpy reset(&rs, &RecordSet::rowsReset);
    ASSERT_TRUE(rs.adopt({rowid("a1"), rowid("b4"), rowid("a5")}).ok());
    // One reset for the adoption as a whole, and no loading afterwards: all three rows are there
    // at once.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_FALSE(rs.isLoading());
    EXPECT_EQ(rs.columns(), QStringList{QStringLiteral("mc")});
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("a1"), QStringLiteral("b4"), QStringLiteral("a5")}));
    EXPECT_EQ(rs.absolutePosition(), 0);
    rs.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("a5"));
    // A bookmark is the row's rowid, the same value the helper reads with a select.
    EXPECT_EQ(rs.bookmark(), rowid("a5"));

    // The refresh runs the where clause again: "b4" drops out and "a3", which was never adopted,
    // comes in.
    ASSERT_TRUE(rs.refresh().ok());
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("a1"), QStringLiteral("a3"), QStringLiteral("a5")}));

    // An empty list adopts to an empty set with no current row; on a table that does not exist the
    // adoption fails and the set stays empty.
    ASSERT_TRUE(rs.adopt({}).ok());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_FALSE(rs.hasCurrent());
    RecordSet noTable(&db(), QStringLiteral("missing"));
    EXPECT_FALSE(noTable.adopt({1}).ok());
    EXPECT_EQ(noTable.recordCount(), 0);
}

TEST_F(RecordSetTest, UpdateWritesOnlyAPendingChange)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    // total_changes() counts the rows written on this connection; the same count after update()
    // means that with nothing pending, nothing was written.
    const QString before = QString::number(db().scalar(QStringLiteral("select total_changes()")).toLongLong());
    ASSERT_TRUE(rs.update().ok());
    EXPECT_EQ(QString::number(db().scalar(QStringLiteral("select total_changes()")).toLongLong()), before);

    RecordSet writer(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(writer.refresh().ok());
    writer.moveLast();
    writer.setField(QStringLiteral("mc"), QStringLiteral("B2"));
    // Before update() the pending value already shows in the current row.
    EXPECT_EQ(writer.text(QStringLiteral("mc")), QStringLiteral("B2"));
    ASSERT_TRUE(writer.update().ok());
    EXPECT_EQ(column(QStringLiteral("mc"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("a"), QStringLiteral("B2")}));
}

TEST_F(RecordSetTest, AChangeToARowThatWentMeanwhileIsAFailureAndStaysPending)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    rs.moveLast();
    // Another window's connection deletes the row after this one read it.
    auto other = Database::open(path(QStringLiteral("prdx.db")));
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(QStringLiteral("delete from mc where mc = 'b'")).ok());

    rs.setField(QStringLiteral("mc"), QStringLiteral("b2"));
    // The row is gone, so the update finds nothing to change; it fails, keeps the change pending,
    // and adds no row in place of the lost one.
    EXPECT_FALSE(rs.update().ok()) << "nothing was stored";
    EXPECT_TRUE(rs.hasPendingChange());
    EXPECT_EQ(column(QStringLiteral("mc"), QStringLiteral("mc")), QStringList{QStringLiteral("a")});
}

TEST_F(RecordSetTest, DeletingLeavesTheNextRowCurrentOrTheFirstAfterTheLast)
{
    struct Case
    {
        int deleteAt;
        QString thenCurrent;
    };
    // Deleting row 0 makes "b" current, row 1 makes "c" current, and row 2, the last, wraps to
    // "a".
    const Case cases[] = {{0, QStringLiteral("b")}, {1, QStringLiteral("c")}, {2, QStringLiteral("a")}};
    for (const Case &c : cases) {
        // Each case starts from the same three rows "a", "b", "c".
        clearTable(QStringLiteral("mc"));
        fillNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        RecordSet rs(&db(), QStringLiteral("mc"));
        ASSERT_TRUE(rs.refresh().ok());
        rs.moveTo(c.deleteAt);
        ASSERT_TRUE(rs.deleteCurrent().ok());
        EXPECT_EQ(rs.text(QStringLiteral("mc")), c.thenCurrent) << "deleting row " << c.deleteAt;
        EXPECT_EQ(rs.recordCount(), 2);
    }
}

TEST_F(RecordSetTest, MovesReachBofAndEof)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    // Stepping back from the first row gives BOF with no current row.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.hasCurrent());
    // From BOF the three steps go to "a", then "b", then past the end.
    rs.moveNext();
    rs.moveNext();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveLast();
    // Positions count from 0: the last of two rows is 1.
    EXPECT_EQ(rs.absolutePosition(), 1);

    // dwgl holds no rows here, so BOF and EOF are both true right after the refresh.
    RecordSet empty(&db(), QStringLiteral("dwgl"));
    ASSERT_TRUE(empty.refresh().ok());
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
}

TEST_F(RecordSetTest, UserTextIsBoundAndNeverChangesTheQuery)
{
    // Each hostile text is stored as it stands, and each is found exactly once with "= ?": quotes,
    // semicolons, % and _ have no meaning inside a bound value.
    const QStringList hostile = {QStringLiteral("a' or '1'='1"), QStringLiteral("100%"), QStringLiteral("a_b"),
                                 QStringLiteral("x; drop table mc; --"), QStringLiteral("\"q\"")};
    fillNames(hostile);
    fillNames({QStringLiteral("plain"), QStringLiteral("axb")});
    for (const QString &text : hostile) {
        RecordSet exact(&db(), QStringLiteral("mc"), QStringLiteral("where mc = ?"), {text});
        ASSERT_TRUE(exact.refresh().ok());
        EXPECT_EQ(exact.recordCount(), 1) << text.toStdString();
        EXPECT_EQ(exact.text(QStringLiteral("mc")), text);
    }
    // With the escape, \_ matches only a real underscore, so the pattern finds "a_b" and not
    // "axb", which a bare _ would also match.
    RecordSet like(&db(), QStringLiteral("mc"), QStringLiteral("where mc like ? escape '\\'"),
                   {QStringLiteral("%a\\_b%")});
    ASSERT_TRUE(like.refresh().ok());
    EXPECT_EQ(like.recordCount(), 1);
    // The table is still there with all 7 rows: the 5 hostile ones and the 2 plain ones.
    EXPECT_TRUE(db().hasTable(QStringLiteral("mc")));
    EXPECT_EQ(column(QStringLiteral("mc"), QStringLiteral("mc")).size(), 7);
}

TEST_F(RecordSetTest, ABoundGridShowsTheRowsFollowsTheCurrentRowAndMakesTheChosenRowCurrent)
{
    // scrwb positions: xtbh, bh, fdrq, mc, and then gg in the second row; bh keeps "0090" as text.
    insert(QStringLiteral("scrwb"),
           {QStringLiteral("s1"), QStringLiteral("0090"), QStringLiteral("2024-03-05"), QStringLiteral("纸箱")});
    insert(QStringLiteral("scrwb"),
           {QStringLiteral("s2"), QStringLiteral("41"), QStringLiteral("2024-03-05"), QString(), QVariant()});
    insert(QStringLiteral("scrwb"),
           {QStringLiteral("s3"), QStringLiteral("7"), QStringLiteral("2024-03-05"), QStringLiteral("标签")});
    RecordSet rs(&db(), QStringLiteral("scrwb"));
    ASSERT_TRUE(rs.refresh().ok());
    DataGrid grid;
    // The grid shows only the three bound columns, in this order, under the given headers.
    grid.bind(&rs, {{QStringLiteral("bh"), QStringLiteral("编号")},
                    {QStringLiteral("mc"), QStringLiteral("名称")},
                    {QStringLiteral("gg"), QStringLiteral("规格")}});
    QAbstractItemModel *model = grid.model();
    auto cell = [&](int r, int c) { return model->index(r, c).data().toString(); };
    // Gives -1 unless exactly one row is selected, so a selection of several rows also fails the
    // checks.
    auto selectedRow = [&] {
        const QModelIndexList rows = grid.selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    };

    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ((QStringList{cell(0, 0), cell(1, 0), cell(2, 0)}),
              (QStringList{QStringLiteral("0090"), QStringLiteral("41"), QStringLiteral("7")}));
    EXPECT_EQ(cell(1, 1), QString());
    EXPECT_EQ(cell(1, 2), QString()) << "a NULL shows as an empty cell";
    // After the refresh the first row is current, and the grid selects it.
    EXPECT_EQ(selectedRow(), 0);

    rs.moveLast();
    EXPECT_EQ(selectedRow(), 2) << "the grid follows the current row";

    QSignalSpy chosen(&grid, &DataGrid::rowChosen);
    // Choosing a row moves the record set and emits rowChosen once.
    grid.chooseRow(1);
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("bh")), QStringLiteral("41"));
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_EQ(selectedRow(), 1);

    rs.setField(QStringLiteral("mc"), QStringLiteral("彩盒"));
    ASSERT_TRUE(rs.update().ok());
    EXPECT_EQ(cell(1, 1), QStringLiteral("彩盒")) << "a stored change shows at once";

    // Deleting row 1 makes the next row, "7", current; it moves up to row 1, where the selection
    // stays.
    ASSERT_TRUE(rs.deleteCurrent().ok());
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), QStringLiteral("7"));
    EXPECT_EQ(selectedRow(), 1);

    // Reading again shows what another connection added, in table order.
    insert(QStringLiteral("scrwb"), {QStringLiteral("s4"), QStringLiteral("8")});
    // The refresh drops back to the first row, as at 884, and the selection follows.
    ASSERT_TRUE(rs.refresh().ok());
    EXPECT_EQ((QStringList{cell(0, 0), cell(1, 0), cell(2, 0)}),
              (QStringList{QStringLiteral("0090"), QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(selectedRow(), 0);
}

TEST_F(RecordSetTest, LargeSelectionsReadEveryRowRightWhetherItsRowsLieTogetherOrScattered)
{
    // More rows than the record set keeps at once; every seventh one has the
    // mark, so a search finds rows scattered over the table.
    const int total = 2000;
    ASSERT_TRUE(db().transaction([&] {
                        for (int i = 0; i < total; ++i) {
                            // A failing insert returns its status at once, ending the
                            // transaction's callback with that failure.
                            if (Status s = db().exec(
                                    QStringLiteral("insert into mc values (?)"),
                                    {(i % 7 == 0 ? QStringLiteral("x") : QStringLiteral("n")) + QString::number(i)});
                                !s)
                                return s;
                        }
                        return Status();
                    })
                    .ok());
    struct Case
    {
        QString where;
        QVariantList params;
        int count;
        int step; // the n-th found row is row n*step of the table
    };
    // The marked rows are 0, 7, … 1995: 1995 / 7 = 285, plus row 0, gives 286.
    const Case cases[] = {{QString(), {}, total, 1},
                          {QStringLiteral("where mc like ?"), {QStringLiteral("x%")}, 286, 7}};
    for (const Case &c : cases) {
        RecordSet rs(&db(), QStringLiteral("mc"), c.where, c.params);
        ASSERT_TRUE(rs.refresh().ok());
        ASSERT_EQ(rs.recordCount(), c.count) << c.where.toStdString();
        // For the search, n = 1 gives table row 7, "x7"; for the whole table every row whose
        // number is not a multiple of 7 is "n".
        auto expected = [&](int n) {
            const int i = n * c.step;
            return (i % 7 == 0 ? QStringLiteral("x") : QStringLiteral("n")) + QString::number(i);
        };
        // Far apart, backwards and forwards: each position reads its own row.
        for (int n : {c.count - 1, 0, c.count / 2, 1, c.count - 2, c.count / 3})
            EXPECT_EQ(rs.value(n, 0).toString(), expected(n)) << c.where.toStdString() << " row " << n;
        rs.moveLast();
        EXPECT_EQ(rs.text(QStringLiteral("mc")), expected(c.count - 1));

        QStringList walked;
        ASSERT_TRUE(rs.forEachRow([&](const RecordSet::WalkedRow &row) {
                          walked.append(row.text(0));
                          return true;
                      }).ok());
        ASSERT_EQ(walked.size(), c.count);
        for (int n = 0; n < c.count; ++n)
            ASSERT_EQ(walked.at(n), expected(n)) << c.where.toStdString() << " walked row " << n;
        int visited = 0;
        // The callback returns true, true and then false, so the walk stops after the third row
        // and still reports success.
        ASSERT_TRUE(rs.forEachRow([&](const RecordSet::WalkedRow &) { return ++visited < 3; }).ok());
        EXPECT_EQ(visited, 3) << "the walk stops when told";
    }
}

TEST_F(RecordSetTest, ValuesAreThoseOfTheTableWhenTheyAreReadAfterChangesFromHereOrElsewhere)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    rs.moveTo(1);
    rs.setField(QStringLiteral("mc"), QStringLiteral("b2"));
    // value() reads the stored row, not the pending one, until update() writes it.
    EXPECT_EQ(rs.value(1, 0).toString(), QStringLiteral("b")) << "a pending change is not stored yet";
    ASSERT_TRUE(rs.update().ok());
    EXPECT_EQ(rs.value(1, 0).toString(), QStringLiteral("b2"));

    // Another connection deletes a row this selection found: it reads as NULL.
    auto other = Database::open(path(QStringLiteral("prdx.db")));
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(QStringLiteral("delete from mc where mc = 'a'")).ok());
    // Adding does not read the selection again, so the deleted row keeps its position 0 and the
    // count goes to 4; only the refresh drops it.
    ASSERT_TRUE(rs.addNew({QStringLiteral("d")}).ok());
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_TRUE(rs.value(0, 0).isNull());
    EXPECT_EQ(rs.value(3, 0).toString(), QStringLiteral("d"));
    ASSERT_TRUE(rs.refresh().ok());
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("b2"), QStringLiteral("c"), QStringLiteral("d")}));
}

// A move off either end comes back to the row at that end.
TEST_F(RecordSetTest, AMoveBackFromBofOrEofReachesTheRowAtThatEnd)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    rs.moveLast();
    rs.moveNext();
    ASSERT_TRUE(rs.eof());
    // At EOF there is no row: position and bookmark are both -1.
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_EQ(rs.bookmark(), -1);
    EXPECT_TRUE(rs.field(QStringLiteral("mc")).isNull()) << "no row, no value";
    rs.moveNext();
    EXPECT_TRUE(rs.eof()) << "a move past EOF stays there";
    // One step back from EOF gives the last row, "c".
    rs.movePrevious();
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("c"));
    rs.moveFirst();
    // Two steps back from the first row still give a single BOF, and one step forward gives "a".
    rs.movePrevious();
    rs.movePrevious();
    ASSERT_TRUE(rs.bof());
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("a"));
    EXPECT_EQ(rs.recordCount(), 3);
}

// NULL and "" stay apart whichever way a row is read: the current row, a row
// by position (through the cache) and a walk; as display text both are "".
TEST_F(RecordSetTest, NullStaysApartFromEmptyInEveryWayOfReading)
{
    // One statement adds NULL, "" and "x", in that order.
    ASSERT_TRUE(
        db().exec(QStringLiteral("insert into mc values (?), (?), (?)"), {QVariant(), QString(), QStringLiteral("x")})
            .ok());
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    // The first row is current: its field is NULL while its text is "".
    EXPECT_TRUE(rs.field(0).isNull());
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QString());
    rs.moveNext();
    EXPECT_FALSE(rs.field(0).isNull());
    EXPECT_EQ(rs.field(0).toString(), QString());
    // By position, row 0 is NULL and row 1 is the empty string.
    EXPECT_TRUE(rs.value(0, 0).isNull());
    EXPECT_FALSE(rs.value(1, 0).isNull());

    std::vector<bool> nulls;
    QStringList texts;
    ASSERT_TRUE(rs.forEachRow([&](const RecordSet::WalkedRow &row) {
                      nulls.push_back(row.value(0).isNull());
                      texts.append(row.text(0));
                      return true;
                  }).ok());
    EXPECT_EQ(nulls, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(texts, (QStringList{QString(), QString(), QStringLiteral("x")}));

    // Written back: a NULL set on a field is stored as NULL, "" as "".
    rs.moveLast();
    rs.setField(0, QVariant());
    ASSERT_TRUE(rs.update().ok());
    EXPECT_EQ(column(QStringLiteral("mc"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("<NULL>"), QString(), QStringLiteral("<NULL>")}));
}

// A pending change shows in the current row only; cancelled, it is gone and
// an update then writes nothing.
TEST_F(RecordSetTest, ACancelledChangeIsNeitherShownNorWritten)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    rs.setField(QStringLiteral("mc"), QStringLiteral("a2"));
    ASSERT_TRUE(rs.hasPendingChange());
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("a2"));
    // Cancelling brings back the stored "a" in the current row and leaves nothing pending.
    rs.cancelUpdate();
    EXPECT_FALSE(rs.hasPendingChange());
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("a"));
    // With nothing pending, update() succeeds and the table keeps "a", "b".
    ASSERT_TRUE(rs.update().ok());
    EXPECT_EQ(column(QStringLiteral("mc"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// Changes made through the record set inside a transaction that fails are
// rolled back; read again, the record set shows the table as it is, not the
// values it read or wrote meanwhile.
TEST_F(RecordSetTest, AfterARollbackARefreshShowsExactlyWhatTheTableHolds)
{
    fillNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    RecordSet rs(&db(), QStringLiteral("mc"));
    ASSERT_TRUE(rs.refresh().ok());
    rs.moveTo(1);
    // Taken before the transaction; it is the rowid of "b".
    const qint64 mark = rs.bookmark();
    const Status s = db().transaction([&]() -> Status {
        rs.setField(QStringLiteral("mc"), QStringLiteral("b2"));
        if (Status u = rs.update(); !u)
            return u;
        EXPECT_EQ(rs.value(1, 0).toString(), QStringLiteral("b2"));
        if (Status a = rs.addNew({QStringLiteral("d")}); !a)
            return a;
        rs.moveFirst();
        if (Status d = rs.deleteCurrent(); !d)
            return d;
        // Inside the transaction the record set shows its own writes: "a" deleted, "b2" changed,
        // "d" added.
        EXPECT_EQ(names(rs), (QStringList{QStringLiteral("b2"), QStringLiteral("c"), QStringLiteral("d")}));
        // The callback fails on purpose, so the transaction does not keep these writes.
        return Status::failure(QStringLiteral("磁盘已满"));
    });
    ASSERT_FALSE(s.ok());
    // The table holds what it held before the transaction.
    EXPECT_EQ(column(QStringLiteral("mc"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    ASSERT_TRUE(rs.refresh().ok());
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // "b" kept its rowid through the rollback, so the bookmark taken earlier finds it again.
    EXPECT_TRUE(rs.setBookmark(mark));
    EXPECT_EQ(rs.text(QStringLiteral("mc")), QStringLiteral("b"));
}

} // namespace
} // namespace prdx::test
