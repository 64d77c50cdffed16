#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"
#include "support/AppFixture.h"

#include <QSignalSpy>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// A selection of many more rows than a screen shows: its first rows are there
// at once, the rest arrive while events are handled.
class RecordSetLoadingTest : public AppFixture
{
protected:
    static constexpr int Total = 3000;

    void SetUp() override
    {
        AppFixture::SetUp();
        // "n0" … "n2999"; every third one is marked "x".
        ASSERT_TRUE(
            db().exec(u"with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                      u"insert into mc select case when i % 3 = 0 then 'x' else 'n' end || i from n"_s.arg(Total - 1))
                .ok());
    }
    static QString name(int i) { return (i % 3 == 0 ? u"x"_s : u"n"_s) + QString::number(i); }
    // The rows of the whole selection, read by a walk.
    static QStringList walked(const RecordSet &rs)
    {
        QStringList out;
        EXPECT_TRUE(rs.forEachRow([&](const RecordSet::WalkedRow &row) {
                          out.append(row.text(0));
                          return true;
                      }).ok());
        return out;
    }
    static QStringList expected(int step)
    {
        QStringList out;
        for (int i = 0; i < Total; i += step)
            out.append(name(i));
        return out;
    }
};

TEST_F(RecordSetLoadingTest, TheFirstRowsAreThereAtOnceAndTheWholeSelectionArrivesInOrder)
{
    const struct
    {
        QString where;
        QVariantList params;
        int step;
    } cases[] = {{QString(), {}, 1}, {u"where mc like ?"_s, {u"x%"_s}, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        RecordSet rs(&db(), u"mc"_s, c.where, c.params);
        RecordSetModel model;
        model.setRecordSet(&rs);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        ASSERT_TRUE(rs.refresh().ok());
        ASSERT_TRUE(rs.isLoading());
        const int first = model.rowCount();
        EXPECT_GT(first, 30) << "a screen of rows";
        EXPECT_LT(first, Total / c.step);
        EXPECT_EQ(rs.absolutePosition(), 0);
        EXPECT_EQ(rs.text(u"mc"_s), name(0));
        EXPECT_EQ(model.index(first - 1, 0).data().toString(), name((first - 1) * c.step));

        // The count is that of the whole selection; the grid grew to it.
        EXPECT_EQ(rs.recordCount(), Total / c.step);
        EXPECT_FALSE(rs.isLoading());
        EXPECT_EQ(model.rowCount(), Total / c.step);
        EXPECT_FALSE(inserted.isEmpty());
        EXPECT_EQ(model.index(Total / c.step - 1, 0).data().toString(), name(Total - c.step));
        EXPECT_EQ(walked(rs), expected(c.step));
    }
}

TEST_F(RecordSetLoadingTest, WhatNeedsTheWholeSelectionWaitsForIt)
{
    RecordSet rs(&db(), u"mc"_s);
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(rs.isLoading());
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), Total - 1);
    EXPECT_EQ(rs.text(u"mc"_s), name(Total - 1));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    // A bookmark of a row beyond the first screen, in a selection still arriving.
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(rs.isLoading());
    EXPECT_TRUE(rs.setBookmark(2501));
    EXPECT_EQ(rs.absolutePosition(), 2500);
    EXPECT_EQ(rs.text(u"mc"_s), name(2500));

    ASSERT_TRUE(rs.refresh().ok());
    rs.moveTo(2800);
    EXPECT_EQ(rs.text(u"mc"_s), name(2800));

    // Stepping past the rows that have arrived goes on into the rest.
    ASSERT_TRUE(rs.refresh().ok());
    const int first = rs.loadedCount();
    rs.moveTo(first - 1);
    rs.moveNext();
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(u"mc"_s), name(first));
}

TEST_F(RecordSetLoadingTest, WritesWhileTheRowsArriveLeaveTheSelectionAsAfterAWholeReading)
{
    RecordSet rs(&db(), u"mc"_s);
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(rs.isLoading());
    rs.setField(0, u"changed"_s);
    ASSERT_TRUE(rs.update().ok());
    rs.moveNext();
    ASSERT_TRUE(rs.deleteCurrent().ok());
    EXPECT_EQ(rs.text(u"mc"_s), name(2));
    ASSERT_TRUE(rs.addNew({u"added"_s}).ok());
    EXPECT_FALSE(rs.isLoading());
    EXPECT_EQ(rs.absolutePosition(), Total - 1);

    QStringList want = expected(1);
    want[0] = u"changed"_s;
    want.removeAt(1);
    want.append(u"added"_s);
    EXPECT_EQ(walked(rs), want) << "the added row once, last";
    EXPECT_EQ(column(u"mc"_s, u"mc"_s), want);
    processEvents();
    EXPECT_EQ(rs.recordCount(), Total);
}

TEST_F(RecordSetLoadingTest, ARefreshOrASearchWhileTheRowsArriveStartsAfresh)
{
    RecordSet rs(&db(), u"mc"_s);
    RecordSetModel model;
    model.setRecordSet(&rs);
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(rs.setSource(u"where mc like ?"_s, {u"x%"_s}).ok());
    EXPECT_EQ(walked(rs), expected(3)) << "nothing of the earlier readings";
    processEvents();
    EXPECT_EQ(rs.recordCount(), Total / 3);
    EXPECT_EQ(model.rowCount(), Total / 3);
}

TEST_F(RecordSetLoadingTest, ARecordSetThatGoesWhileItsRowsArriveLeavesNothingBehind)
{
    for (int i = 0; i < 5; ++i) {
        auto rs = std::make_unique<RecordSet>(&db(), u"mc"_s);
        ASSERT_TRUE(rs->refresh().ok());
        if (i % 2)
            processEvents(); // some rows arrived, more are on their way
        rs.reset();
        processEvents();
    }
    // The worker's reading is over: the table can be written.
    ASSERT_TRUE(db().exec(u"delete from mc"_s).ok());
    EXPECT_TRUE(rows(u"mc"_s).empty());
}

TEST_F(RecordSetLoadingTest, ALoneSurrogateInASearchIsRefusedInWords)
{
    const QString lone = u"ab"_s + QChar(0xD800);
    RecordSet rs(&db(), u"mc"_s);
    const Status s = rs.setSource(u"where mc like ?"_s, {lone});
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), u"文字“%1”含有无法保存的字符，请删除后重新输入"_s.arg(lone));
    EXPECT_EQ(rs.recordCount(), 0);
}

} // namespace
} // namespace prdx::test
