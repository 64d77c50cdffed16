#include "platform/Database.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/SafeFile.h"
#include "common/SystemErrorText.h"
#include "platform/Job.h"
#include "platform/WritePriority.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace prdx {

namespace {

QString lastError(sqlite3 *db)
{
    return SqliteLastFailure(db);
}

// A text that SQLite cannot hold as it stands: a lone UTF-16 surrogate would
// be stored as "?".
bool storable(const QString &text)
{
    const auto *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(p[i + 1]))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

Status prepare(sqlite3 *db, const QString &sql, const QVariantList &params, Statement &st)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st.stmt, nullptr) != SQLITE_OK)
        return Status::failure(lastError(db));
    return Database::bind(st.stmt, params);
}

QVariant columnValue(sqlite3_stmt *stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        const int size = sqlite3_column_bytes(stmt, col);
        return QVariant(QString::fromUtf8(text, size));
    }
    }
}

// A statement that writes makes our background readers give way first (an
// ordinary write takes its lock and commits within its steps). BEGIN and
// COMMIT read as not writing: transaction() announces its write itself.
void announceWrite(sqlite3_stmt *stmt, std::optional<WriteInProgress> &writing)
{
    if (!sqlite3_stmt_readonly(stmt))
        writing.emplace();
}

// A journal beside the database that a connection which may not write
// finds to be played back: another program is writing, or one was killed.
QString leftJournalText(const QString &journalName)
{
    const QString journal =
        journalName.isEmpty() ? QStringLiteral("日志文件") : QStringLiteral("日志文件 %1").arg(journalName);
    return QStringLiteral("数据库文件旁有未完成的写入（%1），可能有其他程序正在写入，或上次程序异常退出；"
                          "请关闭其他程序后重新启动本程序再试")
        .arg(journal);
}

// A folder in which SQLite cannot make the journal of a write, for
// `reason`: the database file itself may well be writable.
QString unwritableFolderText(const QString &folder, const QString &reason)
{
    const QString where = folder.isEmpty() ? QStringLiteral("数据库文件所在的文件夹")
                                           : QStringLiteral("文件夹 %1 ").arg(QDir::toNativeSeparators(folder));
    return QStringLiteral("无法在%1中写入：%2（写入数据库时要在其中建立日志文件）").arg(where, reason);
}

// 0 when this user may write `path`, else why not (errno).
int writeRefusal(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// The folder, not the file, kept a write of the connection from happening:
// SQLite says so when this user may not make the journal there, and a file
// told read-only or not to be opened that this user may write lies in a
// folder in which no journal can be made (read-only for everyone, say).
// The text that names the folder, or empty.
QString unwritableFolderFailure(sqlite3 *db, int code)
{
    const int basic = code & 0xff;
    if ((basic != SQLITE_READONLY && basic != SQLITE_CANTOPEN) || code == SQLITE_READONLY_DBMOVED)
        return {};
    const char *name = sqlite3_db_filename(db, "main");
    if (!name || !*name)
        return {};
    const QString file = QFile::decodeName(name);
    const QString folder = QFileInfo(file).absolutePath();
    if (writeRefusal(file) == 0) {
        if (const int why = writeRefusal(folder); why != 0 && why != ENOENT)
            return unwritableFolderText(folder, SystemErrorText(why));
    }
    if (code == SQLITE_READONLY_DIRECTORY)
        return unwritableFolderText(folder, SystemErrorText(EACCES));
    return {};
}

// SQLite refuses a LIKE pattern longer than its limit; such a pattern is
// longer than any text it could match in practice.
bool patternTooComplex(sqlite3 *db)
{
    return sqlite3_errcode(db) == SQLITE_ERROR && qstrcmp(sqlite3_errmsg(db), "LIKE or GLOB pattern too complex") == 0;
}

} // namespace

QString QuotedIdentifier(const QString &name)
{
    QString q = name;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString SqliteLastFailure(sqlite3 *db)
{
    const int code = sqlite3_extended_errcode(db);
    // A journal that must be played back before the file can be read, by a
    // connection that may not write: named, since the user can act on it.
    if (code == SQLITE_READONLY_ROLLBACK) {
        const char *file = sqlite3_db_filename(db, "main");
        return leftJournalText(
            file && *file ? QFileInfo(QFile::decodeName(file)).fileName() + QStringLiteral("-journal") : QString());
    }
    if (const QString folder = unwritableFolderFailure(db, code); !folder.isEmpty())
        return folder;
    return SqliteFailureText(code, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_system_errno(db));
}

QString DatabaseWriteFailureText(const QString &path, const QString &reason)
{
    const QString file = QFileInfo(path).fileName();
    if (file.isEmpty() || reason.contains(file))
        return reason;
    // The words SqliteFailureText gives for the failures of the file itself.
    static const QStringList aboutFile = [] {
        QStringList texts;
        for (const int code :
             {SQLITE_READONLY_DBMOVED, SQLITE_READONLY_ROLLBACK, SQLITE_READONLY_DIRECTORY, SQLITE_READONLY,
              SQLITE_FULL, SQLITE_IOERR, SQLITE_CANTOPEN, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_PERM, SQLITE_NOLFS})
            texts.append(SqliteFailureText(code, {}));
        // An I/O or open failure told by the system's reason; running out of
        // memory is no fault of the file.
        for (int error = 1; error <= EHWPOISON; ++error) {
            if (error != ENOMEM)
                texts.append(SystemErrorText(error, FileAccess::Any));
        }
        return texts;
    }();
    const QString databaseFile = QStringLiteral("数据库文件");
    // A journal left beside the file is told with the journal's name.
    const bool leftJournal = reason.startsWith(leftJournalText({}).section(u'（', 0, 0));
    if (!leftJournal && !aboutFile.contains(reason))
        return reason;
    // Words that speak of the database file already name it there.
    if (const qsizetype at = reason.indexOf(databaseFile); at >= 0)
        return QString(reason).insert(at + databaseFile.size(), u' ' + file + u' ').trimmed();
    return QStringLiteral("无法写入数据库文件 %1：%2").arg(file, reason);
}

QString SqliteFailureText(int resultCode, const QString &detail, int systemError)
{
    // The file was replaced under this connection (renamed over or deleted,
    // by another program, or by a restore where no database was there to
    // write into): it is not read-only, and only a new connection reads the
    // new file.
    if (resultCode == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("数据库文件已被替换，请关闭窗口后重新打开");
    if (resultCode == SQLITE_READONLY_ROLLBACK)
        return leftJournalText({});
    if (resultCode == SQLITE_READONLY_DIRECTORY)
        return unwritableFolderText({}, SystemErrorText(EACCES));
    if (resultCode == SQLITE_IOERR_NOMEM)
        return SystemErrorText(ENOMEM);
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序使用，请稍后再试");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件是只读的，无法写入");
    case SQLITE_FULL:
        return SystemErrorText(ENOSPC);
    // SQLite keeps the system's reason of these two only.
    case SQLITE_IOERR:
        if (systemError != 0)
            return SystemErrorText(systemError, FileAccess::Any);
        return QStringLiteral("读写数据库文件时出错（磁盘或文件系统错误）");
    case SQLITE_CANTOPEN:
        if (systemError != 0)
            return SystemErrorText(systemError, FileAccess::Any);
        return QStringLiteral("无法打开数据库文件");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已损坏");
    case SQLITE_NOTADB:
        return QStringLiteral("不是有效的数据库文件");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("没有访问数据库文件的权限");
    case SQLITE_NOMEM:
        return SystemErrorText(ENOMEM);
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return QStringLiteral("操作已中止");
    case SQLITE_TOOBIG:
        return QStringLiteral("数据太大，数据库无法保存");
    case SQLITE_NOLFS:
        return QStringLiteral("文件系统不支持这么大的文件");
    case SQLITE_PROTOCOL:
        return QStringLiteral("数据库加锁出错，请稍后再试");
    case SQLITE_SCHEMA:
        return QStringLiteral("数据库的结构已被改变，请重试");
    case SQLITE_ERROR:
        if (detail == QLatin1String("LIKE or GLOB pattern too complex"))
            return QStringLiteral("要查找的文字太长");
        // A file that lacks what the program reads: the missing name tells which.
        if (detail.startsWith(QLatin1String("no such table: ")))
            return QStringLiteral("数据库中没有数据表 %1").arg(detail.mid(15));
        if (detail.startsWith(QLatin1String("no such column: ")))
            return QStringLiteral("数据库中没有字段 %1").arg(detail.mid(16));
        [[fallthrough]];
    case SQLITE_INTERNAL:
    case SQLITE_NOTFOUND:
    case SQLITE_EMPTY:
    case SQLITE_MISMATCH:
    case SQLITE_MISUSE:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
        return QStringLiteral("数据库操作出错（错误号 %1）").arg(resultCode);
    case SQLITE_CONSTRAINT:
        // A trigger's RAISE gives its own words (told with the basic code by
        // a caller that has only that); any other constraint SQLite's English.
        if (resultCode == SQLITE_CONSTRAINT || resultCode == SQLITE_CONSTRAINT_TRIGGER)
            return detail;
        return QStringLiteral("数据不符合数据库的约束（错误号 %1）").arg(resultCode);
    default:
        // No failure of SQLite's.
        return detail;
    }
}

Database::~Database()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::unique_ptr<Database>();
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("找不到数据库文件 %1").arg(path));
    if (!info.isFile())
        return fail(QStringLiteral("无法打开数据库文件 %1：不是文件").arg(path));

    std::unique_ptr<Database> db(new Database);
    db->m_path = path;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        const QString why = db->m_db ? lastError(db->m_db) : QString();
        return fail(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, why));
    }
    sqlite3_busy_timeout(db->m_db, LockWaitMilliseconds);
    // Reading the schema is what tells a database from any other file. An
    // empty file reads as a database without tables: no file of ours. A
    // file that is locked, unreadable or damaged is named as such: "not a
    // database" could push a user to restore an old backup over good data.
    std::vector<Row> rows;
    const Status schema =
        db->query(QStringLiteral("select count(*) from sqlite_master where type = 'table'"), {}, rows);
    if (!schema) {
        const int code = sqlite3_errcode(db->m_db);
        if (code == SQLITE_NOTADB)
            return fail(QStringLiteral("文件 %1 不是有效的数据库文件").arg(path));
        return fail(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, schema.message()));
    }
    if (rows.empty() || rows.front().front().toLongLong() == 0)
        return fail(QStringLiteral("文件 %1 不是有效的数据库文件").arg(path));
    if (const Status s = db->exec(QStringLiteral("pragma journal_mode=delete")); !s)
        return fail(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, s.message()));
    return db;
}

Status Database::createIfMissing(const QString &path, const QString &scriptResource)
{
    if (QFileInfo::exists(path))
        return {};
    QFile script(scriptResource);
    if (!script.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("找不到数据库脚本 %1").arg(scriptResource));
    const QByteArray sql = script.readAll();

    // The safe write names the file in its own failures; the script's are
    // named here, once, by the file being made (not its temporary name).
    const auto failed = [&](int rc, const QString &detail, int systemError) {
        return Status::failure(
            QStringLiteral("无法创建数据库文件 %1：%2").arg(path, SqliteFailureText(rc, detail, systemError)));
    };
    return WriteFileSafely(path, [&](const QString &temp) -> Status {
        sqlite3 *db = nullptr;
        const QByteArray file = QFile::encodeName(temp);
        if (const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr); rc != SQLITE_OK) {
            const Status why =
                failed(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(), db ? sqlite3_system_errno(db) : 0);
            sqlite3_close_v2(db);
            return why;
        }
        // Closed on every way out, a throw included: closing ends the
        // script's transaction unfinished, and the safe write keeps nothing.
        const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closing(db, sqlite3_close_v2);
        // One transaction for the whole script: one sync of the disk, not one
        // for each of its statements.
        char *message = nullptr;
        int rc = sqlite3_exec(db, "begin", nullptr, nullptr, &message);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
        if (rc == SQLITE_OK) {
            const QByteArray version = "pragma user_version = " + QByteArray::number(SchemaVersion);
            rc = sqlite3_exec(db, version.constData(), nullptr, nullptr, &message);
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "commit", nullptr, nullptr, &message);
        const Status why = rc == SQLITE_OK
                               ? Status()
                               : failed(sqlite3_extended_errcode(db), message ? QString::fromUtf8(message) : QString(),
                                        sqlite3_system_errno(db));
        sqlite3_free(message);
        return why;
    });
}

const std::vector<SchemaChange> &MainDatabaseChanges()
{
    // The reprint finds an order by its number without outer blanks.
    static const std::vector<SchemaChange> changes = {
        {2, "scrwb_bh", "CREATE INDEX scrwb_bh ON scrwb (trim(bh))"},
    };
    return changes;
}

Status Database::upgradeMain()
{
    QVariant version;
    if (Status s = scalar(QStringLiteral("pragma user_version"), {}, version); !s)
        return s;
    if (version.toInt() >= SchemaVersion)
        return {};
    return transaction([&]() -> Status {
        // Read again under the write lock: another start may have done it.
        if (Status s = scalar(QStringLiteral("pragma user_version"), {}, version); !s)
            return s;
        bool ours = false;
        if (Status s = hasTable(QStringLiteral("scrwb"), ours); !s)
            return s;
        if (version.toInt() >= SchemaVersion || !ours)
            return {};
        for (const SchemaChange &change : MainDatabaseChanges()) {
            if (change.version <= version.toInt())
                continue;
            if (Status s = exec(QString::fromLatin1(change.sql)); !s)
                return s;
        }
        return exec(QStringLiteral("pragma user_version = %1").arg(SchemaVersion));
    });
}

QVariant Database::storedValue(const QVariant &value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return DecimalText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::ULongLong:
        // Above 2^63 a signed reading would wrap to a negative number.
        return QString::number(value.toULongLong());
    case QMetaType::QDate:
        return StoredDate(value.toDate());
    case QMetaType::QDateTime:
        return StoredDate(value.toDateTime().date());
    case QMetaType::QString:
        // A null QString is still a text: it is stored as "", never as NULL.
        return value.toString();
    default:
        return value.toString();
    }
}

Status Database::exec(const QString &sql, const QVariantList &params)
{
    // Stepped to its end; what rows it gives are not kept.
    return each(sql, params, [](sqlite3_stmt *) { return true; });
}

namespace {

// How often, in SQLite's own steps, a running statement reports and looks
// for a cancel: a thousand steps are a little over a hundred rows deleted,
// far below what a user notices and far above what the looking costs.
constexpr int StepsBetweenLooks = 1000;

// What a statement's callbacks share with it. SQLite calls them in the
// middle of its statement, where nothing may be thrown: a throw of the
// progress is kept, the statement stopped, and the throw made again once it
// has ended.
struct WatchedStatement
{
    JobProgress &progress;
    qint64 total;
    qint64 changed = 0;
    std::exception_ptr fault;

    qint64 done() const { return total < 0 ? changed : std::min(changed, total); }
};

void countChanged(void *watched, int, const char *, const char *, sqlite3_int64)
{
    ++static_cast<WatchedStatement *>(watched)->changed;
}

int lookAtStatement(void *watched)
{
    auto &w = *static_cast<WatchedStatement *>(watched);
    try {
        w.progress.report(w.done(), w.total);
        return w.progress.cancelled() ? 1 : 0;
    } catch (...) {
        w.fault = std::current_exception();
        return 1;
    }
}

// The callbacks belong to the connection: on for the one statement, and off
// again on every way out.
class StatementWatching
{
public:
    StatementWatching(sqlite3 *db, WatchedStatement &watched)
        : m_db(db)
    {
        sqlite3_update_hook(m_db, &countChanged, &watched);
        sqlite3_progress_handler(m_db, StepsBetweenLooks, &lookAtStatement, &watched);
    }
    ~StatementWatching()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_update_hook(m_db, nullptr, nullptr);
    }
    StatementWatching(const StatementWatching &) = delete;
    StatementWatching &operator=(const StatementWatching &) = delete;

private:
    sqlite3 *m_db;
};

} // namespace

Status Database::execReporting(const QString &sql, JobProgress &progress, qint64 total)
{
    WatchedStatement watched{progress, total, 0, {}};
    Status result;
    {
        const StatementWatching watching(m_db, watched);
        result = exec(sql);
    }
    if (watched.fault)
        std::rethrow_exception(watched.fault);
    // A cancel while the statement ran stopped it; one just after it ran
    // still comes before the caller's commit.
    if (progress.cancelled())
        return JobCancelled();
    if (!result)
        return result;
    progress.report(watched.done(), total);
    return {};
}

Status Database::query(const QString &sql, const QVariantList &params, std::vector<Row> &rows, QStringList *columns)
{
    rows.clear();
    Statement st;
    if (Status s = prepare(m_db, sql, params, st); !s)
        return s;
    std::optional<WriteInProgress> writing;
    announceWrite(st.stmt, writing);
    const int count = sqlite3_column_count(st.stmt);
    if (columns) {
        columns->clear();
        for (int c = 0; c < count; ++c)
            columns->append(QString::fromUtf8(sqlite3_column_name(st.stmt, c)));
    }
    int rc;
    // A text equal to the one above it in its column shares that string: order
    // lines repeat most of their fields (spare texts, status, stamp, issuer),
    // so a large table costs far fewer allocations and far less memory.
    Row previous(static_cast<size_t>(count));
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        Row row;
        row.reserve(size_t(count));
        for (int c = 0; c < count; ++c) {
            QVariant &above = previous[size_t(c)];
            if (sqlite3_column_type(st.stmt, c) == SQLITE_TEXT && above.typeId() == QMetaType::QString) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, c));
                const QUtf8StringView bytes(text, sqlite3_column_bytes(st.stmt, c));
                if (QAnyStringView::equal(bytes, *static_cast<const QString *>(above.constData()))) {
                    row.push_back(above);
                    continue;
                }
            }
            row.push_back(columnValue(st.stmt, c));
            above = row.back();
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        if (patternTooComplex(m_db)) {
            rows.clear();
            return {};
        }
        return Status::failure(lastError(m_db));
    }
    return {};
}

Status Database::each(const QString &sql, const QVariantList &params, const std::function<bool(sqlite3_stmt *)> &row)
{
    Statement st;
    if (Status s = prepare(m_db, sql, params, st); !s)
        return s;
    std::optional<WriteInProgress> writing;
    announceWrite(st.stmt, writing);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        if (!row(st.stmt))
            return {};
    }
    return rc == SQLITE_DONE ? Status() : Status::failure(lastError(m_db));
}

Status Database::scalar(const QString &sql, const QVariantList &params, QVariant &value)
{
    value = QVariant();
    std::vector<Row> rows;
    if (Status s = query(sql, params, rows); !s)
        return s;
    if (!rows.empty() && !rows.front().empty())
        value = rows.front().front();
    return {};
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    QVariant value;
    (void)scalar(sql, params, value);
    return value;
}

qint64 Database::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

Status Database::tableColumns(const QString &table, QStringList &columns)
{
    columns.clear();
    std::vector<Row> rows;
    if (Status s = query(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table}, rows); !s)
        return s;
    for (const Row &r : rows)
        columns.append(r.at(0).toString());
    return {};
}

Status Database::hasTable(const QString &table, bool &found)
{
    QVariant count;
    Status s =
        scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"), {table}, count);
    found = s.ok() && count.toLongLong() > 0;
    return s;
}

QStringList Database::tableColumns(const QString &table)
{
    QStringList columns;
    (void)tableColumns(table, columns);
    return columns;
}

bool Database::hasTable(const QString &table)
{
    bool found = false;
    (void)hasTable(table, found);
    return found;
}

namespace {

// Rolls back whatever the connection has not committed when it goes: a
// failed step, a throw between BEGIN and COMMIT (which the program catches
// and survives) and a COMMIT that failed all leave nothing half written and
// the connection free for the next write. Plain SQLite calls: it runs while
// an exception is on its way and must not throw.
class RollbackUnlessCommitted
{
public:
    explicit RollbackUnlessCommitted(sqlite3 *db)
        : m_db(db)
    {
    }
    ~RollbackUnlessCommitted()
    {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
    }
    RollbackUnlessCommitted(const RollbackUnlessCommitted &) = delete;
    RollbackUnlessCommitted &operator=(const RollbackUnlessCommitted &) = delete;

private:
    sqlite3 *m_db;
};

} // namespace

Status Database::transaction(const std::function<Status()> &work)
{
    return transaction(work, nullptr);
}

Status Database::transaction(const std::function<Status()> &work, JobProgress *job)
{
    const WriteInProgress writing;
    if (Status s = exec(QStringLiteral("begin immediate")); !s)
        return s;
    const RollbackUnlessCommitted undo(m_db);
    Status result = work();
    if (result.ok() && job && !job->beginFinishing())
        result = JobCancelled();
    if (result.ok())
        result = exec(QStringLiteral("commit"));
    return result;
}

// The one binding of values: the connection's own statements and a record
// set's (its selection, its walks, its loading in the background) all bind here.
Status Database::bind(sqlite3_stmt *stmt, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant v = storedValue(params.at(i));
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (v.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        } else {
            const QString value = v.toString();
            if (!storable(value))
                return Status::failure(QStringLiteral("文字“%1”含有无法保存的字符，请删除后重新输入").arg(value));
            // The length is given, so a NUL inside the text stays part of it.
            const QByteArray text = value.toUtf8();
            rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return Status::failure(lastError(sqlite3_db_handle(stmt)));
    }
    return {};
}

QVariant Database::columnValue(sqlite3_stmt *stmt, int column)
{
    return prdx::columnValue(stmt, column);
}

} // namespace prdx
