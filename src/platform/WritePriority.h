#pragma once

#include <atomic>

namespace prdx {

// The files keep a rollback journal, where one reading holds off every
// writer: a background reader of ours scanning a large table could make a
// save fail as if another program held the file. So our own writes come
// first. A write announces itself (WriteInProgress) before it takes its lock;
// the background readers (BackgroundReading) end their statements as soon as
// they see it, and start the next one only when no write is in progress.

// One write of ours, from before its first writing step (or its BEGIN) until
// after its COMMIT or ROLLBACK. Counted and usable from any thread; a write
// inside another on the same thread (a statement inside a transaction) adds
// nothing. The outermost one waits, at most LockWaitMilliseconds, until every
// background reader has ended its statement; a lock held by another program
// is then waited for by the connection's own busy timeout, as before.
class WriteInProgress
{
public:
    WriteInProgress();
    ~WriteInProgress();
    WriteInProgress(const WriteInProgress &) = delete;
    WriteInProgress &operator=(const WriteInProgress &) = delete;

    // Whether the calling thread is inside a write of its own.
    static bool onThisThread();
};

// The side of a background reader (a record set's loader): each statement it
// prepares and each it steps lies between begin() and end(), and its progress
// and busy handlers end the statement when yield() says so.
namespace BackgroundReading {

// Waits until no write is in progress, then counts the caller as reading.
// False, without counting, once `stop` is set (wake() makes a waiting reader
// look at it).
[[nodiscard]] bool begin(const std::atomic<bool> &stop);
// The statement has ended: its lock is released.
void end();
// Whether a reader should end its statement now: a write is waiting or in
// progress. Cheap enough for a progress handler.
bool yield();
// Makes waiting readers look at their stop flags again.
void wake();

} // namespace BackgroundReading

} // namespace prdx
