#pragma once

#include "common/Status.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace prdx {

// SQLite's result code as a Chinese text for the user: the common failures
// (locked, read-only, full disk, I/O error, damaged file, not a database, a
// journal left to play back) in words of their own, the same words the
// program uses for any file (SystemErrorText); an I/O or open failure by
// `systemError` (sqlite3_system_errno) where it is known; a fault of the
// program's own SQL by its number. Never SQLite's English text, and never
// the database's path: the caller names it. `detail` is kept only when
// `resultCode` is no failure of SQLite's or a trigger's RAISE, whose text is
// the words the trigger gave.
QString SqliteFailureText(int resultCode, const QString &detail, int systemError = 0);
// The connection's last failure, told as SqliteFailureText tells it; a
// journal left to play back is named, and so is the folder when a write
// failed for it, not for the file (no journal can be made there).
QString SqliteLastFailure(sqlite3 *db);
// A write into the database file at `path` that failed for `reason` (a text
// SqliteFailureText gave), as a window tells it: a reason about the file
// (full disk, read-only, I/O error, damaged) names the file once
// ("无法写入数据库文件 prdx.db：磁盘已满", "数据库文件 prdx.db 已损坏"); any
// other reason (the database in use, a text that cannot be stored) is kept
// as it is. Only the words tell them apart: a trigger that gives the words
// of a full disk is told as one.
QString DatabaseWriteFailureText(const QString &path, const QString &reason);

// How long a connection waits for another one's lock before it reports the
// database as in use: short, so a window never freezes.
constexpr int LockWaitMilliseconds = 1000;

// The version of the tables' layout, kept in a database's user_version: a
// file of a lower schema version (an old backup, say) is told apart and brought
// up to date.
constexpr int SchemaVersion = 2;

// One change of the main database's layout since its first version: the
// statement that makes it and the object it makes. A new file gets every
// change from db/prdx.sql; an existing file gets those above its version.
struct SchemaChange
{
    int version;        // the user_version that comes with the change
    const char *object; // the name of the object the statement makes
    const char *sql;
};
// In order of version.
const std::vector<SchemaChange> &MainDatabaseChanges();

class JobProgress;

using Row = std::vector<QVariant>;

// A table or column name as SQL text, in double quotes. Names come from our
// own code, never from the user; they are quoted all the same.
QString QuotedIdentifier(const QString &name);

// One connection to an SQLite database file. Every window opens its own.
// Values: a null QVariant is SQL NULL and stays distinct from "". Numbers are
// written as their decimal text, dates as yyyy-MM-dd.
class Database
{
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing database file; never creates one. Fails when the file
    // is missing, cannot be opened or is not an SQLite database with tables.
    static std::unique_ptr<Database> open(const QString &path, QString *error = nullptr);

    // Creates the file from a script when it is missing, written as every
    // file is (WriteFileSafely: a failure leaves nothing half made). An
    // existing file is left exactly as it is.
    static Status createIfMissing(const QString &path, const QString &scriptResource);

    const QString &path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    Status exec(const QString &sql, const QVariantList &params = {});
    Status query(const QString &sql, const QVariantList &params, std::vector<Row> &rows,
                 QStringList *columns = nullptr);
    // Steps the statement row by row without keeping the rows (a walk over a
    // large table): `row` reads the current row's columns from the statement
    // and returns false to stop.
    Status each(const QString &sql, const QVariantList &params, const std::function<bool(sqlite3_stmt *)> &row);
    // Runs one statement that changes rows, as exec does, for a job: as it
    // runs, `progress` hears how many rows of `total` (< 0: not known) it has
    // changed, and a cancel stops it half way (JobCancelled(); a transaction
    // around it then rolls back what it did). What `progress` throws is
    // thrown here, once SQLite has stopped the statement.
    Status execReporting(const QString &sql, JobProgress &progress, qint64 total);
    // The first column of the first row, or a null QVariant when there is no
    // row. A failure (a locked or damaged file, say) is returned as such and
    // never reads as "no value".
    Status scalar(const QString &sql, const QVariantList &params, QVariant &value);
    // The table's column names in order; none when the table does not exist.
    Status tableColumns(const QString &table, QStringList &columns);
    Status hasTable(const QString &table, bool &found);

    // Shorthands for tests and checks where a failure needs no telling apart:
    // a failure reads as a null value, no columns, no table. Program code uses
    // the forms above.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    QStringList tableColumns(const QString &table);
    bool hasTable(const QString &table);

    qint64 lastInsertRowid() const;
    int changes() const;

    // Runs work inside one transaction: all of it is stored, or none.
    Status transaction(const std::function<Status()> &work);
    // The same for a job (`job` may be null): once the work is through, the
    // job begins finishing before the commit, which nothing can stop. A
    // cancel asked for before that rolls everything back (JobCancelled());
    // one asked for after it is refused.
    Status transaction(const std::function<Status()> &work, JobProgress *job);

    // Brings a main database of a lower schema version up to date in one
    // transaction: the changes above its user_version, then user_version
    // raised. A file that is up to date, newer, or no main database of this
    // program (no table scrwb) is not written.
    [[nodiscard]] Status upgradeMain();

    // The value as it is bound: numbers as decimal text, dates as yyyy-MM-dd.
    static QVariant storedValue(const QVariant &value);
    // Binds `params` to the statement's marks in order, as storedValue gives them. A text that
    // cannot be stored as it stands is refused with its reason; any other failure is told as
    // the connection's error. Every statement that takes values binds them here.
    static Status bind(sqlite3_stmt *stmt, const QVariantList &params);
    // Column `column` of the statement's current row; NULL as a null QVariant.
    static QVariant columnValue(sqlite3_stmt *stmt, int column);

private:
    Database() = default;
    sqlite3 *m_db = nullptr;
    QString m_path;
};

} // namespace prdx
