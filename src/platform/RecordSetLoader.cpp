#include "platform/RecordSetLoader.h"

#include "platform/Database.h"
#include "platform/WritePriority.h"

#include <QScopeGuard>
#include <chrono>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace prdx {

namespace {

// How long the worker waits for a writer's lock before it gives up: longer
// than a window's own connection, as nobody waits on it but the rows to come.
constexpr int WorkerLockWaitMilliseconds = 5000;
constexpr int LockNapMilliseconds = 10;
constexpr int WorkerNiceness = 10;

struct TestHookSlot
{
    std::mutex mutex;
    std::shared_ptr<const RecordSetLoader::TestHooks> hooks;
    // Whether any are set: the progress handler looks without the lock.
    std::atomic<bool> set = false;
};

TestHookSlot &testHookSlot()
{
    static TestHookSlot slot;
    return slot;
}

std::shared_ptr<const RecordSetLoader::TestHooks> testHooks()
{
    TestHookSlot &slot = testHookSlot();
    if (!slot.set.load(std::memory_order_relaxed))
        return nullptr;
    const std::lock_guard lock(slot.mutex);
    return slot.hooks;
}

// Where a test makes the worker's allocation fail.
void allocating()
{
    if (const auto hooks = testHooks(); hooks && hooks->allocating)
        hooks->allocating();
}

} // namespace

RecordSetLoader::RecordSetLoader(Rest rest, Deliver deliver)
    : m_rest(std::move(rest))
    , m_deliver(std::move(deliver))
    , m_thread(&RecordSetLoader::run, this)
{
}

RecordSetLoader::~RecordSetLoader()
{
    m_stop = true;
    // It may be waiting for a write to end.
    BackgroundReading::wake();
    if (m_thread.joinable())
        m_thread.join();
}

void RecordSetLoader::setTestHooks(TestHooks hooks)
{
    TestHookSlot &slot = testHookSlot();
    const std::lock_guard lock(slot.mutex);
    const bool any = hooks.starting || hooks.reading || hooks.allocating;
    slot.hooks = any ? std::make_shared<const TestHooks>(std::move(hooks)) : nullptr;
    slot.set = any;
}

void RecordSetLoader::run()
{
    // Below the windows' own thread: on a busy machine the screen is drawn
    // first and the rest of the rows come after.
    (void)setpriority(PRIO_PROCESS, id_t(gettid()), WorkerNiceness);
    sqlite3 *db = nullptr;
    const auto close = qScopeGuard([&db] { sqlite3_close_v2(db); });
    bool ok = false;
    std::exception_ptr fault;
    // A fault let out of a thread ends the program: what the worker meets
    // (memory running out) ends its reading instead, and goes to the window's
    // thread. The chunk it was reading is gone by then, and its memory free.
    try {
        if (const auto hooks = testHooks(); hooks && hooks->starting)
            hooks->starting();
        ok = sqlite3_open_v2(m_rest.file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
             SQLITE_OK;
        if (ok) {
            sqlite3_busy_handler(db, &RecordSetLoader::onBusy, this);
            // A chunk may scan the whole table; a write of ours does not wait for that.
            sqlite3_progress_handler(db, 1000, &RecordSetLoader::onProgress, this);
            ok = readChunks(db);
        }
    } catch (...) {
        fault = std::current_exception();
    }
    if ((!ok || fault) && !m_stop)
        handOverFailure(fault);
}

void RecordSetLoader::handOverFailure(const std::exception_ptr &fault)
{
    // The hand-over allocates as well. With no memory even for that, it is
    // tried again after a nap until it goes or the loader is ended: the
    // window's thread waits for it.
    while (!m_stop) {
        try {
            allocating();
            m_deliver({}, true, true, fault);
            return;
        } catch (...) {
            std::this_thread::sleep_for(std::chrono::milliseconds(LockNapMilliseconds));
        }
    }
}

bool RecordSetLoader::readChunks(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    const auto finalize = qScopeGuard([&st] { sqlite3_finalize(st); });
    int cursor = 0;
    qint64 after = m_rest.after;
    for (;;) {
        // The room before the reading: no lock is held while it is found.
        allocating();
        std::vector<qint64> rowids;
        rowids.reserve(size_t(ChunkRows));
        if (!BackgroundReading::begin(m_stop))
            return true; // stopped
        int rc = SQLITE_OK;
        {
            // Ended on every way out, a throw included: a reader left counted
            // would hold off every write of ours.
            const auto ended = qScopeGuard([] { BackgroundReading::end(); });
            m_gaveWay = false;
            // Preparing reads the schema, under a read lock like a chunk: a
            // write of ours at that moment is waited for, never taken for a
            // failure.
            if (!st) {
                if (sqlite3_prepare_v2(db, m_rest.sql.constData(), int(m_rest.sql.size()), &st, nullptr) != SQLITE_OK) {
                    sqlite3_finalize(st);
                    st = nullptr;
                    if (m_gaveWay)
                        continue;
                    return false;
                }
                if (!Database::bind(st, m_rest.params))
                    return false;
                cursor = sqlite3_bind_parameter_count(st);
            }
            sqlite3_bind_int64(st, cursor, after);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                rowids.push_back(sqlite3_column_int64(st, 0));
            // Each chunk is its own reading: between two, writers get in.
            sqlite3_reset(st);
        }
        if (rc != SQLITE_DONE && !m_gaveWay)
            return false;
        // The rows read before giving way are the selection's: they go now,
        // and the reading goes on after the last of them once the write is
        // over.
        const bool last = rc == SQLITE_DONE && rowids.size() < size_t(ChunkRows);
        if (!rowids.empty())
            after = rowids.back();
        if (!rowids.empty() || last) {
            allocating();
            m_deliver(std::move(rowids), last, false, nullptr);
        }
        if (last)
            return true;
    }
}

int RecordSetLoader::onBusy(void *loader, int tries)
{
    // Waits for a writer's lock in short naps, so that a stop or a write of
    // ours is never kept waiting for the whole of it.
    auto *self = static_cast<RecordSetLoader *>(loader);
    if (self->m_stop)
        return 0;
    if (BackgroundReading::yield()) {
        self->m_gaveWay = true;
        return 0;
    }
    if (tries * LockNapMilliseconds >= WorkerLockWaitMilliseconds)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(LockNapMilliseconds));
    return 1;
}

int RecordSetLoader::onProgress(void *loader)
{
    auto *self = static_cast<RecordSetLoader *>(loader);
    if (const auto hooks = testHooks(); hooks && hooks->reading)
        hooks->reading();
    if (self->m_stop)
        return 1;
    if (BackgroundReading::yield()) {
        self->m_gaveWay = true;
        return 1;
    }
    return 0;
}

} // namespace prdx
