#pragma once

#include <QByteArray>
#include <QVariantList>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace prdx {

// The worker thread that reads the rest of a large selection's rowids, after
// the first rows that its record set read itself. It reads on a read-only
// connection of its own, below the windows' thread in priority, a chunk of
// ChunkRows rowids at a time, each chunk its own reading. It gives way to
// every write of ours (WritePriority.h): it ends its reading, hands over what
// it has read, waits for the write to end and reads on after the last row it
// handed over. Its statement is prepared inside a reading too, so a write of
// ours at its start is waited for like any other.
// Nothing it meets ends the program: a fault on its thread (memory running
// out) stops the reading and is handed over like a failed reading.
// Ending it (the destructor) interrupts its reading at once and joins it.
class RecordSetLoader
{
public:
    static constexpr int ChunkRows = 65536;

    // What is left to read.
    struct Rest
    {
        QByteArray file; // the database file, encoded for the file system
        // "select rowid … rowid > ? order by rowid limit ChunkRows": the
        // condition's values first, the last rowid read bound last.
        QByteArray sql;
        QVariantList params;
        qint64 after = 0;
    };
    // Called on the worker's thread with each chunk, in order. `last` ends
    // the reading; `failed` (with `last`) says it could not go on, and the
    // rest after the rows handed over is unread. With `fault` the worker met
    // a fault of its own (memory running out for a chunk or a hand-over),
    // for the window's thread to meet as its own; without, the reading
    // failed (the file could not be read).
    using Deliver = std::function<void(std::vector<qint64> rowids, bool last, bool failed, std::exception_ptr fault)>;

    RecordSetLoader(Rest rest, Deliver deliver);
    ~RecordSetLoader();
    RecordSetLoader(const RecordSetLoader &) = delete;
    RecordSetLoader &operator=(const RecordSetLoader &) = delete;

    // For tests, run on every loader's thread, each may be empty: `starting`
    // before it opens its connection, `reading` from its progress handler
    // while it holds its read lock. They stand for a slow start or a slow
    // reading on a busy machine. `allocating` runs before each allocation of
    // the worker's own (the room for a chunk, each hand-over) and may throw
    // std::bad_alloc there, as memory running out would.
    struct TestHooks
    {
        std::function<void()> starting;
        std::function<void()> reading;
        std::function<void()> allocating;
    };
    static void setTestHooks(TestHooks hooks);

private:
    void run();
    // Reads on until the rest is read, the loader is stopped or it fails;
    // false on a failure. Memory running out is thrown.
    bool readChunks(sqlite3 *db);
    // Hands over that the reading stopped short, with the fault that stopped
    // it if any.
    void handOverFailure(const std::exception_ptr &fault);
    static int onBusy(void *loader, int tries);
    static int onProgress(void *loader);

    Rest m_rest;
    Deliver m_deliver;
    std::atomic<bool> m_stop = false;
    // Whether the handlers ended the current step to let a write of ours go first.
    bool m_gaveWay = false;
    std::thread m_thread; // last: it starts once the rest is in place
};

} // namespace prdx
