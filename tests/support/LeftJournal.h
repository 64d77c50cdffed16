#pragma once

#include <QString>

namespace prdx::test {

// Leaves beside `database` the journal a writer killed in the middle of a
// transaction leaves: one SQLite must play back before the file is read
// again. The database itself stays as it was. False when it cannot be made.
bool LeaveHotJournal(const QString &database);

// Leaves `database` as a writer killed in the middle of `sql` leaves it: the
// part of the change SQLite had already written into the file, and beside it
// the journal that takes it back. Read without that journal, the file holds
// half the change. False when it cannot be made.
bool LeaveHalfWrittenChange(const QString &database, const char *sql);

} // namespace prdx::test
