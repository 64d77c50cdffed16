#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramLock.h"
#include "platform/RecordSet.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"
#include "support/LeftJournal.h"
#include "support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sqlite3.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace prdx::test {
namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DatabaseFile, AMissingFileIsCreatedWithEveryTableAndTheTwoCompanyRecords)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("new/prdx"));
    ASSERT_TRUE(prepareProgramFolder(folder).ok());
    auto db = Database::open(folder + QStringLiteral("/prdx.db"));
    ASSERT_TRUE(db);
    const std::pair<const char *, int> tables[] = {{"scrwb", 33}, {"bssz", 18}, {"mc", 1},    {"dwgl", 1},
                                                   {"rygl", 1},   {"ytb", 1},   {"pmgg", 20}, {"khb", 19}};
    for (const auto &[table, columns] : tables)
        EXPECT_EQ(db->tableColumns(QString::fromLatin1(table)).size(), columns) << table;
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from bssz")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("pragma user_version")).toInt(), SchemaVersion);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from scrwb")).toInt(), 0);
    const QString firstName = db->scalar(QStringLiteral("select gsmc from bssz order by rowid limit 1")).toString();
    EXPECT_FALSE(firstName.isEmpty());
    EXPECT_NE(firstName.at(0).unicode() < 128, true) << "the Chinese profile comes first";

    auto sjk = Database::open(folder + QStringLiteral("/sjk.db"));
    ASSERT_TRUE(sjk);
    EXPECT_EQ(sjk->tableColumns(QStringLiteral("ytb")), QStringList{QStringLiteral("yt")});
    EXPECT_EQ(sjk->tableColumns(QStringLiteral("khb")).size(), 6);
}

// Without HOME (a service account) the data go to the account's own home
// folder, never under the file system's root.
TEST(ProgramFolder, WithoutHomeTheAccountsHomeFolderIsUsed)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    QString folder;
    const Status s = defaultProgramFolder(folder);
    const QByteArray homeAfter = qgetenv("HOME");
    qputenv("HOME", home);
    if (!dataHome.isNull())
        qputenv("XDG_DATA_HOME", dataHome);
    const struct passwd *account = ::getpwuid(::getuid());
    ASSERT_TRUE(account && account->pw_dir && std::string(account->pw_dir) != "/");
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(folder, QFile::decodeName(account->pw_dir) + QStringLiteral("/.local/share/prdx"));
    EXPECT_EQ(homeAfter, QByteArray(account->pw_dir));
}

TEST(DatabaseFile, AnExistingFileIsOpenedAsItIsAndNoTableIsCreated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    {
        auto db = Database::open(dir.filePath(QStringLiteral("prdx.db")));
        ASSERT_TRUE(db->exec(QStringLiteral("drop table khb")).ok());
    }
    const QByteArray before = readAll(dir.filePath(QStringLiteral("prdx.db")));
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("prdx.db"))), before);
}

TEST(DatabaseFile, AFileThatIsNoDatabaseIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prdx.db"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is a text file, not a database\n");
    }
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    QString error;
    EXPECT_FALSE(Database::open(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("this is a text file, not a database\n"));

    EXPECT_FALSE(Database::open(dir.filePath(QStringLiteral("missing.db")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.db")));
}

TEST(DatabaseFile, ATransactionStoresAllOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    auto db = Database::open(dir.filePath(QStringLiteral("prdx.db")));
    const Status s = db->transaction([&] {
        if (Status a = db->exec(QStringLiteral("insert into mc values (?)"), {QStringLiteral("a")}); !a)
            return a;
        return db->exec(QStringLiteral("insert into no_such_table values (1)"));
    });
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from mc")).toInt(), 0);
}

// Another program holds the database: every reader and writer says so, in
// Chinese, rather than calling the file no database or a table missing.
class LockedDatabaseFile : public AppFixture
{
protected:
    // Another program's exclusive lock on the file, held until released.
    void lock()
    {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path(QStringLiteral("prdx.db"))).constData(), &m_other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void TearDown() override
    {
        if (m_other)
            sqlite3_close(m_other);
        AppFixture::TearDown();
    }
    sqlite3 *m_other = nullptr;
};

TEST_F(LockedDatabaseFile, IsNamedAsInUseByAnotherProgram)
{
    const QString inUse = QStringLiteral("数据库正被其他程序使用，请稍后再试");
    const QString file = path(QStringLiteral("prdx.db"));
    auto live = Database::open(file);
    ASSERT_TRUE(live);
    ASSERT_TRUE(live->exec(QStringLiteral("insert into mc values (?)"), {QStringLiteral("a")}).ok());
    RecordSet walked(live.get(), QStringLiteral("mc"));
    ASSERT_TRUE(walked.refresh().ok());
    lock();

    QString error;
    EXPECT_FALSE(Database::open(file, &error));
    EXPECT_EQ(error, QStringLiteral("无法打开数据库文件 %1：%2").arg(file, inUse));

    const Status write = live->exec(QStringLiteral("insert into mc values (?)"), {QStringLiteral("a")});
    EXPECT_EQ(write.message(), inUse);
    QVariant value = 1;
    EXPECT_EQ(live->scalar(QStringLiteral("select count(*) from mc"), {}, value).message(), inUse);
    EXPECT_FALSE(value.isValid());
    QStringList columns;
    EXPECT_EQ(live->tableColumns(QStringLiteral("mc"), columns).message(), inUse) << "not an empty table";
    bool found = true;
    EXPECT_EQ(live->hasTable(QStringLiteral("mc"), found).message(), inUse) << "not a missing table";
    // A window's record set, read afresh or walked, says the same.
    RecordSet reread(live.get(), QStringLiteral("mc"));
    EXPECT_EQ(reread.refresh().message(), inUse);
    EXPECT_EQ(walked.forEachRow([](const RecordSet::WalkedRow &) { return true; }).message(), inUse);

    messages.expect(QStringLiteral("无法打开数据库文件 %1：%2").arg(file, inUse));
    EXPECT_TRUE(open(QStringLiteral("bssz")));

    sqlite3_close(m_other);
    m_other = nullptr;
    EXPECT_TRUE(Database::open(file, &error)) << error.toStdString();
    EXPECT_TRUE(live->scalar(QStringLiteral("select count(*) from mc"), {}, value).ok());
    EXPECT_TRUE(live->tableColumns(QStringLiteral("mc"), columns).ok());
    EXPECT_EQ(columns, QStringList{QStringLiteral("mc")});
    EXPECT_TRUE(reread.refresh().ok());
    EXPECT_EQ(reread.recordCount(), 1);
    EXPECT_TRUE(live->hasTable(QStringLiteral("mc"), found).ok());
    EXPECT_TRUE(found);
    EXPECT_TRUE(live->hasTable(QStringLiteral("none"), found).ok());
    EXPECT_FALSE(found);
}

// In the words the program uses for any file; an I/O or open failure by the
// system's reason where SQLite knows it; never SQLite's English text.
TEST(SqliteFailureText, TheCommonFailuresAreToldInChinese)
{
    const struct
    {
        int code;
        int systemError;
        const char16_t *text;
    } cases[] = {
        {SQLITE_READONLY, 0, u"数据库文件是只读的，无法写入"},
        {SQLITE_FULL, 0, u"磁盘已满"},
        {SQLITE_BUSY, 0, u"数据库正被其他程序使用，请稍后再试"},
        {SQLITE_LOCKED, 0, u"数据库正被其他程序使用，请稍后再试"},
        {SQLITE_IOERR_WRITE, 0, u"读写数据库文件时出错（磁盘或文件系统错误）"},
        {SQLITE_IOERR_WRITE, ENOSPC, u"磁盘已满"},
        {SQLITE_IOERR_FSYNC, EIO, u"磁盘读写出错（可能是磁盘损坏或已被拔出）"},
        {SQLITE_IOERR_NOMEM, 0, u"内存不足"},
        {SQLITE_CANTOPEN, 0, u"无法打开数据库文件"},
        {SQLITE_CANTOPEN, EACCES, u"没有访问权限"},
        {SQLITE_CANTOPEN_ISDIR, EISDIR, u"这是一个文件夹，不是文件"},
        {SQLITE_CORRUPT, 0, u"数据库文件已损坏"},
        {SQLITE_NOTADB, 0, u"不是有效的数据库文件"},
        {SQLITE_READONLY_DBMOVED, 0, u"数据库文件已被替换，请关闭窗口后重新打开"},
        {SQLITE_READONLY_DIRECTORY, 0,
         u"无法在数据库文件所在的文件夹中写入：没有写入权限（写入数据库时要在其中建立日志文件）"},
        {SQLITE_READONLY_ROLLBACK, 0,
         u"数据库文件旁有未完成的写入（日志文件），可能有其他程序正在写入，或上次程序异常退出；"
         u"请关闭其他程序后重新启动本程序再试"},
        {SQLITE_CONSTRAINT_TRIGGER, 0, u"some detail"},
        {SQLITE_CONSTRAINT_UNIQUE, 0, u"数据不符合数据库的约束（错误号 2067）"},
        {SQLITE_CONSTRAINT_NOTNULL, 0, u"数据不符合数据库的约束（错误号 1299）"},
        {SQLITE_INTERRUPT, 0, u"操作已中止"},
        {SQLITE_ERROR, 0, u"数据库操作出错（错误号 1）"},
        {SQLITE_MISUSE, 0, u"数据库操作出错（错误号 21）"},
        {SQLITE_OK, 0, u"some detail"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SqliteFailureText(c.code, QStringLiteral("some detail"), c.systemError), QString::fromUtf16(c.text))
            << c.code << " " << c.systemError;
    // A pasted search text too long for a like pattern; a file that lacks a
    // table or column of ours names it.
    const std::pair<const char *, const char16_t *> errors[] = {
        {"LIKE or GLOB pattern too complex", u"要查找的文字太长"},
        {"no such table: rygl", u"数据库中没有数据表 rygl"},
        {"no such column: bh", u"数据库中没有字段 bh"},
    };
    for (const auto &[detail, text] : errors)
        EXPECT_EQ(SqliteFailureText(SQLITE_ERROR, QString::fromLatin1(detail)), QString::fromUtf16(text)) << detail;
    // Every failure of SQLite's but a constraint's, whatever SQLite said and whatever errno was.
    for (int code = SQLITE_ERROR; code <= SQLITE_NOTADB; ++code) {
        if (code == SQLITE_CONSTRAINT)
            continue;
        for (const int systemError : {0, ENOSPC})
            EXPECT_FALSE(SqliteFailureText(code, QStringLiteral("disk I/O error"), systemError)
                             .contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                << code << " " << systemError;
    }
}

// A save's failure names the database file once where the reason is about
// the file, and reads as it did where it is not.
TEST(DatabaseWriteFailureText, NamesTheFileOnceWhereTheReasonIsAboutIt)
{
    const QString file = QStringLiteral("/data/prdx/prdx.db");
    const struct
    {
        QString reason;
        const char16_t *told;
    } cases[] = {
        {SqliteFailureText(SQLITE_FULL, {}), u"无法写入数据库文件 prdx.db：磁盘已满"},
        {SqliteFailureText(SQLITE_IOERR_WRITE, {}, EIO),
         u"无法写入数据库文件 prdx.db：磁盘读写出错（可能是磁盘损坏或已被拔出）"},
        {SqliteFailureText(SQLITE_READONLY, {}), u"数据库文件 prdx.db 是只读的，无法写入"},
        {SqliteFailureText(SQLITE_READONLY_DIRECTORY, {}),
         u"无法在数据库文件 prdx.db 所在的文件夹中写入：没有写入权限（写入数据库时要在其中建立日志文件）"},
        {SqliteFailureText(SQLITE_CORRUPT, {}), u"数据库文件 prdx.db 已损坏"},
        {SqliteFailureText(SQLITE_NOTADB, {}), u"不是有效的数据库文件 prdx.db"},
        {SqliteFailureText(SQLITE_BUSY, {}), u"数据库正被其他程序使用，请稍后再试"},
        {SqliteFailureText(SQLITE_IOERR_NOMEM, {}), u"内存不足"},
        {SqliteFailureText(SQLITE_CONSTRAINT_UNIQUE, {}), u"数据不符合数据库的约束（错误号 2067）"},
        {QStringLiteral("文字“数据库文件”含有无法保存的字符，请删除后重新输入"),
         u"文字“数据库文件”含有无法保存的字符，请删除后重新输入"},
        {QStringLiteral("无法打开数据库文件 /data/prdx/prdx.db：磁盘已满"),
         u"无法打开数据库文件 /data/prdx/prdx.db：磁盘已满"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DatabaseWriteFailureText(file, c.reason), QString::fromUtf16(c.told)) << c.reason.toStdString();
    EXPECT_EQ(DatabaseWriteFailureText(QStringLiteral("/data/prdx/sjk.db"), SqliteFailureText(SQLITE_FULL, {})),
              QStringLiteral("无法写入数据库文件 sjk.db：磁盘已满"));
}

// A journal that a killed writer left beside the file, found by a
// connection that may not play it back (a backup's, a job's reading one):
// told as what it is, with the journal's name, never as a read-only file.
TEST(SqliteFailureText, AJournalLeftBesideTheFileIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    const QString file = dir.filePath(QStringLiteral("prdx.db"));
    ASSERT_TRUE(LeaveHotJournal(file));

    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(reader, "select count(*) from scrwb", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(SqliteLastFailure(reader),
              QStringLiteral("数据库文件旁有未完成的写入（日志文件 prdx.db-journal），可能有其他程序正在写入，"
                             "或上次程序异常退出；请关闭其他程序后重新启动本程序再试"));
    sqlite3_close(reader);
}

// A text SQLite would store otherwise than it stands (a lone surrogate turns
// into "?") is refused with a message, and nothing is stored.
TEST(DatabaseFile, ATextThatCannotBeStoredAsItStandsIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    auto db = Database::open(dir.filePath(QStringLiteral("prdx.db")));
    ASSERT_TRUE(db);
    const QString lone = QStringLiteral("A") + QChar(char16_t(0xD83D)) + QStringLiteral("B");
    const Status s = db->exec(QStringLiteral("insert into mc values (?)"), {lone});
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("无法保存的字符"))) << s.message().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from mc")).toInt(), 0);

    // A whole pair (an emoji) and a NUL inside a text are stored as they stand.
    const QString whole = QStringLiteral("A") + QString::fromUtf16(u"\U0001F600") + QChar(u'\0') + QStringLiteral("B");
    ASSERT_TRUE(db->exec(QStringLiteral("insert into mc values (?)"), {whole}).ok());
    EXPECT_EQ(db->scalar(QStringLiteral("select mc from mc")).toString(), whole);
}

// A file of the first version (no index on the order number) is brought up
// to date at start, once, in one transaction; a later start writes nothing.
TEST(DatabaseFile, AnExistingFileOfTheFirstVersionGetsTheIndexOnceAtStart)
{
    const QString schema = QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by name");
    QTemporaryDir fresh;
    ASSERT_TRUE(prepareProgramFolder(fresh.path()).ok());
    std::vector<Row> newSchema;
    ASSERT_TRUE(Database::open(fresh.filePath(QStringLiteral("prdx.db")))->query(schema, {}, newSchema).ok());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prdx.db"));
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    {
        auto old = Database::open(file);
        ASSERT_TRUE(old);
        ASSERT_TRUE(old->exec(QStringLiteral("drop index scrwb_bh")).ok());
        ASSERT_TRUE(old->exec(QStringLiteral("pragma user_version = 1")).ok());
        for (const char *bh : {"12 ", "7", " 12"})
            ASSERT_TRUE(old->exec(QStringLiteral("insert into scrwb (bh) values (?)"), {QString::fromLatin1(bh)}).ok());
    }

    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    auto db = Database::open(file);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar(QStringLiteral("pragma user_version")).toInt(), 2);
    std::vector<Row> upgraded;
    ASSERT_TRUE(db->query(schema, {}, upgraded).ok());
    EXPECT_EQ(upgraded, newSchema) << "the same objects as a new file";
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from scrwb where trim(bh) = '12'")).toInt(), 2);
    db.reset();

    const QByteArray once = readAll(file);
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    EXPECT_EQ(readAll(file), once) << "a second start changes nothing";
}

// An upgrade that fails part way stores nothing of it: the file keeps its
// version and is tried again at the next start.
TEST(DatabaseFile, AFailedUpgradeLeavesTheFileAtItsVersion)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prdx.db"));
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    {
        auto old = Database::open(file);
        ASSERT_TRUE(old);
        ASSERT_TRUE(old->exec(QStringLiteral("drop index scrwb_bh")).ok());
        ASSERT_TRUE(old->exec(QStringLiteral("pragma user_version = 1")).ok());
        // Something of that name already there: the index cannot be made.
        ASSERT_TRUE(old->exec(QStringLiteral("create table scrwb_bh (a text)")).ok());
    }
    const QByteArray before = readAll(file);
    EXPECT_FALSE(prepareProgramFolder(dir.path()).ok());
    EXPECT_EQ(readAll(file), before);
}

TEST(DatabaseFile, UnsignedValuesAbove2To63AreStoredAsTheirDigits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(prepareProgramFolder(dir.path()).ok());
    auto db = Database::open(dir.filePath(QStringLiteral("prdx.db")));
    ASSERT_TRUE(db);
    const std::pair<QVariant, const char *> cases[] = {
        {QVariant(quint64(18446744073709551615ULL)), "18446744073709551615"},
        {QVariant(quint64(9223372036854775808ULL)), "9223372036854775808"},
        {QVariant(quint64(9223372036854775807ULL)), "9223372036854775807"},
        {QVariant(qint64(-9223372036854775807LL - 1)), "-9223372036854775808"},
        {QVariant(uint(4294967295U)), "4294967295"},
    };
    for (const auto &[value, digits] : cases) {
        SCOPED_TRACE(digits);
        ASSERT_TRUE(db->exec(QStringLiteral("delete from mc")).ok());
        ASSERT_TRUE(db->exec(QStringLiteral("insert into mc values (?)"), {value}).ok());
        EXPECT_EQ(db->scalar(QStringLiteral("select mc from mc")), QVariant(QString::fromLatin1(digits)));
    }
}

// A second copy of the program on the same data folder is refused for as long
// as the first runs; a copy that was killed leaves nothing in the way.
TEST(ProgramLock, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    QTemporaryDir other;
    const QString running = QStringLiteral("澄屿生产管理已在运行");
    {
        ProgramLock first;
        ASSERT_TRUE(first.take(dir.path()).ok());
        ProgramLock second;
        const Status refused = second.take(dir.path());
        EXPECT_EQ(refused.message(), running);
        EXPECT_TRUE(second.heldByAnother());
        EXPECT_FALSE(second.held());
        ProgramLock elsewhere;
        EXPECT_TRUE(elsewhere.take(other.path()).ok()) << "another data folder is another program";
    }
    ProgramLock after;
    EXPECT_TRUE(after.take(dir.path()).ok());
}

TEST(ProgramLock, ALockLeftByAKilledCopyIsTakenOver)
{
    QTemporaryDir dir;
    const QByteArray lockFile = QFile::encodeName(dir.filePath(QString::fromLatin1(ProgramLockFile)));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other copy: holds the lock as the program does, until killed.
        const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0644);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
        if (::write(ready[1], &ok, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, '1');
    ProgramLock second;
    EXPECT_EQ(second.take(dir.path()).message(), QStringLiteral("澄屿生产管理已在运行"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(second.take(dir.path()).ok());
    EXPECT_TRUE(second.held());
}

// A lock file that cannot be made is named once, with its reason in words.
TEST(ProgramLock, ALockFileThatCannotBeMadeIsNamedWithItsReason)
{
    QTemporaryDir dir;
    const QString lockFile = dir.filePath(QString::fromLatin1(ProgramLockFile));
    const QString asFile = dir.filePath(QStringLiteral("a file"));
    {
        QFile f(asFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct
    {
        const char *what;
        std::function<void()> make;
        QString folder;
        QString message;
    } cases[] = {
        {"a folder in its place", [&] { ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(ProgramLockFile))); },
         dir.path(), QStringLiteral("无法建立锁文件 %1：这是一个文件夹，不是文件").arg(lockFile)},
        {"a link in its place", [&] { ASSERT_TRUE(QFile::link(asFile, lockFile)); }, dir.path(),
         QStringLiteral("无法建立锁文件 %1：这是一个链接，不是文件").arg(lockFile)},
        {"a file where the folder should be", [] {}, asFile + QStringLiteral("/prdx"),
         QStringLiteral("无法创建程序文件夹 %1：路径中的 %2 是一个文件，不是文件夹")
             .arg(asFile + QStringLiteral("/prdx"), asFile)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lockFile);
        QDir(dir.path()).rmdir(QString::fromLatin1(ProgramLockFile));
        c.make();
        ProgramLock lock;
        const Status s = lock.take(c.folder);
        EXPECT_EQ(s.message(), c.message);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.heldByAnother());
    }
}

// A data folder in which no file can be made while the database file in it
// may be written: SQLite cannot make the journal of a write there. The user
// is told of the folder, where SQLite says so (the folder's permissions) and
// where it only fails to open the journal (a folder nobody may change); a
// database file that is read-only itself is still told as one.
class UnwritableDataFolder : public AppFixture
{};

TEST_F(UnwritableDataFolder, IsToldAsTheFolderNeverAsAReadOnlyFile)
{
    const QString database = path(QStringLiteral("prdx.db"));
    const QString folderTold =
        QStringLiteral("添加失败：无法在文件夹 %1 中写入：没有写入权限（写入数据库时要在其中建立日志文件）")
            .arg(folder());
    const struct
    {
        const char *what;
        UnwritableFolder::Way way;
        unsigned fileMode;
        QString told;
    } cases[] = {
        {"the folder's permissions", UnwritableFolder::Way::Permissions, 0666, folderTold},
        {"a folder nobody may change", UnwritableFolder::Way::Immutable, 0666, folderTold},
        {"a read-only database file as well", UnwritableFolder::Way::Permissions, 0444,
         QStringLiteral("添加失败：数据库文件 prdx.db 是只读的，无法写入")},
    };
    const std::vector<QStringList> before = rows(QStringLiteral("rygl"));
    bool anyClosed = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), c.fileMode), 0);
        {
            const UnwritableFolder shut(folder(), c.way);
            if (shut.closed()) {
                anyClosed = true;
                Form *f = open(QStringLiteral("rytj"));
                ASSERT_TRUE(f);
                type(f, QStringLiteral("Text1"), QStringLiteral("张三"));
                messages.expect(c.told);
                click(f, QStringLiteral("Command1"));
                EXPECT_EQ(box(f, QStringLiteral("Text1"))->text(), QStringLiteral("张三")) << "the typed name stays";
                Forms::instance().unloadAll();
                processEvents();
            }
        }
        ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0644), 0);
        EXPECT_EQ(rows(QStringLiteral("rygl")), before) << "nothing stored";
        EXPECT_FALSE(QFileInfo::exists(database + QStringLiteral("-journal")));
    }
    if (!anyClosed)
        GTEST_SKIP() << "no way to close a folder here";
}

class DamagedDatabaseFile : public AppFixture
{};

// A database file that is there but is no database of ours: every window that
// reads it says so, naming the file, and goes on without data; nothing writes
// to the file, and a new start does not make it afresh.
TEST_F(DamagedDatabaseFile, EveryDataWindowNamesTheFileAndLeavesItAsItWas)
{
    struct Damage
    {
        const char *what;
        std::function<void(const QString &)> make;
        QString message; // %1 is the file
    };
    const auto writeFile = [](const QByteArray &content) {
        return [content](const QString &file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        };
    };
    const QString notDatabase = QStringLiteral("文件 %1 不是有效的数据库文件");
    const std::vector<Damage> damages = {
        {"a text file", writeFile("这不是数据库\r\n"), notDatabase},
        {"an empty file", writeFile(QByteArray()), notDatabase},
        {"a damaged header", writeFile(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xff')), notDatabase},
        {"a folder", [](const QString &file) { ASSERT_TRUE(QDir().mkpath(file)); },
         QStringLiteral("无法打开数据库文件 %1：不是文件")},
    };
    // Each window that reads a database when it opens, with its file.
    const std::pair<const char *, const char *> windows[] = {
        {"bssz", "prdx.db"},   {"sjqk", "prdx.db"},  {"scrwd1", "prdx.db"}, {"mcbj", "prdx.db"},  {"rygl", "prdx.db"},
        {"dwgl", "prdx.db"},   {"pmgg1", "prdx.db"}, {"pmgg2", "prdx.db"},  {"pmgg3", "prdx.db"}, {"pmgg4", "prdx.db"},
        {"pmggxz", "prdx.db"}, {"xzczr", "prdx.db"}, {"xzdw", "prdx.db"},   {"mc", "prdx.db"},    {"ytsz2", "sjk.db"},
    };
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        for (const char *name : {"prdx.db", "sjk.db"}) {
            const QString file = path(QString::fromLatin1(name));
            QFile::remove(file);
            QDir(file).removeRecursively();
            d.make(file);
        }
        const QByteArray before = readAll(path(QStringLiteral("prdx.db")));
        const QStringList files = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        for (const auto &[window, file] : windows) {
            SCOPED_TRACE(window);
            messages.expect(d.message.arg(path(QString::fromLatin1(file))));
            Form *f = open(QString::fromLatin1(window));
            EXPECT_TRUE(f && f->isLoaded());
            Forms::instance().unloadAll();
            processEvents();
        }
        // The clear window goes on to its guard rather than to the file.
        messages.expect(d.message.arg(path(QStringLiteral("prdx.db"))));
        Form *clear = open(QStringLiteral("sjqk"));
        messages.expect(QStringLiteral("客户数据库不可为空"));
        click(clear, QStringLiteral("Command2"));
        Forms::instance().unloadAll();
        processEvents();

        ASSERT_TRUE(prepareProgramFolder(folder()).ok());
        EXPECT_EQ(readAll(path(QStringLiteral("prdx.db"))), before);
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files)
            << "no journal or new file beside it";
        QString error;
        EXPECT_FALSE(Database::open(path(QStringLiteral("prdx.db")), &error));
        EXPECT_EQ(error, d.message.arg(path(QStringLiteral("prdx.db"))));
    }
}

} // namespace
} // namespace prdx::test
