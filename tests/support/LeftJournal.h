#pragma once

#include <QString>

namespace prdx::test {

// Leaves beside `database` the journal a writer killed in the middle of a
// transaction leaves: one SQLite must play back before the file is read
// again. The database itself stays as it was. False when it cannot be made.
bool LeaveHotJournal(const QString &database);

} // namespace prdx::test
