#pragma once

#include "common/Status.h"

#include <QString>
#include <functional>

namespace prdx {

// Whole-database copies for backup and restore. Both read the source as
// SQLite reads it (a -wal beside it included), never its bytes on the disk,
// and copy it through SQLite's online backup into a temporary file beside
// the target, which is checked and set to a rollback journal. A backup's
// copy is then flushed and renamed over the target (WriteFileSafely); a
// restore's is written into the live database itself (below). On any
// failure the target keeps its old contents and no temporary file remains.

// True when both paths name one and the same file (same device and inode),
// whatever the texts of the paths; false when either does not exist.
bool isSameFile(const QString &a, const QString &b);

enum class CopyOutcome
{
    Copied,   // the target now holds the source's database
    SameFile, // restore: source and target are one file: it was left as it was
    Refused,  // the source is no sound database of this program, or a backup's
              // target is the source itself or its journal: nothing was copied
    Failed,   // the copy could not be made: nothing was changed
};

// Backup: copies the database `source` to `target`. A source in rollback
// journal mode gives a copy that is the source byte for byte. A target that
// is the source itself (by any link) or one of its -journal, -wal and -shm
// is refused.
[[nodiscard]] Status copyDatabase(const QString &source, const QString &target, CopyOutcome *outcome = nullptr);

// Restore: `candidate` becomes the contents of the database `live` only
// when it is a sound database of this program: every object of its schema
// (tables, indexes, their whole definitions) as the script `schemaScript`
// and the changes of later versions make it for the candidate's version,
// nothing else, no newer version, and SQLite's integrity check passed. A
// candidate of a lower schema version is brought up to date in the copy.
// `beforeReplace` then runs (to unload the windows), and the copy is written
// into the live file in place, through SQLite's online backup in one write
// transaction of the live file with its rollback journal: a hot journal
// beside it is played back first, another program holding its lock is waited
// for a second and then makes the restore fail with nothing changed, and a
// kill or a failure at any moment leaves its old contents or its new ones,
// whole. The file stays the same file (inode, owner, mode, links), and every
// connection open on it reads the restored database at its next read. The
// restored file holds the candidate's schema, rows and user_version; its
// header's change counter and schema cookie go on from the live file's, so
// that those connections see the change. Only where there is nothing to keep
// (no live file, or one SQLite cannot read as a database) is the checked
// copy renamed into its place.
[[nodiscard]] Status restoreDatabase(const QString &candidate, const QString &live, const QString &schemaScript,
                                     const std::function<void()> &beforeReplace = {}, CopyOutcome *outcome = nullptr);

// The points of a restore where a test stops it as a kill would.
enum class RestoreStep
{
    Copied,  // the candidate is copied and checked beside the live file, which is untouched
    Writing, // part of the copy is written into the live file's open transaction
    Written, // the live file holds the new contents for good
};
// Called at each of those points; for tests only.
void setRestoreStepHook(std::function<void(RestoreStep)> hook);

// The text of an SQL statement with its whitespace, comments, quoting of
// names and case of keywords and names made uniform; string literals are
// kept as written. Two definitions that SQLite reads alike compare equal.
QString NormalisedSql(const QString &sql);

} // namespace prdx
