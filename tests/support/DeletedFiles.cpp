/*
 * Puts a pass-through SQLite file system layer in front of the default one and, under one mutex,
 * records each file deletion while recording is on. The constructor builds the layer once, from
 * the default layer found on first use. It then clears earlier records, turns recording on and
 * registers the layer as the default. The destructor makes the system layer the default again and
 * stops recording. Open, access and full-path calls go straight to the system layer, so deletions
 * are the only calls recorded.
 */
#include "support/DeletedFiles.h"

#include <QFile>
#include <mutex>
#include <sqlite3.h>

namespace prdx::test {

namespace {

// Set by the first construction and never reset, so later instances reuse the same layer and the
// same copied system functions.
sqlite3_vfs *system = nullptr;
sqlite3_vfs watched;
std::mutex lock;
bool recording = false;
std::vector<DeletedFiles::Deletion> recorded;

int watchedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    return system->xOpen(system, name, file, flags, outFlags);
}

int watchedDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        // The deletion is recorded before it is passed on, so it is listed even if the system
        // layer then fails it.
        if (recording)
            recorded.push_back({QFile::decodeName(name), syncDir != 0});
    }
    return system->xDelete(system, name, syncDir);
}

int watchedAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return system->xAccess(system, name, flags, out);
}

int watchedFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return system->xFullPathname(system, name, size, out);
}

} // namespace

DeletedFiles::DeletedFiles()
{
    if (!system) {
        system = sqlite3_vfs_find(nullptr);
        // The rest (time, randomness, sleep, shared libraries) is the system's own.
        watched = *system;
        watched.zName = "prdx-test-deleted-files";
        watched.xOpen = &watchedOpen;
        watched.xDelete = &watchedDelete;
        watched.xAccess = &watchedAccess;
        watched.xFullPathname = &watchedFullPathname;
    }
    {
        const std::lock_guard<std::mutex> hold(lock);
        // Clearing here means each instance reports only the deletions made since it was
        // constructed.
        recorded.clear();
        recording = true;
    }
    sqlite3_vfs_register(&watched, 1);
}

DeletedFiles::~DeletedFiles()
{
    // Connections opened meanwhile may still be open: the layer stays valid,
    // it no longer records and is no longer the default.
    sqlite3_vfs_register(system, 1);
    const std::lock_guard<std::mutex> hold(lock);
    recording = false;
}

std::vector<DeletedFiles::Deletion> DeletedFiles::deletions() const
{
    const std::lock_guard<std::mutex> hold(lock);
    return recorded;
}

} // namespace prdx::test
