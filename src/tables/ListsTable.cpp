/*
 * Reads the one-column lists: a record set of the entries equal to a bound text, and the first
 * entry by least rowid through one scalar query. Table and column names come quoted from the
 * ListTable.
 */
#include "tables/ListsTable.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"

namespace prdx {

QString ListTable::databasePath() const
{
    return file == Second ? secondDatabasePath() : mainDatabasePath();
}

namespace ListsTable {

Status EntriesEqualTo(Database &db, const ListTable &list, const QString &text, std::unique_ptr<RecordSet> &same)
{
    same = std::make_unique<RecordSet>(&db, list.tableName(),
                                       QStringLiteral("where %1 = ?").arg(QuotedIdentifier(list.columnName())),
                                       QVariantList{text});
    return same->refresh();
}

Status FirstEntry(Database &db, const ListTable &list, QString &entry)
{
    QVariant value;
    const Status s = db.scalar(QStringLiteral("select %1 from %2 order by rowid limit 1")
                                   .arg(QuotedIdentifier(list.columnName()), QuotedIdentifier(list.tableName())),
                               {}, value);
    // On a failure the entry is set to empty rather than left as it was.
    entry = s ? value.toString() : QString();
    return s;
}

} // namespace ListsTable

} // namespace prdx
