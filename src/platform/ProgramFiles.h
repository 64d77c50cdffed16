#pragma once

#include <QString>

namespace prdx {

// Whether writing to a path would land on a file the running program lives
// on. A file that exists counts by its device and inode, so a symbolic or a
// hard link to it counts too; a file that may not exist yet (a journal that
// SQLite makes at the next write) counts by where a write would land, its
// links followed: its folder by device and inode, and its name. Another path
// or mount of the program's folder counts too.

// True when `path` is the database `database` itself or one of the files
// SQLite keeps beside it (-journal, -wal, -shm), existing or not.
bool isDatabaseOrCompanion(const QString &database, const QString &path);

// True when `path` is one of the program's own files in the program folder
// of services(): prdx.db and sjk.db with their companions, the lock file
// prdx.lock, the settings files scrwd4.ini, scrwd5.ini and prdx.ini, the
// customer sheet khb.xls and the help file prdx.html. A user-chosen target
// that is one of them must be refused.
bool isProgramFile(const QString &path);

// Why a user-chosen target may not be written, in Chinese words that name
// it once, when it is one of the program's own files (isProgramFile); empty
// when it is none. A file that is there is told as the program's own file, a
// name not there yet as one kept for the program's own file, never as a file
// in use; a link is told as one.
QString programFileRefusal(const QString &path);

} // namespace prdx
