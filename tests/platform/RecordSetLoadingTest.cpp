#include "platform/Job.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"
#include "support/AppFixture.h"
#include "support/LoaderHold.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <sqlite3.h>
#include <thread>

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

// Another window's connection: its record set reads in the background
// while the test's connection writes.
class ReadersGiveWayTest : public RecordSetLoadingTest
{
protected:
    void SetUp() override
    {
        RecordSetLoadingTest::SetUp();
        m_window = Database::open(path(u"prdx.db"_s));
        ASSERT_TRUE(m_window);
    }
    void TearDown() override
    {
        if (m_other)
            sqlite3_close(m_other);
        m_window.reset();
        RecordSetLoadingTest::TearDown();
    }
    Database &window() { return *m_window; }
    // The rows marked "x", as a reading of the table now finds them.
    QStringList marked() { return column(u"mc"_s, u"mc"_s).filter(QRegularExpression(u"^x"_s)); }
    // Another program's connection, holding `lock` ("begin immediate", say).
    void lockFromElsewhere(const char *lock)
    {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path(u"prdx.db"_s)).constData(), &m_other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void releaseElsewhere()
    {
        sqlite3_close(m_other);
        m_other = nullptr;
    }

private:
    std::unique_ptr<Database> m_window;
    sqlite3 *m_other = nullptr;
};

TEST_F(ReadersGiveWayTest, EachWayOfWritingGoesBeforeAReadingThatHoldsItsLock)
{
    const QString file = path(u"prdx.db"_s);
    const struct
    {
        const char *way;
        std::function<Status(Database &)> write;
    } cases[] = {
        {"a statement", [](Database &d) { return d.exec(u"insert into mc values (?)"_s, {u"x-statement"_s}); }},
        {"a transaction",
         [](Database &d) {
             return d.transaction([&]() -> Status {
                 if (Status s = d.exec(u"insert into mc values (?), (?)"_s, {u"x-one"_s, u"n-two"_s}); !s)
                     return s;
                 return d.exec(u"delete from mc where mc = ?"_s, {u"x2997"_s}); // not arrived yet
             });
         }},
        {"another record set's change, deletion and addition",
         [](Database &d) {
             RecordSet other(&d, u"mc"_s, u"where mc in (?, ?)"_s, {u"x2994"_s, u"x2991"_s});
             if (Status s = other.refresh(); !s)
                 return s;
             other.setField(0, u"n-changed"_s);
             if (Status s = other.update(); !s)
                 return s;
             other.moveNext();
             if (Status s = other.deleteCurrent(); !s)
                 return s;
             return other.addNew({u"x-added"_s});
         }},
        {"a job's transaction on its own thread",
         [file](Database &) {
             Status s;
             std::thread job([&] {
                 std::unique_ptr<Database> own;
                 s = OpenJobDatabase(file, own, true);
                 if (s)
                     s = own->transaction([&] { return own->exec(u"insert into mc values (?)"_s, {u"x-job"_s}); });
             });
             job.join();
             return s;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        RecordSet rs(&window(), u"mc"_s, u"where mc like ?"_s, {u"x%"_s});
        LoaderHold hold;
        ASSERT_TRUE(rs.refresh().ok());
        ASSERT_TRUE(rs.isLoading());
        ASSERT_TRUE(hold.waitUntilHeld());

        const Status written = c.write(db());
        EXPECT_TRUE(written.ok()) << written.message().toStdString();

        hold.release();
        // Exactly what the selection finds after the write: an added row once.
        EXPECT_EQ(walked(rs), marked());
        EXPECT_EQ(rs.recordCount(), marked().size());
        EXPECT_EQ(rs.failedReadings(), 0);
    }
}

TEST_F(ReadersGiveWayTest, AWriteThatNeedsItsOwnSelectionWholeReadsTheRestItself)
{
    // The loader waits for the write, and the write for the rows: the rest is
    // read on the writing connection, with what the write has added.
    RecordSet rs(&db(), u"mc"_s, u"where mc like ?"_s, {u"x%"_s});
    auto going = std::make_unique<RecordSet>(&window(), u"mc"_s);
    LoaderHold hold;
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(going->refresh().ok());
    ASSERT_TRUE(rs.isLoading());
    ASSERT_TRUE(hold.waitUntilHeld());

    const Status written = db().transaction([&]() -> Status {
        if (Status s = db().exec(u"insert into mc values (?)"_s, {u"x-before"_s}); !s)
            return s;
        // A window that closes meanwhile: its loader is waiting for the write.
        going.reset();
        return rs.addNew({u"x-added"_s});
    });
    ASSERT_TRUE(written.ok()) << written.message().toStdString();
    EXPECT_FALSE(rs.isLoading());
    EXPECT_EQ(rs.text(u"mc"_s), u"x-added"_s);
    EXPECT_EQ(walked(rs), marked());
    EXPECT_EQ(marked().mid(marked().size() - 2), (QStringList{u"x-before"_s, u"x-added"_s}));
}

TEST_F(ReadersGiveWayTest, ALockOfAnotherProgramStillFailsTheWriteInWordsAndTheRowsArriveAfterwards)
{
    RecordSet rs(&window(), u"mc"_s, u"where mc like ?"_s, {u"x%"_s});
    LoaderHold hold;
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(hold.waitUntilHeld());
    // Another program is about to write: readers may still read, no one else may write.
    lockFromElsewhere("begin immediate");

    for (const char *way : {"statement", "transaction"}) {
        SCOPED_TRACE(way);
        const Status refused =
            QByteArray(way) == "statement"
                ? db().exec(u"insert into mc values (?)"_s, {u"x-refused"_s})
                : db().transaction([&] { return db().exec(u"insert into mc values (?)"_s, {u"x-refused"_s}); });
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(), u"数据库正被其他程序使用，请稍后再试"_s);
    }

    releaseElsewhere();
    hold.release();
    EXPECT_EQ(walked(rs), expected(3));
    EXPECT_EQ(rs.failedReadings(), 0);
    // Nothing of ours is left waiting: the next write goes through.
    ASSERT_TRUE(db().exec(u"insert into mc values (?)"_s, {u"x-later"_s}).ok());
}

TEST_F(ReadersGiveWayTest, AClickOrAKeyWhileAHandlerWaitsForRowsIsNotHandledInsideIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *counting = new QPushButton(u"count"_s);
    auto *other = new QPushButton(u"other"_s);
    auto *box = new QLineEdit;
    layout->addWidget(counting);
    layout->addWidget(other);
    layout->addWidget(box);
    window.show();

    RecordSet rs(&db(), u"mc"_s);
    LoaderHold hold;
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(hold.waitUntilHeld());

    QStringList happened;
    bool inside = false;
    int counted = -1;
    QObject::connect(counting, &QPushButton::clicked, [&] {
        inside = true;
        counted = rs.recordCount();
        inside = false;
        happened.append(u"counted"_s);
    });
    QObject::connect(other, &QPushButton::clicked,
                     [&] { happened.append(inside ? u"click inside"_s : u"click after"_s); });
    QObject::connect(box, &QLineEdit::textEdited, [&] { happened.append(inside ? u"key inside"_s : u"key after"_s); });

    // While the handler waits: a click and a key reach the window, then the
    // rest of the rows come.
    QMetaObject::invokeMethod(
        &window,
        [&] {
            const QPointF centre = QRectF(other->rect()).center();
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(other, new QMouseEvent(t, centre, other->mapToGlobal(centre),
                                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(box, new QKeyEvent(t, Qt::Key_A, Qt::NoModifier, u"a"_s));
            hold.release();
        },
        Qt::QueuedConnection);
    QTest::mouseClick(counting, Qt::LeftButton);
    processEvents();

    EXPECT_EQ(counted, Total);
    EXPECT_FALSE(happened.join(u' ').contains(u"inside"_s)) << happened.join(u", "_s).toStdString();
    EXPECT_EQ(happened.value(0), u"counted"_s);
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
