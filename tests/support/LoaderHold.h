#pragma once

#include <condition_variable>
#include <mutex>

namespace prdx::test {

// Holds every record set's loader (RecordSetLoader) as a busy machine would.
// Inside its reading, its read lock held, as a slow scan of a large table
// does: until a write of ours asks the readers to give way, or the hold is
// released; each reading after a write is held again. Or as it starts,
// before it has opened anything: until the hold is released.
class LoaderHold
{
public:
    enum class Where
    {
        Reading,
        Starting
    };
    explicit LoaderHold(Where where = Where::Reading);
    ~LoaderHold();
    LoaderHold(const LoaderHold &) = delete;
    LoaderHold &operator=(const LoaderHold &) = delete;

    // Blocks until a loader is held; false when none came (a test fault: the
    // selection is read by the windows' thread alone, say).
    [[nodiscard]] bool waitUntilHeld();
    // Lets every loader go on, now and later.
    void release();

private:
    void hold(Where where);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    int m_holding = 0;
};

} // namespace prdx::test
