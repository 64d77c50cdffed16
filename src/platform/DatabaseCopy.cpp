#include "platform/DatabaseCopy.h"

#include "common/SafeFile.h"
#include "common/SystemErrorText.h"
#include "platform/Database.h"
#include "platform/ProgramFiles.h"
#include "platform/WritePriority.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace prdx {

namespace {

// One raw connection, closed on every way out. The copy and the check work
// below Database on purpose: they open files read-only, and must not change
// the journal mode of a file that is only looked at.
struct Connection
{
    sqlite3 *db = nullptr;
    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection() { close(); }

    bool open(const QString &path, int flags)
    {
        const QByteArray file = QFile::encodeName(path);
        if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(db, LockWaitMilliseconds);
        // Nothing a looked-at file defines runs on its own.
        sqlite3_exec(db, "pragma trusted_schema = off", nullptr, nullptr, nullptr);
        return true;
    }
    void close()
    {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    int code() const { return db ? sqlite3_errcode(db) : SQLITE_NOMEM; }
    QString error() const { return db ? SqliteLastFailure(db) : QStringLiteral("内存不足"); }
};

// Every row of a statement as texts (NULL as a null QString); false when it fails.
bool readRows(sqlite3 *db, const char *sql, const QString &param, std::vector<QStringList> &out)
{
    out.clear();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    if (!param.isNull()) {
        const QByteArray text = param.toUtf8();
        if (sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return false;
        }
    }
    int rc;
    const int columns = sqlite3_column_count(stmt);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            row.append(text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)) : QString());
        }
        out.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool firstColumn(sqlite3 *db, const char *sql, const QString &param, QStringList &out)
{
    out.clear();
    std::vector<QStringList> rows;
    if (!readRows(db, sql, param, rows))
        return false;
    for (const QStringList &row : rows)
        out.append(row.value(0));
    return true;
}

constexpr const char *TablesSql = "select name from sqlite_master where type = 'table' order by rowid";
constexpr const char *ColumnsSql = "select name from pragma_table_info(?) order by cid";
// Each column's whole definition: name, type, not null, default, key.
constexpr const char *DefinitionsSql =
    "select name || '|' || type || '|' || \"notnull\" || '|' || ifnull(dflt_value, '-') || '|' || pk "
    "from pragma_table_info(?) order by cid";
constexpr const char *ObjectsSql = "select type, name, tbl_name, sql from sqlite_master order by rowid";

// One object of a schema: its kind, name and definition as NormalisedSql gives it.
struct SchemaObject
{
    QString type;
    QString name;
    QString sql;
};

struct TableShape
{
    QString name;
    QStringList columns;
    QStringList definitions;
};

// What the program's script makes: its tables' columns and every object.
struct OwnSchema
{
    std::vector<TableShape> tables;
    std::vector<SchemaObject> objects;

    // The objects a file of `version` holds: the later changes' objects left out.
    std::vector<SchemaObject> objectsOf(int version) const
    {
        std::vector<SchemaObject> out;
        for (const SchemaObject &o : objects) {
            bool later = false;
            for (const SchemaChange &change : MainDatabaseChanges())
                later = later || (change.version > version && o.name == QString::fromLatin1(change.object));
            if (!later)
                out.push_back(o);
        }
        return out;
    }
};

QString lowerAscii(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x80)
            c = c.toLower();
    return text;
}

bool readObjects(sqlite3 *db, std::vector<SchemaObject> &objects)
{
    objects.clear();
    std::vector<QStringList> rows;
    if (!readRows(db, ObjectsSql, QString(), rows))
        return false;
    for (const QStringList &r : rows)
        objects.push_back({r.at(0), lowerAscii(r.at(1)), r.at(3).isNull() ? QString() : NormalisedSql(r.at(3))});
    return true;
}

Status readOwnSchema(const QString &script, OwnSchema &schema)
{
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("找不到数据库脚本 %1").arg(script));
    const QByteArray sql = file.readAll();
    Connection mem;
    if (!mem.open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        return Status::failure(mem.error());
    if (sqlite3_exec(mem.db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return Status::failure(QStringLiteral("数据库脚本 %1 有误：%2").arg(script, mem.error()));
    QStringList tables;
    if (!firstColumn(mem.db, TablesSql, QString(), tables) || !readObjects(mem.db, schema.objects))
        return Status::failure(mem.error());
    for (const QString &table : tables) {
        TableShape shape{table, {}, {}};
        if (!firstColumn(mem.db, ColumnsSql, table, shape.columns) ||
            !firstColumn(mem.db, DefinitionsSql, table, shape.definitions))
            return Status::failure(mem.error());
        schema.tables.push_back(shape);
    }
    return {};
}

// Checks the open copy of `shown` against the program's own schema; the
// failure's message says why the file is refused.
Status checkSchema(sqlite3 *db, const QString &shown, const OwnSchema &own, int &version)
{
    const QString notDatabase = QStringLiteral("文件 %1 不是数据库文件").arg(shown);
    const auto notOurs = [&](const QString &why) {
        return Status::failure(QStringLiteral("文件 %1 不是本系统的数据库：%2").arg(shown, why));
    };
    QStringList tables;
    if (!firstColumn(db, TablesSql, QString(), tables))
        return Status::failure(notDatabase);
    for (const TableShape &shape : own.tables) {
        if (!tables.contains(shape.name))
            return notOurs(QStringLiteral("缺少数据表 %1").arg(shape.name));
        QStringList found;
        if (!firstColumn(db, ColumnsSql, shape.name, found))
            return Status::failure(notDatabase);
        if (found != shape.columns)
            return notOurs(QStringLiteral("数据表 %1 的字段不符").arg(shape.name));
        // Same names with other types or keys would store "0012" as 12.
        if (!firstColumn(db, DefinitionsSql, shape.name, found) || found != shape.definitions)
            return notOurs(QStringLiteral("数据表 %1 的字段定义不符").arg(shape.name));
        // A table without rowids breaks every window that keeps its place by rowid.
        const QByteArray probe = "select rowid from " + QuotedIdentifier(shape.name).toUtf8() + " limit 0";
        if (!firstColumn(db, probe.constData(), QString(), found))
            return notOurs(QStringLiteral("数据表 %1 的定义不符").arg(shape.name));
    }
    QStringList versionText;
    if (!firstColumn(db, "pragma user_version", QString(), versionText) || versionText.size() != 1)
        return Status::failure(notDatabase);
    // Files made before the version was kept are of the first version.
    version = qMax(1, versionText.front().toInt());
    if (version > SchemaVersion)
        return Status::failure(QStringLiteral("文件 %1 来自较新版本的本系统，无法恢复").arg(shown));
    QStringList check;
    if (!firstColumn(db, "pragma integrity_check", QString(), check) || check != QStringList{QStringLiteral("ok")})
        return Status::failure(QStringLiteral("文件 %1 已损坏，未通过数据库完整性检查").arg(shown));

    std::vector<SchemaObject> found;
    if (!readObjects(db, found))
        return Status::failure(notDatabase);
    // Code that runs on its own when the program writes (triggers) or names
    // that stand for other tables (views) belong to no database of ours.
    QStringList foreign;
    for (const SchemaObject &o : found)
        if (o.type == u"trigger" || o.type == u"view")
            foreign.append(o.type + u' ' + o.name);
    if (!foreign.isEmpty())
        return notOurs(QStringLiteral("含有本系统没有的触发器或视图（%1）").arg(foreign.join(u'，')));
    // A constraint, collation or key of its own in a definition would make
    // the program's saves fail or sort otherwise; any other table or index
    // is none of ours.
    const std::vector<SchemaObject> expected = own.objectsOf(version);
    for (const SchemaObject &e : expected) {
        const QString kind = e.type == u"index" ? QStringLiteral("索引") : QStringLiteral("数据表");
        const auto same = std::find_if(found.begin(), found.end(),
                                       [&](const SchemaObject &o) { return o.type == e.type && o.name == e.name; });
        if (same == found.end())
            return notOurs(QStringLiteral("缺少%1 %2").arg(kind, e.name));
        if (same->sql != e.sql)
            return notOurs(QStringLiteral("%1 %2 的定义不符").arg(kind, e.name));
    }
    QStringList extra;
    for (const SchemaObject &o : found) {
        const bool ours = std::any_of(expected.begin(), expected.end(),
                                      [&](const SchemaObject &e) { return o.type == e.type && o.name == e.name; });
        if (!ours)
            extra.append(o.type + u' ' + o.name);
    }
    if (!extra.isEmpty())
        return notOurs(QStringLiteral("含有本系统没有的数据表或索引（%1）").arg(extra.join(u'，')));
    return {};
}

// Why a source could not be copied, where the user can act on it.
enum class SourceFault
{
    None,
    NotDatabase, // SQLite cannot read it as a database
    LeftJournal, // a journal beside it must be played back first
};

// Removes what SQLite may have made beside a file.
void removeCompanions(const QString &path)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QString::fromLatin1(suffix));
}

std::function<void(RestoreStep)> &restoreStepHook()
{
    static std::function<void(RestoreStep)> hook;
    return hook;
}

void restoreStep(RestoreStep step)
{
    if (restoreStepHook())
        restoreStepHook()(step);
}

// Opens the live database `path` on its own connection, ready to be written
// in place. SQLite plays a hot journal beside it back on this first read, and
// a file in WAL mode goes back to a rollback journal (its -wal checkpointed
// and removed): what the file then holds are its old contents, whole.
// `readable` is false for a file SQLite cannot read as a database: it has no
// contents to keep, and is replaced as it is.
Status openLive(Connection &live, const QString &path, bool &readable)
{
    readable = false;
    if (!live.open(path, SQLITE_OPEN_READWRITE))
        return Status::failure(live.error());
    QStringList mode;
    if (!firstColumn(live.db, "pragma journal_mode = delete", QString(), mode)) {
        const int code = live.code() & 0xff;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            return {};
        return Status::failure(live.error());
    }
    if (mode != QStringList{QStringLiteral("delete")})
        return Status::failure(QStringLiteral("无法设置数据库的日志方式"));
    // The commit is the journal's deletion: at this level the folder is
    // synced after it, so a restore told done survives a power cut and is
    // never rolled back at the next start. Saves keep their own level.
    if (sqlite3_exec(live.db, "pragma synchronous = extra", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Status::failure(live.error());
    readable = true;
    return {};
}

// Pages of the copy written into the live file at each step of the backup.
constexpr int PagesPerStep = 256;

// Writes the database `copy` into the live database through its connection
// `live`, with SQLite's online backup: one write transaction of the live
// file, with its rollback journal, from the first page to the commit with
// the last. Until then the journal puts the old contents back after a kill;
// on a failure the backup rolls them back. The file stays the same file (its
// inode, owner, mode and links), and every connection to it, ours or another
// program's, reads the new contents at its next read and writes into them.
// Another program's lock is waited for by the connection's busy timeout.
Status writeInPlace(Connection &live, const QString &copy)
{
    Connection from;
    if (!from.open(copy, SQLITE_OPEN_READONLY))
        return Status::failure(from.error());
    sqlite3_backup *backup = sqlite3_backup_init(live.db, "main", from.db, "main");
    if (!backup)
        return Status::failure(live.error());
    int stepped;
    while ((stepped = sqlite3_backup_step(backup, PagesPerStep)) == SQLITE_OK)
        restoreStep(RestoreStep::Writing);
    if (stepped == SQLITE_DONE)
        restoreStep(RestoreStep::Written);
    // Rolls back what an unfinished backup wrote. A failure of the live file
    // (its folder, the disk) is then left on `live`, which names the file;
    // a lock that was not given up is told by its code alone.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped == SQLITE_DONE)
        return {};
    if (finished != SQLITE_OK)
        return Status::failure(live.error());
    return Status::failure(
        SqliteFailureText(stepped, QString::fromUtf8(sqlite3_errstr(stepped)), sqlite3_system_errno(live.db)));
}

// The header fields SQLite's backup sets anew in its copy (change counter,
// schema cookie, version-valid-for and the writing library's version), by
// offset and length. Taken back from the source, they make the copy of a
// source in rollback journal mode the source byte for byte.
constexpr std::pair<int, int> CopiedHeaderFields[] = {{24, 4}, {40, 4}, {92, 8}};
constexpr int HeaderSize = 100;

// Copies the database `source` as SQLite reads it into the empty file `dest`
// with SQLite's online backup, and leaves the copy in rollback journal mode.
// `fault` tells a source that SQLite cannot read as a database, or cannot
// read before a journal beside it is played back.
Status copyPages(const QString &source, const QString &dest, SourceFault &fault)
{
    fault = SourceFault::None;
    Connection from;
    if (!from.open(source, SQLITE_OPEN_READONLY))
        return Status::failure(from.error());
    // A read transaction holds SQLite's shared lock on the source: no writer
    // changes it while its pages and header are read.
    QStringList ignored;
    if (sqlite3_exec(from.db, "begin", nullptr, nullptr, nullptr) != SQLITE_OK ||
        !firstColumn(from.db, "select count(*) from sqlite_master", QString(), ignored)) {
        const int code = sqlite3_extended_errcode(from.db);
        fault = code == SQLITE_NOTADB              ? SourceFault::NotDatabase
                : code == SQLITE_READONLY_ROLLBACK ? SourceFault::LeftJournal
                                                   : SourceFault::None;
        return Status::failure(from.error());
    }
    QStringList mode;
    if (!firstColumn(from.db, "pragma journal_mode", QString(), mode))
        return Status::failure(from.error());
    const bool rollbackSource = mode != QStringList{QStringLiteral("wal")};

    Connection to;
    if (!to.open(dest, SQLITE_OPEN_READWRITE))
        return Status::failure(to.error());
    sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return Status::failure(to.error());
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        if (stepped == SQLITE_NOTADB)
            fault = SourceFault::NotDatabase;
        return Status::failure(
            SqliteFailureText(stepped, QString::fromUtf8(sqlite3_errstr(stepped)), sqlite3_system_errno(to.db)));
    }
    to.close();

    // In rollback journal mode the source's file is what SQLite reads.
    QByteArray header;
    if (rollbackSource) {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return Status::failure(FileErrorText(in.error(), errno));
        header = in.read(HeaderSize);
    }
    (void)sqlite3_exec(from.db, "commit", nullptr, nullptr, nullptr);
    from.close();
    if (header.size() == HeaderSize) {
        QFile out(dest);
        if (!out.open(QIODevice::ReadWrite))
            return Status::failure(FileErrorText(out.error(), errno));
        for (const auto &[offset, length] : CopiedHeaderFields)
            if (!out.seek(offset) || out.write(header.mid(offset, length)) != length)
                return Status::failure(FileErrorText(out.error(), errno));
        if (!out.flush())
            return Status::failure(FileErrorText(out.error(), errno));
    }

    // A copy of a source in WAL mode would open in WAL mode: the program
    // keeps its files in rollback journal mode.
    Connection copy;
    QStringList set;
    if (!copy.open(dest, SQLITE_OPEN_READWRITE) ||
        !firstColumn(copy.db, "pragma journal_mode = delete", QString(), set))
        return Status::failure(copy.error());
    if (set != QStringList{QStringLiteral("delete")})
        return Status::failure(QStringLiteral("无法设置数据库的日志方式"));
    return {};
}

// Where a backup goes, told in the copy's own words: the target's folder
// must exist and the target, when it is there, must be a file.
Status checkTarget(const QString &target)
{
    QString current = target;
    for (int depth = 0; depth < 40 && QFileInfo(current).isSymLink(); ++depth)
        current = QFileInfo(current).symLinkTarget();
    const QFileInfo info(current);
    if (info.exists() && !info.isFile())
        return Status::failure(QStringLiteral("目标不是文件"));
    if (const QString why = TargetFolderFailure(current); !why.isEmpty())
        return Status::failure(why);
    return {};
}

} // namespace

QString NormalisedSql(const QString &sql)
{
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80; };
    QStringList tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && next == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'') {
            // A string literal, as written: 'A' is not 'a'.
            qsizetype j = i + 1;
            while (j < n && !(sql.at(j) == u'\'' && (j + 1 >= n || sql.at(j + 1) != u'\'')))
                j += sql.at(j) == u'\'' ? 2 : 1;
            tokens.append(sql.mid(i, j + 1 - i));
            i = j + 1;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            // A quoted name reads as the name.
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString name;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql.at(j) == close) {
                    if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {
                        name += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                name += sql.at(j);
            }
            name = lowerAscii(name);
            const bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), word) && !name.at(0).isDigit();
            tokens.append(plain ? name : QuotedIdentifier(name));
            i = j + 1;
        } else if (word(c)) {
            qsizetype j = i;
            while (j < n && word(sql.at(j)))
                ++j;
            tokens.append(lowerAscii(sql.mid(i, j - i)));
            i = j;
        } else {
            tokens.append(QString(c));
            ++i;
        }
    }
    return tokens.join(u' ');
}

bool isSameFile(const QString &a, const QString &b)
{
    struct stat sa
    {};
    struct stat sb
    {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

Status copyDatabase(const QString &source, const QString &target, CopyOutcome *outcome)
{
    CopyOutcome ignored;
    CopyOutcome &result = outcome ? *outcome : ignored;
    result = CopyOutcome::Failed;
    const auto fail = [&](const QString &why) {
        return Status::failure(QStringLiteral("无法把 %1 复制到 %2：%3").arg(source, target, why));
    };
    if (!QFileInfo(source).isFile())
        return Status::failure(QStringLiteral("找不到文件 %1").arg(source));
    // A backup is a second file: one written over the source, or over the
    // journal SQLite keeps beside it, would be no backup at all.
    if (isDatabaseOrCompanion(source, target)) {
        result = CopyOutcome::Refused;
        return fail(QStringLiteral("目标就是数据库文件本身或它旁边的日志文件，备份必须另存为一个文件"));
    }
    if (Status s = checkTarget(target); !s)
        return fail(s.message());
    const Status copied = WriteFileSafely(target, [&](const QString &temp) -> Status {
        SourceFault fault = SourceFault::None;
        Status s = copyPages(source, temp, fault);
        if (s) {
            Connection copy;
            QStringList check;
            if (!copy.open(temp, SQLITE_OPEN_READONLY) ||
                !firstColumn(copy.db, "pragma integrity_check", QString(), check))
                s = Status::failure(copy.error());
            else if (check != QStringList{QStringLiteral("ok")})
                s = Status::failure(QStringLiteral("数据库文件已损坏，未通过数据库完整性检查"));
        }
        if (!s) {
            removeCompanions(temp);
            return fail(s.message());
        }
        return s;
    });
    // The safe write's own failures name the target themselves.
    if (!copied)
        return copied;
    result = CopyOutcome::Copied;
    return {};
}

Status restoreDatabase(const QString &candidate, const QString &live, const QString &schemaScript,
                       const std::function<void()> &beforeReplace, CopyOutcome *outcome)
{
    CopyOutcome ignored;
    CopyOutcome &result = outcome ? *outcome : ignored;
    result = CopyOutcome::Failed;
    if (!QFileInfo(candidate).isFile())
        return Status::failure(QStringLiteral("找不到文件 %1").arg(candidate));
    if (isSameFile(candidate, live)) {
        result = CopyOutcome::SameFile;
        return {};
    }
    OwnSchema own;
    if (Status s = readOwnSchema(schemaScript, own); !s)
        return s;
    QString written;
    if (Status s = FileToWrite(live, written); !s)
        return s;

    // The restore is a write of ours: our own background readers (a window
    // still reading its lines) give way to it as to a save, and are no other
    // program holding the file. Announced until `hold` has closed.
    std::optional<WriteInProgress> writing;
    // The connection that writes the live file, closed on every way out
    // before the write stops being announced.
    Connection hold;
    bool refused = false;
    // The checked copy is made in the safe write's temporary file beside the
    // live one (a kill leaves nothing there after the next start). Where the
    // live file has contents to keep, the copy is written into it, and the
    // safe write renames nothing and removes its temporary file.
    bool inPlace = false;
    const Status restored = WriteFileSafely(live, [&](const QString &temp, FilledInto &into) -> Status {
        const auto fail = [&](const Status &s) {
            removeCompanions(temp);
            if (refused)
                return s;
            return Status::failure(QStringLiteral("无法把 %1 复制到 %2：%3").arg(candidate, live, s.message()));
        };
        SourceFault fault = SourceFault::None;
        if (Status s = copyPages(candidate, temp, fault); !s) {
            refused = fault != SourceFault::None;
            if (fault == SourceFault::NotDatabase)
                return fail(Status::failure(QStringLiteral("文件 %1 不是数据库文件").arg(candidate)));
            // Only the program that wrote the candidate can finish its write.
            if (fault == SourceFault::LeftJournal)
                return fail(
                    Status::failure(QStringLiteral("文件 %1 旁有未完成的写入（日志文件 %2），"
                                                   "请先用写入它的程序打开它一次，或选择另一个备份文件")
                                        .arg(candidate, QFileInfo(candidate).fileName() + QStringLiteral("-journal"))));
            return fail(s);
        }
        int version = SchemaVersion;
        {
            Connection copy;
            if (!copy.open(temp, SQLITE_OPEN_READONLY))
                return fail(Status::failure(copy.error()));
            if (Status s = checkSchema(copy.db, candidate, own, version); !s) {
                refused = true;
                return fail(s);
            }
        }
        if (version < SchemaVersion) {
            QString error;
            auto copy = Database::open(temp, &error);
            if (!copy)
                return fail(Status::failure(error));
            if (Status s = copy->upgradeMain(); !s)
                return fail(s);
        }
        restoreStep(RestoreStep::Copied);
        if (beforeReplace)
            beforeReplace();
        writing.emplace();
        bool readable = false;
        if (QFileInfo::exists(written)) {
            if (Status s = openLive(hold, written, readable); !s)
                return fail(s);
        }
        if (readable) {
            if (Status s = writeInPlace(hold, temp); !s)
                return fail(s);
            inPlace = true;
            into = FilledInto::Target;
            return {};
        }
        // No file, or none SQLite can read: nothing to keep, and nobody can
        // be writing it. A journal or -wal left beside it belongs to no
        // database and would be played into the new file: removed before the
        // rename, never after it, when another program may already write the
        // new file.
        hold.close();
        removeCompanions(written);
        return {};
    });
    // A refusal names the candidate, a failure both files, the safe write's own failures the target.
    if (!restored) {
        if (refused)
            result = CopyOutcome::Refused;
        return restored;
    }
    if (!inPlace)
        restoreStep(RestoreStep::Written);
    hold.close();
    result = CopyOutcome::Copied;
    return {};
}

void setRestoreStepHook(std::function<void(RestoreStep)> hook)
{
    restoreStepHook() = std::move(hook);
}

} // namespace prdx
