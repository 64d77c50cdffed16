#include "platform/WritePriority.h"

#include "platform/Database.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace prdx {

namespace {

struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    int writes = 0;  // writes in progress, one per thread that writes
    int reading = 0; // background readers inside a statement
    // Mirrors writes > 0 for the readers' handlers, which take no lock.
    std::atomic<bool> writing = false;
};

Gate &gate()
{
    static Gate g;
    return g;
}

thread_local int writeDepth = 0;

} // namespace

WriteInProgress::WriteInProgress()
{
    if (writeDepth++ > 0)
        return;
    Gate &g = gate();
    std::unique_lock lock(g.mutex);
    ++g.writes;
    g.writing = true;
    // A reader sees the flag at its next progress step and lets go; one
    // that does not (a stuck disk) is waited for no longer than a lock is.
    g.changed.wait_for(lock, std::chrono::milliseconds(LockWaitMilliseconds), [&g] { return g.reading == 0; });
}

WriteInProgress::~WriteInProgress()
{
    if (--writeDepth > 0)
        return;
    Gate &g = gate();
    const std::lock_guard lock(g.mutex);
    if (--g.writes == 0)
        g.writing = false;
    g.changed.notify_all();
}

bool WriteInProgress::onThisThread()
{
    return writeDepth > 0;
}

namespace BackgroundReading {

bool begin(const std::atomic<bool> &stop)
{
    Gate &g = gate();
    std::unique_lock lock(g.mutex);
    g.changed.wait(lock, [&] { return stop.load() || g.writes == 0; });
    if (stop)
        return false;
    ++g.reading;
    return true;
}

void end()
{
    Gate &g = gate();
    const std::lock_guard lock(g.mutex);
    --g.reading;
    g.changed.notify_all();
}

bool yield()
{
    return gate().writing.load(std::memory_order_relaxed);
}

void wake()
{
    Gate &g = gate();
    // Under the lock: a reader between its look at `stop` and its sleep
    // cannot miss this.
    const std::lock_guard lock(g.mutex);
    g.changed.notify_all();
}

} // namespace BackgroundReading

} // namespace prdx
