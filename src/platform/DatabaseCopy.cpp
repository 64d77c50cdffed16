#include "platform/DatabaseCopy.h"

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
        sqlite3_busy_timeout(db, 5000);
        return true;
    }
    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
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

using Schema = std::vector<std::pair<QString, QStringList>>;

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
        QStringList columns;
        if (!firstColumn(mem.db, ColumnsSql, table, columns))
            return Status::failure(mem.error());
        schema.emplace_back(table, columns);
    }
    return {};
}

} // namespace

bool isSameFile(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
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
    const QFileInfo targetInfo(target);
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
        Connection from;
        if (!from.open(source, SQLITE_OPEN_READONLY)) {
            const QString why = from.error();
            dropTemp();
            return fail(why);
        }
        Connection to;
        if (!to.open(tempPath, SQLITE_OPEN_READWRITE)) {
            const QString why = to.error();
            dropTemp();
            return fail(why);
        }
        sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!backup) {
            const QString why = to.error();
            dropTemp();
            return fail(why);
        }
        int rc;
        int waits = 0;
        while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // Another connection writing the source: wait a little, then give up.
            if (rc != SQLITE_OK && ++waits > 50)
                break;
            if (rc != SQLITE_OK)
                sqlite3_sleep(100);
        }
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            const QString why = QString::fromUtf8(sqlite3_errstr(rc));
            dropTemp();
            return fail(why);
        }
        if (sqlite3_close_v2(to.db) != SQLITE_OK) {
            const QString why = to.error();
            dropTemp();
            return fail(why);
        }
        to.db = nullptr;
    }

    // Keep the permissions of a file that is replaced; a new file is
    // readable by others as an ordinary copy would be.
    const QFileDevice::Permissions permissions = targetInfo.exists()
        ? targetInfo.permissions()
        : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(tempPath, permissions);

    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        dropTemp();
        return fail(why);
    }
    temp.setAutoRemove(false);
    // A journal left beside the replaced file by a crash belongs to the old
    // contents; SQLite would play it back into the new ones.
    QFile::remove(target + QStringLiteral("-journal"));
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
    for (const auto &[table, columns] : schema) {
        if (!tables.contains(table))
            return Status::failure(QStringLiteral("文件 %1 不是本系统的数据库：缺少数据表 %2").arg(candidate, table));
        QStringList found;
        if (!firstColumn(file.db, ColumnsSql, table, found))
            return Status::failure(notDatabase);
        if (found != columns)
            return Status::failure(QStringLiteral("文件 %1 不是本系统的数据库：数据表 %2 的字段不符").arg(candidate, table));
    }
    QStringList check;
    if (!firstColumn(file.db, "pragma integrity_check", QString(), check) || check != QStringList{QStringLiteral("ok")})
        return Status::failure(QStringLiteral("文件 %1 已损坏，未通过数据库完整性检查").arg(candidate));
    return {};
}

} // namespace prdx
