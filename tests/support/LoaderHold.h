#pragma once

#include <condition_variable>
#include <mutex>

namespace prdx::test {

// Holds every record set's background reading inside its chunk, its read lock
// held, as a slow scan of a large table on a busy machine does: until a write
// of ours asks the readers to give way, or the hold is released. Each reading
// after a write is held again.
class LoaderHold
{
public:
    LoaderHold();
    ~LoaderHold();
    LoaderHold(const LoaderHold &) = delete;
    LoaderHold &operator=(const LoaderHold &) = delete;

    // Blocks until a reader is held; false when none came (a test fault: the
    // selection is read by the windows' thread alone, say).
    [[nodiscard]] bool waitUntilHeld();
    // Lets every reading go on, now and later.
    void release();

private:
    void hold();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    int m_holding = 0;
};

} // namespace prdx::test
