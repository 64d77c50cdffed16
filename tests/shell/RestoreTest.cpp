#include "platform/DatabaseCopy.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"
#include "support/DeletedFiles.h"
#include "support/LeftJournal.h"
#include "support/LoaderHold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace prdx::test {
namespace {

const QString Done = QStringLiteral("数据恢复完成!!");

class RestoreTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (int i = 1; i <= 30; ++i)
            insert(QStringLiteral("scrwb"), {QString::number(i), QString::number(500 - i), QStringLiteral("2024-03-05"),
                                             QStringLiteral("名称%1").arg(i), QStringLiteral("规格%1").arg(i)});
        ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb where rowid in (3, 11)")).ok());
    }

    QString database() const { return path(QStringLiteral("prdx.db")); }
    static QProgressBar *bar(Form *f) { return f->control<QProgressBar>(QStringLiteral("ProgressBar1")); }
    static QByteArray bytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void write(const QString &file, const QByteArray &content)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }
    // rowid and every column of every row of a table, read through `d`.
    static std::vector<QStringList> table(Database &d, const QString &name)
    {
        std::vector<QStringList> out;
        std::vector<Row> raw;
        EXPECT_TRUE(d.query(QStringLiteral("select rowid, * from %1 order by rowid").arg(name), {}, raw).ok());
        for (const Row &r : raw) {
            QStringList line;
            for (const QVariant &v : r)
                line.append(v.toString());
            out.push_back(line);
        }
        return out;
    }
    // The same through a connection of its own.
    static std::vector<QStringList> table(const QString &file, const QString &name)
    {
        auto d = Database::open(file);
        EXPECT_TRUE(d);
        return d ? table(*d, name) : std::vector<QStringList>();
    }
    // A database file's bytes, but for the header's change counter, schema
    // cookie and the change counter's copy: a restore goes on counting from
    // the live file's, so that connections open on it see the change.
    static QByteArray pages(const QString &file)
    {
        QByteArray out = bytes(file);
        for (const auto &[offset, length] : {std::pair{24, 4}, std::pair{40, 4}, std::pair{92, 4}})
            if (out.size() >= offset + length)
                out.replace(offset, length, QByteArray(length, '\0'));
        return out;
    }
    static struct stat fileStatus(const QString &file)
    {
        struct stat st
        {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return st;
    }

    // Runs a window's copy from a chosen file, as the user does.
    Form *run(const QString &window, const QString &file, const QString &expected)
    {
        Form *f = open(window);
        EXPECT_TRUE(f);
        fileDialogs.answer(file);
        click(f, window == QStringLiteral("sjbf") ? QStringLiteral("Command2") : QStringLiteral("Command1"));
        messages.expect(expected);
        click(f, QStringLiteral("Command3"));
        return f;
    }
    void close(Form *f)
    {
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
};

TEST_F(RestoreTest, BackupThenRestoreGivesBackTheRowsInTheirOrder)
{
    const auto lines = table(database(), QStringLiteral("scrwb"));
    const auto profile = table(database(), QStringLiteral("bssz"));
    const QString backup = path(QStringLiteral("saved/prdx.db"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("saved"))));
    close(run(QStringLiteral("sjbf"), backup, QStringLiteral("数据备份完成!!")));

    // Work goes on after the backup.
    ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb where rowid > 5")).ok());
    insert(QStringLiteral("scrwb"), {QStringLiteral("x"), QStringLiteral("9999")});
    ASSERT_TRUE(db().exec(QStringLiteral("update bssz set gsmc = 'changed'")).ok());
    ASSERT_NE(table(database(), QStringLiteral("scrwb")), lines);

    Form *f = run(QStringLiteral("sjhf"), backup, Done);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("澄屿生产管理"));
    EXPECT_EQ(messages.shown[1].icon, Icon::Information);
    EXPECT_EQ(table(database(), QStringLiteral("scrwb")), lines);
    EXPECT_EQ(table(database(), QStringLiteral("bssz")), profile);
    EXPECT_EQ(bar(f)->value(), 10000);
    EXPECT_EQ(button(f, QStringLiteral("Command3"))->text(), QStringLiteral("开始恢复"));
    EXPECT_TRUE(button(f, QStringLiteral("Command3"))->isEnabled());
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("prdx.db*")}, QDir::Files),
              QStringList{QStringLiteral("prdx.db")})
        << "no temporary file is left in the program folder";
    EXPECT_EQ(pages(database()), pages(backup)) << "the restored database is the backup page for page";
}

// A journal left beside the database by a crash belongs to the old contents:
// it is played back into them before they are replaced, never into the restored ones.
TEST_F(RestoreTest, AStaleJournalBesideTheDatabaseIsRemoved)
{
    const QString backup = path(QStringLiteral("saved.db"));
    close(run(QStringLiteral("sjbf"), backup, QStringLiteral("数据备份完成!!")));
    const auto lines = table(backup, QStringLiteral("scrwb"));

    // A hot journal, as a crash in the middle of a write leaves it.
    const QString journal = database() + QStringLiteral("-journal");
    QByteArray hot;
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database()).constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "pragma journal_mode=delete; begin; delete from scrwb; delete from bssz;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "pragma cache_spill = 1; insert into mc select hex(randomblob(3000)) from scrwb",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        hot = bytes(journal);
        sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    ASSERT_FALSE(hot.isEmpty());
    write(journal, hot);

    close(run(QStringLiteral("sjhf"), backup, Done));
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(table(database(), QStringLiteral("scrwb")), lines);
}

TEST_F(RestoreTest, AWindowThatOnlyHidItselfReadsTheRestoredDatabaseAfterwards)
{
    insert(QStringLiteral("pmgg"), {QStringLiteral("1"), QStringLiteral("H01"), QStringLiteral("齿轮箱")});
    const QString backup = path(QStringLiteral("saved.db"));
    close(run(QStringLiteral("sjbf"), backup, QStringLiteral("数据备份完成!!")));
    ASSERT_TRUE(db().exec(QStringLiteral("delete from pmgg")).ok());
    insert(QStringLiteral("pmgg"), {QStringLiteral("1"), QStringLiteral("H09"), QStringLiteral("纸箱")});

    // The product picker stays loaded, hidden, after an order window used it.
    const QString picker = QStringLiteral("pmggxz");
    ASSERT_TRUE(Forms::instance().load(picker));
    close(run(QStringLiteral("sjhf"), backup, Done));

    Form *again = Forms::instance().load(picker);
    ASSERT_TRUE(again);
    click(again, QStringLiteral("Command3")); // 刷新: read the table again
    auto *model = again->control<DataGrid>(QStringLiteral("DataGrid1"))->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("齿轮箱"));
}

TEST_F(RestoreTest, ABackupOfAnyNameIsRestored)
{
    const auto lines = table(database(), QStringLiteral("scrwb"));
    const QString backup = path(QStringLiteral("monday.bak"));
    close(run(QStringLiteral("sjbf"), backup, QStringLiteral("数据备份完成!!")));
    ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb")).ok());

    Form *f = open(QStringLiteral("sjhf"));
    // Typed by hand, no dialog: the box's text at the click is what counts.
    type(f, QStringLiteral("Text1"), backup);
    EXPECT_FALSE(button(f, QStringLiteral("Command3"))->isEnabled()) << "only the dialog enables the start button";
    fileDialogs.answer(path(QStringLiteral("other.db")));
    click(f, QStringLiteral("Command1"));
    type(f, QStringLiteral("Text1"), backup);
    messages.expect(Done);
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(table(database(), QStringLiteral("scrwb")), lines);
}

TEST_F(RestoreTest, AFileThatIsNotASoundDatabaseOfThisProgramChangesNothing)
{
    struct Case
    {
        QString file;
        std::function<void(const QString &)> make;
        QString reason; // %1 is the file
    };
    const QString notDatabase = QStringLiteral("文件 %1 不是数据库文件");
    // A copy of the live database with one statement run on it.
    const auto hostile = [this](const char *sql) {
        return [this, sql](const QString &f) {
            ASSERT_TRUE(QFile::copy(database(), f));
            auto d = Database::open(f);
            ASSERT_TRUE(d);
            ASSERT_TRUE(d->exec(QString::fromUtf8(sql)).ok()) << sql;
        };
    };
    // A copy whose table is made again from its own definition with one
    // part of it changed, rows kept.
    const auto remade = [this](const char *table, const char *from, const char *to, const char *tail) {
        return [=, this](const QString &f) {
            ASSERT_TRUE(QFile::copy(database(), f));
            auto d = Database::open(f);
            ASSERT_TRUE(d);
            const QString name = QString::fromLatin1(table);
            QString sql = d->scalar(QStringLiteral("select sql from sqlite_master where name = ?"), {name}).toString();
            ASSERT_TRUE(sql.contains(QString::fromLatin1(from))) << sql.toStdString();
            sql.replace(QString::fromLatin1(from), QString::fromLatin1(to));
            sql.replace(QStringLiteral("CREATE TABLE ") + name, QStringLiteral("CREATE TABLE remade"));
            sql += QString::fromLatin1(tail);
            ASSERT_TRUE(d->exec(sql).ok()) << sql.toStdString();
            ASSERT_TRUE(d->exec(QStringLiteral("insert into remade select * from ") + name).ok());
            ASSERT_TRUE(d->exec(QStringLiteral("drop table ") + name).ok());
            ASSERT_TRUE(d->exec(QStringLiteral("alter table remade rename to ") + name).ok());
        };
    };
    const std::vector<Case> cases = {
        {QStringLiteral("notes.db"), [](const QString &f) { write(f, "这是一个文本文件\r\nnot a database\r\n"); },
         notDatabase},
        {QStringLiteral("empty.db"), [](const QString &f) { write(f, QByteArray()); },
         QStringLiteral("文件 %1 不是本系统的数据库：缺少数据表 scrwb")},
        {QStringLiteral("other.db"),
         [](const QString &f) {
             write(f, QByteArray());
             sqlite3 *raw = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(f).constData(), &raw), SQLITE_OK);
             sqlite3_exec(raw, "create table invoices (no text, amount text); insert into invoices values ('1', '2');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(raw);
         },
         QStringLiteral("文件 %1 不是本系统的数据库：缺少数据表 scrwb")},
        {QStringLiteral("columns.db"),
         [this](const QString &f) {
             ASSERT_TRUE(QFile::copy(database(), f));
             auto d = Database::open(f);
             ASSERT_TRUE(d);
             ASSERT_TRUE(d->exec(QStringLiteral("alter table pmgg rename column gg to guige")).ok());
         },
         QStringLiteral("文件 %1 不是本系统的数据库：数据表 pmgg 的字段不符")},
        // Right names, hostile definitions.
        {QStringLiteral("trigger.db"), hostile("create trigger wipe after insert on scrwb begin delete from pmgg; end"),
         QStringLiteral("文件 %1 不是本系统的数据库：含有本系统没有的触发器或视图（trigger wipe）")},
        {QStringLiteral("view.db"), hostile("create view lines as select * from scrwb"),
         QStringLiteral("文件 %1 不是本系统的数据库：含有本系统没有的触发器或视图（view lines）")},
        {QStringLiteral("integer.db"), remade("scrwb", "bh TEXT,", "bh INTEGER,", ""),
         QStringLiteral("文件 %1 不是本系统的数据库：数据表 scrwb 的字段定义不符")},
        {QStringLiteral("norowid.db"), remade("mc", "mc TEXT", "mc TEXT PRIMARY KEY", " WITHOUT ROWID"),
         QStringLiteral("文件 %1 不是本系统的数据库：数据表 mc 的字段定义不符")},
        {QStringLiteral("newer.db"), hostile("pragma user_version = 99"),
         QStringLiteral("文件 %1 来自较新版本的本系统，无法恢复")},
        {QStringLiteral("damaged.db"),
         [this](const QString &f) {
             ASSERT_TRUE(QFile::copy(database(), f));
             {
                 auto d = Database::open(f);
                 ASSERT_TRUE(d);
                 // An index whose declared column is not the one it was built on.
                 ASSERT_TRUE(d->exec(QStringLiteral("create index lines_by_bh on scrwb (bh)")).ok());
                 ASSERT_TRUE(d->exec(QStringLiteral("pragma writable_schema = on")).ok());
                 ASSERT_TRUE(
                     d->exec(QStringLiteral("update sqlite_master set sql = 'CREATE INDEX lines_by_bh on scrwb (mc)' "
                                            "where name = 'lines_by_bh'"))
                         .ok());
             }
         },
         QStringLiteral("文件 %1 已损坏，未通过数据库完整性检查")},
    };
    const QByteArray live = bytes(database());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString file = path(c.file);
        c.make(file);
        Form *f =
            run(QStringLiteral("sjhf"), file, QStringLiteral("数据恢复失败，数据库未作改动：") + c.reason.arg(file));
        EXPECT_EQ(messages.shown.back().icon, Icon::Warning);
        EXPECT_EQ(bytes(database()), live);
        EXPECT_EQ(bar(f)->value(), 0);
        EXPECT_EQ(button(f, QStringLiteral("Command3"))->text(), QStringLiteral("开始恢复"));
        close(f);
    }
    for (const auto &shown : messages.shown)
        EXPECT_NE(shown.text, Done);
}

// Files that read as ours through the columns' names and types alone, and
// files whose pages lie partly beside them: each is refused with the live
// database left byte for byte as it was, or restored whole, as SQLite reads it.
TEST_F(RestoreTest, HostileFilesAreRefusedOrRestoredWhole)
{
    struct Case
    {
        QString file;
        std::function<void(const QString &)> make;
        QString reason; // %1 is the file; empty: restored whole
    };
    std::vector<QStringList> expected; // the lines a restored case gives
    // A copy of the live database with statements run on it.
    const auto hostile = [this](const char *sql) {
        return [this, sql](const QString &f) {
            ASSERT_TRUE(QFile::copy(database(), f));
            sqlite3 *raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(f).constData(), &raw), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            sqlite3_close(raw);
        };
    };
    // A copy whose table is made again from its own definition with one part
    // of it changed, rows kept.
    const auto remade = [this](const char *table, const char *from, const char *to) {
        return [=, this](const QString &f) {
            ASSERT_TRUE(QFile::copy(database(), f));
            auto d = Database::open(f);
            ASSERT_TRUE(d);
            const QString name = QString::fromLatin1(table);
            QString sql = d->scalar(QStringLiteral("select sql from sqlite_master where name = ?"), {name}).toString();
            ASSERT_TRUE(sql.contains(QString::fromUtf8(from))) << sql.toStdString();
            sql.replace(QString::fromUtf8(from), QString::fromUtf8(to));
            sql.replace(QStringLiteral("CREATE TABLE ") + name, QStringLiteral("CREATE TABLE remade"));
            ASSERT_TRUE(d->exec(sql).ok()) << sql.toStdString();
            ASSERT_TRUE(d->exec(QStringLiteral("insert into remade select * from ") + name).ok());
            ASSERT_TRUE(d->exec(QStringLiteral("drop table ") + name).ok());
            ASSERT_TRUE(d->exec(QStringLiteral("alter table remade rename to ") + name).ok());
            for (const SchemaChange &c : MainDatabaseChanges())
                (void)d->exec(QString::fromLatin1(c.sql)); // the indexes dropped with the table
        };
    };
    // Rows written in WAL mode and left in the -wal: the main file alone lacks them.
    const auto inWal = [](sqlite3 *raw, const char *sql) {
        ASSERT_EQ(
            sqlite3_exec(raw, "pragma journal_mode = wal; pragma wal_autocheckpoint = 0", nullptr, nullptr, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(raw);
    };
    const auto scratch = [this](const QString &f, bool withWal) {
        const QString copy = path(QStringLiteral("scratch.db"));
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(copy + QString::fromLatin1(suffix));
        EXPECT_TRUE(QFile::copy(f, copy));
        if (withWal) {
            EXPECT_TRUE(QFile::copy(f + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        }
        return table(copy, QStringLiteral("scrwb"));
    };
    const QString notOurs = QStringLiteral("文件 %1 不是本系统的数据库：");
    const std::vector<Case> cases = {
        {QStringLiteral("check.db"), remade("scrwb", "bz20 TEXT", "bz20 TEXT, CHECK (mc GLOB '名称*')"),
         notOurs + QStringLiteral("数据表 scrwb 的定义不符")},
        {QStringLiteral("collation.db"), remade("pmgg", "pm TEXT,", "pm TEXT COLLATE NOCASE,"),
         notOurs + QStringLiteral("数据表 pmgg 的定义不符")},
        {QStringLiteral("foreignkey.db"), remade("scrwb", "bh TEXT,", "bh TEXT REFERENCES mc (mc),"),
         notOurs + QStringLiteral("数据表 scrwb 的定义不符")},
        {QStringLiteral("index.db"), hostile("create index lines_by_mc on scrwb (mc)"),
         notOurs + QStringLiteral("含有本系统没有的数据表或索引（index lines_by_mc）")},
        {QStringLiteral("table.db"), hostile("create table notes (a text)"),
         notOurs + QStringLiteral("含有本系统没有的数据表或索引（table notes）")},
        {QStringLiteral("ourindex.db"), hostile("drop index scrwb_bh; create index scrwb_bh on scrwb (bh)"),
         notOurs + QStringLiteral("索引 scrwb_bh 的定义不符")},
        {QStringLiteral("noindex.db"), hostile("drop index scrwb_bh"), notOurs + QStringLiteral("缺少索引 scrwb_bh")},
        // Our own definitions spelled otherwise: SQLite reads them alike.
        {QStringLiteral("spelled.db"),
         [&](const QString &f) {
             remade("mc", "CREATE TABLE mc (\n    mc TEXT\n)", "create  table [remade](\"mc\" text /* name */)")(f);
             expected = table(f, QStringLiteral("scrwb"));
         },
         QString()},
        {QStringLiteral("wal.db"),
         [&](const QString &f) {
             ASSERT_TRUE(QFile::copy(database(), f));
             sqlite3 *raw = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(f).constData(), &raw), SQLITE_OK);
             inWal(raw, "insert into scrwb (xtbh, bh, mc) select 'w' || rowid, '900', mc from scrwb limit 5");
             QFile::remove(f + QStringLiteral("-shm"));
             expected = scratch(f, true);
             ASSERT_EQ(expected.size(), scratch(f, false).size() + 5) << "the rows are in the -wal only";
         },
         QString()},
        // The live file in WAL mode with its -wal and -shm beside it.
        {QStringLiteral("stale.db"),
         [&](const QString &f) {
             ASSERT_TRUE(QFile::copy(database(), f));
             expected = table(f, QStringLiteral("scrwb"));
             sqlite3 *raw = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(database()).constData(), &raw), SQLITE_OK);
             inWal(raw, "delete from scrwb where rowid > 4; insert into mc select mc from scrwb");
             ASSERT_TRUE(QFileInfo(database() + QStringLiteral("-wal")).size() > 0);
         },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString file = path(c.file);
        c.make(file);
        const QByteArray live = bytes(database());
        const QByteArray chosen = bytes(file);
        if (!c.reason.isEmpty()) {
            Form *f = run(QStringLiteral("sjhf"), file,
                          QStringLiteral("数据恢复失败，数据库未作改动：") + c.reason.arg(file));
            EXPECT_EQ(messages.shown.back().icon, Icon::Warning);
            EXPECT_EQ(bytes(database()), live);
            EXPECT_EQ(bar(f)->value(), 0);
            close(f);
        } else {
            close(run(QStringLiteral("sjhf"), file, Done));
            for (const char *suffix : {"-wal", "-shm", "-journal"})
                EXPECT_FALSE(QFileInfo::exists(database() + QString::fromLatin1(suffix))) << suffix;
            EXPECT_EQ(bytes(database()).at(18), 1) << "the restored file is in rollback journal mode";
            EXPECT_EQ(table(database(), QStringLiteral("scrwb")), expected);
            auto restored = Database::open(database());
            ASSERT_TRUE(restored);
            EXPECT_EQ(restored->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
            EXPECT_TRUE(restored->exec(QStringLiteral("insert into scrwb (bh, mc) values ('1', 'x')")).ok());
        }
        EXPECT_EQ(bytes(file), chosen) << "the chosen file is only read";
    }
}

// A backup made before the index on the order number restores and gets it,
// as an existing database does at start.
TEST_F(RestoreTest, ABackupOfTheFirstVersionIsRestoredAndBroughtUpToDate)
{
    const auto lines = table(database(), QStringLiteral("scrwb"));
    const QString schema = QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by name");
    std::vector<Row> ownSchema;
    ASSERT_TRUE(db().query(schema, {}, ownSchema).ok());
    const QString backup = path(QStringLiteral("old.db"));
    ASSERT_TRUE(QFile::copy(database(), backup));
    {
        auto old = Database::open(backup);
        ASSERT_TRUE(old);
        ASSERT_TRUE(old->exec(QStringLiteral("drop index scrwb_bh")).ok());
        ASSERT_TRUE(old->exec(QStringLiteral("pragma user_version = 1")).ok());
    }
    const QByteArray chosen = bytes(backup);
    ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb")).ok());

    close(run(QStringLiteral("sjhf"), backup, Done));
    EXPECT_EQ(table(database(), QStringLiteral("scrwb")), lines);
    auto restored = Database::open(database());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->scalar(QStringLiteral("pragma user_version")).toInt(), SchemaVersion);
    std::vector<Row> restoredSchema;
    ASSERT_TRUE(restored->query(schema, {}, restoredSchema).ok());
    EXPECT_EQ(restoredSchema, ownSchema);
    EXPECT_EQ(bytes(backup), chosen);
}

// A connection open and idle through a restore (another program's, say)
// reads the restored database at its next read, and what it writes then is
// stored in the file the program reads: no connection is left on an old file.
TEST_F(RestoreTest, AConnectionOpenThroughARestoreReadsAndWritesTheRestoredDatabase)
{
    const QString backup = path(QStringLiteral("saved.db"));
    close(run(QStringLiteral("sjbf"), backup, QStringLiteral("数据备份完成!!")));
    const auto lines = table(backup, QStringLiteral("scrwb"));
    auto other = Database::open(database());
    ASSERT_TRUE(other);
    // Its own work before the restore: its cache holds the old pages.
    ASSERT_TRUE(other->exec(QStringLiteral("delete from scrwb where rowid > 5")).ok());
    ASSERT_TRUE(other->exec(QStringLiteral("insert into mc values (?)"), {QStringLiteral("a")}).ok());
    ASSERT_NE(table(*other, QStringLiteral("scrwb")), lines);

    close(run(QStringLiteral("sjhf"), backup, Done));
    EXPECT_EQ(table(*other, QStringLiteral("scrwb")), lines);
    EXPECT_EQ(table(*other, QStringLiteral("mc")), std::vector<QStringList>{}) << "the backup's rows only";
    const Status write = other->exec(QStringLiteral("insert into mc values (?)"), {QStringLiteral("b")});
    EXPECT_TRUE(write.ok()) << write.message().toStdString();
    const std::vector<QStringList> written{{QStringLiteral("1"), QStringLiteral("b")}};
    EXPECT_EQ(table(database(), QStringLiteral("mc")), written);
    EXPECT_EQ(table(db(), QStringLiteral("mc")), written) << "the program's own connection reads it too";
    EXPECT_EQ(db().scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

// The restore writes into the database file itself: the file keeps its
// inode, its permissions and every name it has (a second link reads the
// restored database), whatever the page size of the backup.
TEST_F(RestoreTest, TheDatabaseFileStaysTheSameFileWithItsPermissionsAndLinks)
{
    const QString link = path(QStringLiteral("linked.db"));
    ASSERT_EQ(::link(QFile::encodeName(database()).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(database()).constData(), 0640), 0);
    const ino_t inode = fileStatus(database()).st_ino;
    for (const int pageSize : {1024, 4096, 8192}) {
        SCOPED_TRACE(testing::Message() << "a backup with pages of " << pageSize << " bytes");
        const QString backup = path(QStringLiteral("pages%1.db").arg(pageSize));
        ASSERT_TRUE(QFile::copy(database(), backup));
        {
            auto d = Database::open(backup);
            ASSERT_TRUE(d);
            ASSERT_TRUE(d->exec(QStringLiteral("pragma page_size = %1").arg(pageSize)).ok());
            ASSERT_TRUE(d->exec(QStringLiteral("vacuum")).ok());
            ASSERT_TRUE(d->exec(QStringLiteral("insert into mc values (?)"), {QString::number(pageSize)}).ok());
            ASSERT_EQ(d->scalar(QStringLiteral("pragma page_size")).toInt(), pageSize);
        }
        const auto lines = table(backup, QStringLiteral("scrwb"));
        const auto names = table(backup, QStringLiteral("mc"));
        ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb where rowid > 2")).ok());

        close(run(QStringLiteral("sjhf"), backup, Done));
        const struct stat st = fileStatus(database());
        EXPECT_EQ(st.st_ino, inode);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_nlink, 2u);
        EXPECT_EQ(table(link, QStringLiteral("scrwb")), lines);
        EXPECT_EQ(table(link, QStringLiteral("mc")), names);
        auto restored = Database::open(database());
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->scalar(QStringLiteral("pragma page_size")).toInt(), pageSize);
        EXPECT_EQ(restored->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// A restore written in place commits by deleting the database's journal.
// Told done, it is on the disk: the folder is synced after that deletion,
// else a power cut could bring the journal back and the next start would
// roll the whole restore back.
TEST_F(RestoreTest, TheRestoresCommitIsSyncedIntoItsFolderBeforeItIsToldDone)
{
    const QString backup = path(QStringLiteral("saved.db"));
    close(run(QStringLiteral("sjbf"), backup, QStringLiteral("数据备份完成!!")));
    ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb where rowid > 5")).ok());

    std::vector<DeletedFiles::Deletion> atDone;
    {
        const DeletedFiles deleted;
        Form *f = open(QStringLiteral("sjhf"));
        ASSERT_TRUE(f);
        fileDialogs.answer(backup);
        click(f, QStringLiteral("Command1"));
        messages.expect(Done);
        click(f, QStringLiteral("Command3"));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, Done);
        atDone = deleted.deletions();
        close(f);
    }
    EXPECT_EQ(table(database(), QStringLiteral("scrwb")), table(backup, QStringLiteral("scrwb")));
    std::vector<bool> journalDeletions;
    for (const DeletedFiles::Deletion &d : atDone) {
        // The copy's own journal, beside it under a temporary name, is no commit of the live file.
        if (d.path == QFileInfo(database()).absoluteFilePath() + QStringLiteral("-journal"))
            journalDeletions.push_back(d.folderSynced);
    }
    EXPECT_EQ(journalDeletions, std::vector<bool>{true}) << "the one commit of the live file, its folder synced";

    // The program's own saves keep their level.
    EXPECT_EQ(db().scalar(QStringLiteral("pragma synchronous")).toInt(), 2) << "full";
}

// Where there is no database to keep, the backup is put in its place: a
// database file deleted while the program runs, or a file that is no
// database at all.
TEST_F(RestoreTest, ADatabaseFileThatIsGoneOrNoDatabaseIsRestored)
{
    const QString backup = path(QStringLiteral("saved.db"));
    close(run(QStringLiteral("sjbf"), backup, QStringLiteral("数据备份完成!!")));
    const auto lines = table(backup, QStringLiteral("scrwb"));
    const struct
    {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"gone", [this] { ASSERT_TRUE(QFile::remove(database())); }},
        {"a text file",
         [this] { write(database(), "这是一个文本文件\r\nnot a database at all, long enough for a header\r\n"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        close(run(QStringLiteral("sjhf"), backup, Done));
        EXPECT_EQ(table(database(), QStringLiteral("scrwb")), lines);
        EXPECT_EQ(pages(database()), pages(backup));
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*prdx.db*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("prdx.db")});
    }
}

TEST_F(RestoreTest, CancellingTheDialogOrChoosingTheDatabaseItselfChangesNothing)
{
    const QByteArray live = bytes(database());
    Form *f = open(QStringLiteral("sjhf"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("数据恢复"));
    fileDialogs.answer(std::nullopt);
    click(f, QStringLiteral("Command1"));
    EXPECT_FALSE(button(f, QStringLiteral("Command3"))->isEnabled());
    EXPECT_EQ(box(f, QStringLiteral("Text1"))->text(), QString());
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_FALSE(fileDialogs.asked[0].save);
    EXPECT_EQ(fileDialogs.asked[0].filter, QStringLiteral("文本文件(*.db)"));
    close(f);

    const QString alias = path(QStringLiteral("alias.db"));
    ASSERT_TRUE(QFile::link(database(), alias));
    close(run(QStringLiteral("sjhf"), alias, Done));
    EXPECT_EQ(bytes(database()), live);
    EXPECT_TRUE(QFileInfo(alias).isSymLink());

    // Emptied by hand after a choice.
    f = open(QStringLiteral("sjhf"));
    fileDialogs.answer(alias);
    click(f, QStringLiteral("Command1"));
    type(f, QStringLiteral("Text1"), QString());
    messages.expect(QStringLiteral("请先选择恢复的数据"));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(bytes(database()), live);
}

// What SQLite reads in a database file as a new connection finds it (a hot
// journal beside it played back): its integrity check, then the number of
// order lines and of names in its schema.
QStringList readBack(const QString &file)
{
    sqlite3 *raw = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        for (const char *sql :
             {"pragma integrity_check", "select count(*) from scrwb", "select count(*) from sqlite_master"}) {
            sqlite3_stmt *stmt = nullptr;
            QString value;
            if (sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            else
                value = QStringLiteral("<%1>").arg(QString::fromUtf8(sqlite3_errmsg(raw)));
            sqlite3_finalize(stmt);
            out.append(value);
        }
    sqlite3_close(raw);
    return out;
}

// A restore killed at any of its steps (a power cut, the program killed)
// leaves the database whole, with its old contents or the new ones: before
// the copy into the live file, half way through it and after it. Also when a
// journal that another program's killed write left lies beside it: the
// journal is played back into the old contents, never dropped from under
// them. The kill is real: a child process ends at the step.
TEST_F(RestoreTest, AKillAtAnyStepLeavesTheOldOrTheNewContentsWhole)
{
    const QString backup = path(QStringLiteral("saved.db"));
    // Larger than SQLite's page cache: half way, part of it is in the live
    // file itself, and only the journal tells the old contents.
    ASSERT_TRUE(
        db().exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                 "insert into mc select hex(randomblob(1500)) from n"))
            .ok());
    ASSERT_TRUE(copyDatabase(database(), backup).ok());
    const QStringList restored = readBack(backup);
    ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb where rowid > 5")).ok());
    ASSERT_TRUE(db().exec(QStringLiteral("delete from mc")).ok());
    const QString old = path(QStringLiteral("old.db"));
    ASSERT_TRUE(QFile::copy(database(), old));
    const QStringList kept = readBack(old);
    ASSERT_NE(kept, restored);

    // Another program's write of a large change, killed half way.
    const char *halfWrite = "delete from scrwb; create table leftover(x); "
                            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
                            "insert into leftover select hex(randomblob(3000)) from n;";
    const struct
    {
        RestoreStep step;
        bool journal;
        const QStringList &expected;
    } cases[] = {
        {RestoreStep::Copied, false, kept},      {RestoreStep::Writing, false, kept},
        {RestoreStep::Written, false, restored}, {RestoreStep::Copied, true, kept},
        {RestoreStep::Writing, true, kept},      {RestoreStep::Written, true, restored},
    };
    for (const auto &c : cases) {
        const char *const steps[] = {"copied", "writing", "written"};
        SCOPED_TRACE(testing::Message() << "killed when " << steps[int(c.step)]
                                        << (c.journal ? ", a journal beside the file" : ""));
        for (const char *suffix : {"", "-journal"})
            QFile::remove(database() + QString::fromLatin1(suffix));
        ASSERT_TRUE(QFile::copy(old, database()));
        if (c.journal) {
            ASSERT_TRUE(LeaveHalfWrittenChange(database(), halfWrite));
            const QString alone = path(QStringLiteral("alone.db"));
            QFile::remove(alone);
            ASSERT_TRUE(QFile::copy(database(), alone));
            ASSERT_NE(readBack(alone), kept) << "without its journal the file holds half a change";
        }

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const RestoreStep at = c.step;
            setRestoreStepHook([&, at](RestoreStep step) {
                if (step != at)
                    return;
                // Half way is once the file itself, read without the journal,
                // no longer holds the old contents.
                if (step == RestoreStep::Writing) {
                    const QString alone = path(QStringLiteral("alone.db"));
                    QFile::remove(alone);
                    if (!QFile::copy(database(), alone) || readBack(alone) == kept)
                        return;
                }
                ::_exit(0);
            });
            (void)restoreDatabase(backup, database(), QStringLiteral(":/db/prdx.sql"));
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restore reached the step";

        EXPECT_EQ(readBack(database()), c.expected);
        EXPECT_FALSE(QFileInfo::exists(database() + QStringLiteral("-journal")));
    }
}

// Another program in the middle of a write or a read holds the database's
// lock: the restore waits for it a while, then gives up and says so, and
// that program's write goes in whole.
TEST_F(RestoreTest, AnotherProgramsLockRefusesTheRestoreAndItsWriteIsKept)
{
    const QString backup = path(QStringLiteral("saved.db"));
    ASSERT_TRUE(copyDatabase(database(), backup).ok());
    const char *const holds[] = {
        "begin exclusive; insert into mc values ('pending')",
        "begin immediate; insert into mc values ('pending')",
        "insert into mc values ('pending'); begin; select count(*) from mc",
    };
    for (const char *hold : holds) {
        SCOPED_TRACE(hold);
        ASSERT_TRUE(db().exec(QStringLiteral("delete from mc")).ok());
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database()).constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, hold, nullptr, nullptr, nullptr), SQLITE_OK);
        const QByteArray live = bytes(database());

        Form *f =
            run(QStringLiteral("sjhf"), backup,
                QStringLiteral("数据恢复失败，数据库未作改动：无法把 %1 复制到 %2：数据库正被其他程序使用，请稍后再试")
                    .arg(backup, database()));
        EXPECT_EQ(bar(f)->value(), 0);
        EXPECT_EQ(bytes(database()), live);
        EXPECT_EQ(sqlite3_exec(other, "commit", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close(other);
        close(f);
        auto after = Database::open(database());
        ASSERT_TRUE(after);
        EXPECT_EQ(
            after->scalar(QStringLiteral("select count(*) from mc where mc = ?"), {QStringLiteral("pending")}).toInt(),
            1);
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*prdx.db*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("prdx.db")});
    }
}

// A window of ours still reading its lines in the background (a large query
// just opened) is no other program: its reading gives way to the restore as
// it does to a save, and the restore is done.
TEST_F(RestoreTest, AWindowOfOursStillReadingItsLinesGivesWayToTheRestore)
{
    const QString backup = path(QStringLiteral("saved.db"));
    ASSERT_TRUE(copyDatabase(database(), backup).ok());
    const auto lines = table(backup, QStringLiteral("scrwb"));
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 0; i < 700; ++i)
            insert(QStringLiteral("scrwb"), {QStringLiteral("n%1").arg(i), QStringLiteral("1")});
        return Status();
    }));

    LoaderHold hold;
    ASSERT_TRUE(open(QStringLiteral("scrwdcz")));
    ASSERT_TRUE(hold.waitUntilHeld()) << "the query window's lines are still arriving";

    Form *f = run(QStringLiteral("sjhf"), backup, Done);
    EXPECT_EQ(bar(f)->value(), 10000);
    EXPECT_TRUE(table(database(), QStringLiteral("scrwb")) == lines) << "the backup's lines, not the 700 added";
    hold.release();
    processEvents();
}

// A backup with an unfinished write of its own beside it: only the program
// that wrote it can finish that write, and the user is told so.
TEST_F(RestoreTest, ABackupWithAJournalBesideItIsRefusedWithWhatToDo)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("saved"))));
    const QString backup = path(QStringLiteral("saved/monday.db"));
    ASSERT_TRUE(copyDatabase(database(), backup).ok());
    ASSERT_TRUE(LeaveHotJournal(backup));
    const QByteArray live = bytes(database());

    Form *f =
        run(QStringLiteral("sjhf"), backup,
            QStringLiteral("数据恢复失败，数据库未作改动：文件 %1 旁有未完成的写入（日志文件 monday.db-journal），"
                           "请先用写入它的程序打开它一次，或选择另一个备份文件")
                .arg(backup));
    EXPECT_EQ(messages.shown.back().icon, Icon::Warning);
    EXPECT_EQ(bar(f)->value(), 0);
    EXPECT_EQ(bytes(database()), live);
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("-journal"))) << "the chosen file is only read";
}

} // namespace
} // namespace prdx::test
