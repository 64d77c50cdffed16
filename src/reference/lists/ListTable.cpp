/*
 * Chooses a list's database file from its File value.
 */
#include "reference/lists/ListTable.h"

#include "platform/ProgramFolder.h"

namespace prdx {

QString ListTable::databasePath() const
{
    // Only Second selects the second database; Main and any other value select the main one.
    return file == Second ? secondDatabasePath() : mainDatabasePath();
}

} // namespace prdx
