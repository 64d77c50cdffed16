#include "platform/Job.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetLoader.h"
#include "platform/RecordSetModel.h"
#include "platform/WritePriority.h"
#include "platform/ui/MessageBox.h"
#include "support/AppFixture.h"
#include "support/LoaderHold.h"
#include "support/WindowSystemInput.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <new>
#include <qpa/qwindowsysteminterface.h>
#include <sqlite3.h>
#include <thread>
#include <utility>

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
    static QStringList walked(RecordSet &rs)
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

TEST_F(RecordSetLoadingTest, AFaultInsideAnArrivalOfRowsLeavesTheGridAndTheSelectionSound)
{
    // A slot of the arrival's announcement fails (memory running out in a
    // view, say): one heard before the grid's model, or after it.
    for (const bool beforeTheGrid : {true, false}) {
        SCOPED_TRACE(beforeTheGrid ? "before the grid" : "after the grid");
        RecordSet rs(&db(), u"mc"_s);
        RecordSetModel model;
        QTableView grid;
        bool failed = false;
        const auto fail = [&failed](int, int) {
            if (!std::exchange(failed, true))
                throw std::bad_alloc();
        };
        if (beforeTheGrid)
            QObject::connect(&rs, &RecordSet::rowsAboutToBeAppended, &rs, fail);
        model.setRecordSet(&rs);
        grid.setModel(&model);
        if (!beforeTheGrid)
            QObject::connect(&rs, &RecordSet::rowsAboutToBeAppended, &rs, fail);
        messages.expect(u"内存不足，此操作未能完成。"_s);

        ASSERT_TRUE(rs.refresh().ok());
        // The bound only ends a test that went wrong: a loading that never ends.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rs.isLoading(); }, 20000)) << "the loading is stuck";
        EXPECT_TRUE(failed);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(rs.recordCount(), Total);
        EXPECT_EQ(model.rowCount(), Total);
        EXPECT_EQ(grid.verticalHeader()->count(), Total);
        EXPECT_EQ(grid.model()->index(Total - 1, 0).data().toString(), name(Total - 1));
        EXPECT_EQ(walked(rs), expected(1));

        // A refresh starts over, and its rows reach the grid.
        ASSERT_TRUE(rs.refresh().ok());
        EXPECT_EQ(rs.recordCount(), Total);
        EXPECT_EQ(grid.verticalHeader()->count(), Total);
        EXPECT_EQ(walked(rs), expected(1));
    }
}

// Memory runs out on the loader's thread: for the room of a chunk, for its
// hand-over, or for the room and then for the hand-over of that failure. The
// program goes on as after memory running out on the window's thread: the
// loading ends short with the rows that have arrived, the fault is told, the
// walk says the selection is not whole, and a refresh reads it whole.
TEST_F(RecordSetLoadingTest, MemoryRunningOutOnTheLoadersThreadEndsTheLoadingShortAndIsTold)
{
    const struct
    {
        const char *where;
        QList<int> failing; // which of the loader's allocations fail, from 1
    } cases[] = {
        {"the room for a chunk", {1}},
        {"the hand-over of a chunk", {2}},
        {"the room for a chunk, then the hand-over of that failure", {1, 2}},
    };
    const auto clearHooks = qScopeGuard([] { RecordSetLoader::setTestHooks({}); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        std::atomic<int> allocations = 0;
        RecordSetLoader::TestHooks hooks;
        hooks.allocating = [&] {
            if (c.failing.contains(++allocations))
                throw std::bad_alloc();
        };
        RecordSetLoader::setTestHooks(std::move(hooks));
        RecordSet rs(&db(), u"mc"_s);
        RecordSetModel model;
        model.setRecordSet(&rs);
        messages.expect(u"内存不足，此操作未能完成。"_s);

        ASSERT_TRUE(rs.refresh().ok());
        ASSERT_TRUE(rs.isLoading());
        const int first = rs.loadedCount();
        EXPECT_EQ(rs.recordCount(), first) << "the rows that had arrived";
        EXPECT_FALSE(rs.isLoading());
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(model.rowCount(), first);
        EXPECT_EQ(model.index(first - 1, 0).data().toString(), name(first - 1));
        const Status walk = rs.forEachRow([](const RecordSet::WalkedRow &) { return true; });
        EXPECT_EQ(walk.message(), u"内存不足，未能读出全部记录"_s);
        EXPECT_EQ(rs.lastReadFailure().message(), u"内存不足，未能读出全部记录"_s);

        RecordSetLoader::setTestHooks({});
        ASSERT_TRUE(rs.refresh().ok());
        EXPECT_EQ(walked(rs), expected(1));
        EXPECT_EQ(model.rowCount(), Total);
    }
}

// A slot lets a fault out while a handler waits for rows (memory running out
// in a timer's slot, say). The box that tells it opens during the wait, and
// the user answers it with Return or a click as the window system gives
// them; the handler then goes on. Input to the window that was waiting is
// still dropped, also after the box.
TEST_F(RecordSetLoadingTest, TheBoxTellingAFaultDuringAWaitForRowsIsAnsweredAndTheHandlerGoesOn)
{
    QtMessageService realBoxes;
    services().messages = &realBoxes;
    const auto scripted = qScopeGuard([this] { services().messages = &messages; });
    for (const auto answer : {MessageBoxUser::Answer::Return, MessageBoxUser::Answer::Click}) {
        SCOPED_TRACE(answer == MessageBoxUser::Answer::Return ? "Return" : "a click");
        ShownWindowWithAButton shown;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));

        RecordSet rs(&db(), u"mc"_s);
        LoaderHold hold;
        ASSERT_TRUE(rs.refresh().ok());
        ASSERT_TRUE(hold.waitUntilHeld());
        QTimer failing;
        failing.setSingleShot(true);
        QObject::connect(&failing, &QTimer::timeout, [] { throw std::bad_alloc(); });
        // Once the box is gone: a click on the waiting window, then the rest of the rows.
        MessageBoxUser user(answer, [&] {
            ClickThroughWindowSystem(shown.other);
            hold.release();
        });
        failing.start(0);

        EXPECT_EQ(rs.recordCount(), Total);
        processEvents();
        EXPECT_EQ(user.text, u"内存不足，此操作未能完成。"_s);
        EXPECT_TRUE(user.answered) << "the box took no input";
        EXPECT_EQ(shown.clicked, QStringList()) << "the waiting window took a click";
    }
}

// The program's own close of a window during a wait is no input: it closes
// the window, one shown before the wait began as well.
TEST_F(RecordSetLoadingTest, AWindowTheProgramClosesDuringAWaitForRowsCloses)
{
    QWidget plain;
    QDialog dialog;
    const struct
    {
        const char *how;
        QWidget *window;
        std::function<void()> close;
    } cases[] = {
        {"close()", &plain, [&] { plain.close(); }},
        {"a dialog's done()", &dialog, [&] { dialog.done(QDialog::Accepted); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        RecordSet rs(&db(), u"mc"_s);
        LoaderHold hold;
        ASSERT_TRUE(rs.refresh().ok());
        ASSERT_TRUE(hold.waitUntilHeld());
        bool closedAtOnce = false;
        QTimer::singleShot(0, c.window, [&] {
            c.close();
            closedAtOnce = !c.window->isVisible();
            hold.release();
        });
        EXPECT_EQ(rs.recordCount(), Total);
        EXPECT_TRUE(closedAtOnce);
        processEvents();
        EXPECT_FALSE(c.window->isVisible());
    }
}

// Counts the readings of rowids ("select rowid from …") that a connection
// starts while it lives; the rows' own readings select more than the rowid.
class RowidReadings
{
public:
    explicit RowidReadings(Database &connection)
        : m_handle(connection.handle())
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &RowidReadings::traced, this);
    }
    ~RowidReadings() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    RowidReadings(const RowidReadings &) = delete;
    RowidReadings &operator=(const RowidReadings &) = delete;
    int count() const { return m_count; }

private:
    static int traced(unsigned, void *context, void *statement, void *)
    {
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        if (sql && QByteArray(sql).startsWith("select rowid from "))
            ++static_cast<RowidReadings *>(context)->m_count;
        return 0;
    }
    sqlite3 *m_handle;
    int m_count = 0;
};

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

TEST_F(ReadersGiveWayTest, AWriteOfOursAsTheLoaderStartsIsWaitedForAndTheRestStillComesFromTheLoader)
{
    RecordSet rs(&window(), u"mc"_s, u"where mc like ?"_s, {u"x%"_s});
    LoaderHold start(LoaderHold::Where::Starting);
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(rs.isLoading());
    ASSERT_TRUE(start.waitUntilHeld());
    // From here on, a reading of rowids on the window's own connection is one
    // of the rest: the loader left it to this thread.
    RowidReadings here(window());
    {
        // A write of ours holding its lock as the loader opens its reading.
        const WriteInProgress writing;
        ASSERT_EQ(sqlite3_exec(db().handle(), "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(db().exec(u"insert into mc values (?)"_s, {u"x-during"_s}).ok());
        start.release();
        // The loader's time to meet the lock (a wait, never a measure).
        QTest::qWait(300);
        ASSERT_EQ(sqlite3_exec(db().handle(), "commit", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(walked(rs), marked()) << "the row the write added, once, last";
    EXPECT_EQ(rs.failedReadings(), 0);
    EXPECT_EQ(here.count(), 0) << "the rest was read on the window's connection";
}

TEST_F(ReadersGiveWayTest, InputGivenWhileAHandlerWaitsForRowsIsDroppedNeitherHandledInsideItNorAfter)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *counting = new QPushButton(u"count"_s);
    auto *other = new QPushButton(u"other"_s);
    auto *box = new QLineEdit;
    // Clicks leave the focus in the box, where the keys go.
    counting->setFocusPolicy(Qt::NoFocus);
    other->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(counting);
    layout->addWidget(other);
    layout->addWidget(box);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    QWindow *handle = window.windowHandle();
    ASSERT_TRUE(handle);

    RecordSet rs(&db(), u"mc"_s);
    LoaderHold hold;
    ASSERT_TRUE(rs.refresh().ok());
    ASSERT_TRUE(hold.waitUntilHeld());

    QStringList happened;
    bool inside = false;
    QList<int> counted;
    QObject::connect(counting, &QPushButton::clicked, [&] {
        inside = true;
        counted.append(rs.recordCount());
        inside = false;
        happened.append(u"counted"_s);
    });
    QObject::connect(other, &QPushButton::clicked,
                     [&] { happened.append(inside ? u"click inside"_s : u"click after"_s); });
    QObject::connect(box, &QLineEdit::textEdited, [&] { happened.append(inside ? u"key inside"_s : u"key after"_s); });

    // Queued by the window system as X input is, not sent or posted.
    const auto clickThroughWindowSystem = [&](QWidget *target) {
        const QPointF local = target->mapTo(&window, QPointF(target->rect().center()));
        const QPointF global = window.mapToGlobal(local);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    };
    // While the handler waits: the same button clicked again (a double
    // click), a click on another one, a key in the box and the close box,
    // as the window system delivers them, and a click and a key posted by
    // the program itself; then the rest of the rows come.
    QMetaObject::invokeMethod(
        &window,
        [&] {
            clickThroughWindowSystem(counting);
            clickThroughWindowSystem(other);
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    handle, t, Qt::Key_A, Qt::NoModifier, u"a"_s);
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(handle);

            const QPointF centre = QRectF(other->rect()).center();
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(other, new QMouseEvent(t, centre, other->mapToGlobal(centre),
                                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(box, new QKeyEvent(t, Qt::Key_B, Qt::NoModifier, u"b"_s));
            hold.release();
        },
        Qt::QueuedConnection);
    QTest::mouseClick(counting, Qt::LeftButton);
    processEvents();

    EXPECT_EQ(counted, QList<int>{Total}) << "the handler ran once";
    EXPECT_EQ(happened, QStringList{u"counted"_s}) << happened.join(u", "_s).toStdString();
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(window.isVisible()) << "the close box given meanwhile closed nothing";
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
