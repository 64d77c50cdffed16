#pragma once

#include "platform/Status.h"

#include <QString>

namespace prdx {

// Whole-database copies for backup and restore, and the check that a file
// may take the place of the main database.

// True when both paths name one and the same file (same device and inode),
// whatever the texts of the paths; false when either does not exist.
bool isSameFile(const QString &a, const QString &b);

enum class CopyOutcome
{
    Copied,   // the target now holds the source's database
    SameFile, // source and target are one file: it was left as it was
};

// Copies the database file `source` byte for byte to `target`, holding a
// read lock on the source meanwhile so that no writer changes it, into a
// temporary file beside the target, which then replaces the target in one
// rename. A target that is a symbolic link is written through: the linked
// file is replaced and the link stays. On any failure the target is left
// exactly as it was and no temporary file remains.
[[nodiscard]] Status copyDatabase(const QString &source, const QString &target, CopyOutcome *outcome = nullptr);

// Checks that `candidate` is an SQLite database that holds every table made
// by the script `schemaScript` (a resource or file of CREATE TABLE
// statements), each with the same columns in the same order with the same
// types, keys and defaults, and with rowids; that it holds no trigger or
// view, comes from no newer version of the program, and passes SQLite's
// integrity check. The file is only read.
[[nodiscard]] Status checkDatabaseMatches(const QString &candidate, const QString &schemaScript);

} // namespace prdx
