#include "support/LeftJournal.h"

#include <QFile>
#include <sqlite3.h>

namespace prdx::test {

bool LeaveHotJournal(const QString &database)
{
    const QString journal = database + QStringLiteral("-journal");
    sqlite3 *raw = nullptr;
    if (sqlite3_open(QFile::encodeName(database).constData(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        return false;
    }
    // A change larger than the page cache: SQLite writes it to the file
    // before the commit, and so first completes the journal's header.
    const bool begun = sqlite3_exec(raw,
                                    "pragma journal_mode=delete; pragma cache_size = 2; pragma cache_spill = 1; "
                                    "begin; "
                                    "create table leftover(x); "
                                    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
                                    "insert into leftover select hex(randomblob(3000)) from n;",
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
    QByteArray hot;
    if (QFile in(journal); begun && in.open(QIODevice::ReadOnly))
        hot = in.readAll();
    // SQLite tells a journal to play back by its first byte.
    if (hot.isEmpty() || hot.front() == '\0')
        hot.clear();
    sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // Written back once nobody holds the file: as a killed writer leaves it.
    QFile out(journal);
    return !hot.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(hot) == hot.size();
}

bool LeaveHalfWrittenChange(const QString &database, const char *sql)
{
    const QString journal = database + QStringLiteral("-journal");
    sqlite3 *raw = nullptr;
    if (sqlite3_open(QFile::encodeName(database).constData(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        return false;
    }
    // A cache of two pages spills the change into the file as it goes.
    bool made = sqlite3_exec(raw, "pragma journal_mode=delete; pragma cache_size = 2; pragma cache_spill = 1; begin;",
                             nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    QByteArray hot;
    QByteArray half;
    if (QFile in(journal); made && in.open(QIODevice::ReadOnly))
        hot = in.readAll();
    if (QFile in(database); made && in.open(QIODevice::ReadOnly))
        half = in.readAll();
    made = made && !hot.isEmpty() && hot.front() != '\0';
    sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    if (!made)
        return false;
    QFile out(journal);
    QFile file(database);
    return out.open(QIODevice::WriteOnly) && out.write(hot) == hot.size() && file.open(QIODevice::WriteOnly) &&
           file.write(half) == half.size();
}

} // namespace prdx::test
