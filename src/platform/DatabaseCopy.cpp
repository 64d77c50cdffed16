#include "platform/DatabaseCopy.h"

#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace prdx {

namespace {

// One raw connection, closed on every way out. The copy and the check work
// below Database on purpose: they must open files read-only and must not
// change the journal mode of a file that is only looked at.
struct Connection
{
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }

    bool open(const QString &path, int flags)
    {
        const QByteArray file = QFile::encodeName(path);
        if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(db, LockWaitMilliseconds);
        return true;
    }
    QString error() const
    {
        return db ? SqliteFailureText(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)))
                  : QStringLiteral("内存不足");
    }
};

// The texts of the first column of every row; false when the statement fails.
bool firstColumn(sqlite3 *db, const char *sql, const QString &param, QStringList &out)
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
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        out.append(QString::fromUtf8(text, sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

constexpr const char *TablesSql = "select name from sqlite_master where type = 'table' order by rowid";
constexpr const char *ColumnsSql = "select name from pragma_table_info(?) order by cid";
// Each column's whole definition: name, type, not null, default, key.
constexpr const char *DefinitionsSql =
    "select name || '|' || type || '|' || \"notnull\" || '|' || ifnull(dflt_value, '-') || '|' || pk "
    "from pragma_table_info(?) order by cid";
// Code that runs on its own when the program writes (triggers) or names that
// stand for other tables (views) belong to no database of ours.
constexpr const char *ForeignSql = "select type || ' ' || name from sqlite_master where type in ('trigger', 'view')";

struct TableShape
{
    QStringList columns;
    QStringList definitions;
};
using Schema = std::vector<std::pair<QString, TableShape>>;

Status readSchema(const QString &script, Schema &schema)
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
    if (!firstColumn(mem.db, TablesSql, QString(), tables))
        return Status::failure(mem.error());
    for (const QString &table : tables) {
        TableShape shape;
        if (!firstColumn(mem.db, ColumnsSql, table, shape.columns) ||
            !firstColumn(mem.db, DefinitionsSql, table, shape.definitions))
            return Status::failure(mem.error());
        schema.emplace_back(table, shape);
    }
    return {};
}

// The file a path names: a symbolic link's own target, so that a backup onto
// a link lands in the linked file (a USB stick, say) and keeps the link.
QString fileNamedBy(const QString &path)
{
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return current;
}

// Writes all of `data` to `fd`.
bool writeAll(QFile &file, const QByteArray &data)
{
    return file.write(data) == data.size() && file.flush();
}

} // namespace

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
    if (outcome)
        *outcome = CopyOutcome::Copied;
    auto fail = [&](const QString &why) {
        return Status::failure(QStringLiteral("无法把 %1 复制到 %2：%3").arg(source, target, why));
    };
    if (!QFileInfo(source).isFile())
        return Status::failure(QStringLiteral("找不到文件 %1").arg(source));
    if (isSameFile(source, target)) {
        if (outcome)
            *outcome = CopyOutcome::SameFile;
        return {};
    }
    const QString written = fileNamedBy(target);
    const QFileInfo targetInfo(written);
    if (targetInfo.exists() && !targetInfo.isFile())
        return fail(QStringLiteral("目标不是文件"));
    if (!targetInfo.dir().exists())
        return fail(QStringLiteral("文件夹 %1 不存在").arg(QDir::toNativeSeparators(targetInfo.absolutePath())));

    // The new copy is made beside the target, so that the final rename stays
    // on one file system and replaces the target in one step.
    QTemporaryFile temp(targetInfo.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return fail(temp.errorString());
    const QString tempPath = temp.fileName();
    temp.close();
    auto dropTemp = [&] {
        QFile::remove(tempPath + QStringLiteral("-journal"));
        temp.remove();
    };

    {
        // A read transaction on the source holds SQLite's shared lock: no
        // writer can change the file while its bytes are copied, and the copy
        // is the file byte for byte.
        Connection from;
        if (!from.open(source, SQLITE_OPEN_READONLY)) {
            const QString why = from.error();
            dropTemp();
            return fail(why);
        }
        QStringList ignored;
        if (sqlite3_exec(from.db, "begin", nullptr, nullptr, nullptr) != SQLITE_OK ||
            !firstColumn(from.db, "select count(*) from sqlite_master", QString(), ignored)) {
            const QString why = from.error();
            dropTemp();
            return fail(why);
        }
        QFile in(source);
        QFile out(tempPath);
        if (!in.open(QIODevice::ReadOnly)) {
            const QString why = in.errorString();
            dropTemp();
            return fail(why);
        }
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QString why = out.errorString();
            dropTemp();
            return fail(why);
        }
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
                const QString why = in.errorString();
                dropTemp();
                return fail(why);
            }
            if (!writeAll(out, chunk)) {
                const QString why = out.errorString();
                dropTemp();
                return fail(why);
            }
        }
        // On the disk before the rename, so that a crash leaves the old
        // target or the whole new one.
        if (::fsync(out.handle()) != 0) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            dropTemp();
            return fail(why);
        }
        out.close();
        (void)sqlite3_exec(from.db, "commit", nullptr, nullptr, nullptr);
    }

    // Keep the permissions of a file that is replaced; a new file is
    // readable by others as an ordinary copy would be.
    const QFileDevice::Permissions permissions =
        targetInfo.exists()
            ? targetInfo.permissions()
            : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(tempPath, permissions);

    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(written).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        dropTemp();
        return fail(why);
    }
    temp.setAutoRemove(false);
    // A journal left beside the replaced file by a crash belongs to the old
    // contents; SQLite would play it back into the new ones.
    QFile::remove(written + QStringLiteral("-journal"));
    return {};
}

Status checkDatabaseMatches(const QString &candidate, const QString &schemaScript)
{
    if (!QFileInfo(candidate).isFile())
        return Status::failure(QStringLiteral("找不到文件 %1").arg(candidate));
    Schema schema;
    if (Status s = readSchema(schemaScript, schema); !s)
        return s;

    const QString notDatabase = QStringLiteral("文件 %1 不是数据库文件").arg(candidate);
    Connection file;
    if (!file.open(candidate, SQLITE_OPEN_READONLY))
        return Status::failure(notDatabase);
    QStringList tables;
    // Reading the schema is what tells a database from any other file.
    if (!firstColumn(file.db, TablesSql, QString(), tables))
        return Status::failure(notDatabase);
    for (const auto &[table, shape] : schema) {
        if (!tables.contains(table))
            return Status::failure(QStringLiteral("文件 %1 不是本系统的数据库：缺少数据表 %2").arg(candidate, table));
        QStringList found;
        if (!firstColumn(file.db, ColumnsSql, table, found))
            return Status::failure(notDatabase);
        if (found != shape.columns)
            return Status::failure(
                QStringLiteral("文件 %1 不是本系统的数据库：数据表 %2 的字段不符").arg(candidate, table));
        // Same names with other types or keys would store "0012" as 12.
        if (!firstColumn(file.db, DefinitionsSql, table, found) || found != shape.definitions)
            return Status::failure(
                QStringLiteral("文件 %1 不是本系统的数据库：数据表 %2 的字段定义不符").arg(candidate, table));
        // A table without rowids breaks every window that keeps its place by rowid.
        const QByteArray probe = "select rowid from \"" + table.toUtf8() + "\" limit 0";
        if (!firstColumn(file.db, probe.constData(), QString(), found))
            return Status::failure(
                QStringLiteral("文件 %1 不是本系统的数据库：数据表 %2 的定义不符").arg(candidate, table));
    }
    QStringList foreign;
    if (!firstColumn(file.db, ForeignSql, QString(), foreign))
        return Status::failure(notDatabase);
    if (!foreign.isEmpty())
        return Status::failure(QStringLiteral("文件 %1 不是本系统的数据库：含有本系统没有的触发器或视图（%2）")
                                   .arg(candidate, foreign.join(u'，')));
    QStringList version;
    if (!firstColumn(file.db, "pragma user_version", QString(), version) || version.size() != 1)
        return Status::failure(notDatabase);
    if (version.front().toInt() > SchemaVersion)
        return Status::failure(QStringLiteral("文件 %1 来自较新版本的本系统，无法恢复").arg(candidate));
    QStringList check;
    if (!firstColumn(file.db, "pragma integrity_check", QString(), check) || check != QStringList{QStringLiteral("ok")})
        return Status::failure(QStringLiteral("文件 %1 已损坏，未通过数据库完整性检查").arg(candidate));
    return {};
}

} // namespace prdx
