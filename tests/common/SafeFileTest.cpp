#include "common/SafeFile.h"
#include "platform/ProgramFolder.h"
#include "support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prdx {
namespace {

class SafeFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void put(const QString &name, const QByteArray &bytes = "mine")
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray bytes(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every entry of a folder, hidden ones too.
    QStringList entries(const QString &folder = {}) const
    {
        return QDir(path(folder))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

    static unsigned modeOf(const QString &file)
    {
        struct stat st
        {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    }

    QTemporaryDir m_dir;
};

// At start only what a killed write can have left goes: hidden, the name of
// the file written, the mark, mkstemp's six letters or digits, SQLite's own
// suffix or none; in the program's folder and its prints, a regular file.
// Anything a user may have made that merely looks like it stays.
TEST_F(SafeFileTest, AtStartOnlyTheLeftoversOfKilledWritesAreRemoved)
{
    const QStringList leftovers = {
        QStringLiteral(".prdx.db.prdx-tmp-Ab12Cd"),
        QStringLiteral(".prdx.db.prdx-tmp-Ab12Cd-journal"),
        QStringLiteral(".sjk.db.prdx-tmp-zzzzzz-wal"),
        QStringLiteral(".scrwd4.ini.prdx-tmp-000000"),
        QStringLiteral(".订单 2024.xlsx.prdx-tmp-Q1w2E3"),
        QStringLiteral("prints/.打印-20240305-080409.pdf.prdx-tmp-QwErTy"),
    };
    const QStringList kept = {
        QStringLiteral("prdx.db"),
        QStringLiteral(".prdx.db.Ab12Cd"),                   // no mark: anyone's
        QStringLiteral(".prdx.db.prdx-tmp-Ab12C"),           // five letters
        QStringLiteral(".prdx.db.prdx-tmp-Ab12Cde"),         // seven
        QStringLiteral(".prdx.db.prdx-tmp-Ab_2Cd"),          // not mkstemp's letters
        QStringLiteral(".prdx.db.prdx-tmp-Ab12Cd.bak"),      // something after it
        QStringLiteral(".prdx.db.prdx-tmp-Ab12Cd-journal2"), // no suffix of SQLite's
        QStringLiteral("prdx.db.prdx-tmp-Ab12Cd"),           // not hidden
        QStringLiteral(".prdx-tmp-Ab12Cd"),                  // no name before the mark
        QStringLiteral("notes/.prdx.db.prdx-tmp-Ab12Cd"),    // a folder of the user's
        QStringLiteral("prints/打印-20240305-080409.pdf"),
    };
    for (const QString &name : leftovers + kept)
        put(name);
    // Not regular files: a folder, and a link to a user's file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral(".d.prdx-tmp-AAAAAA")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("prdx.db")), path(QStringLiteral(".l.prdx-tmp-LLLLLL"))));

    removeLeftoverTemporaryFiles(m_dir.path());

    for (const QString &name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_EQ(bytes(name), QByteArray("mine")) << name.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral(".d.prdx-tmp-AAAAAA"))).isDir());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral(".l.prdx-tmp-LLLLLL"))).isSymLink());
}

// The clean-up looks into the data folder's own prints folder only: a
// "prints" that is a link may lead anywhere, to files that merely look like
// leftovers. The data folder itself may be reached through a link.
TEST_F(SafeFileTest, AtStartAPrintsLinkIsNotEntered)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QStringList theirs = {QStringLiteral(".report.pdf.prdx-tmp-Ab12Cd"),
                                QStringLiteral(".orders.db.prdx-tmp-QwErTy-journal")};
    for (const QString &name : theirs) {
        QFile f(outside.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("theirs");
    }
    const QString data = path(QStringLiteral("data"));
    put(QStringLiteral("data/.prdx.db.prdx-tmp-Ab12Cd"));
    ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("data/prints"))));
    ASSERT_TRUE(QFile::link(data, path(QStringLiteral("data-link"))));

    removeLeftoverTemporaryFiles(path(QStringLiteral("data-link")));

    for (const QString &name : theirs) {
        QFile f(outside.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == "theirs") << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data/prints"))).isSymLink());
    EXPECT_EQ(entries(QStringLiteral("data")), QStringList{QStringLiteral("prints")}) << "the data folder's own goes";
}

// A target whose folder is not there is told so, and a file standing where
// its folder, or a folder above it, should be is named: "the folder does
// not exist" would send the user looking for a folder that is a file.
TEST_F(SafeFileTest, ATargetWhoseFolderIsMissingOrAFileIsToldSo)
{
    put(QStringLiteral("report.txt"), "a report");
    const QString report = path(QStringLiteral("report.txt"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("report.txt/backup.db")), path(QStringLiteral("to-below.db"))));
    const struct
    {
        QString target;
        QString told;
    } cases[] = {
        {path(QStringLiteral("report.txt/backup.db")),
         QStringLiteral("所在的文件夹 %1 是一个文件，不是文件夹").arg(report)},
        {path(QStringLiteral("report.txt/sub/backup.db")),
         QStringLiteral("路径中的 %1 是一个文件，不是文件夹").arg(report)},
        {path(QStringLiteral("to-below.db")), QStringLiteral("所在的文件夹 %1 是一个文件，不是文件夹").arg(report)},
        {path(QStringLiteral("missing/backup.db")), QStringLiteral("所在的文件夹不存在")},
        {path(QStringLiteral("missing/deeper/backup.db")), QStringLiteral("所在的文件夹不存在")},
    };
    const QStringList before = entries();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const Status refused = WriteFileSafely(c.target, QByteArray("new"));
        EXPECT_EQ(refused.message().toStdString(),
                  QStringLiteral("无法写入文件 %1：%2").arg(c.target, c.told).toStdString());
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(bytes(QStringLiteral("report.txt")), QByteArray("a report"));
    }
}

// A folder in which no file can be made is told as the folder, never as a
// file that may not be written: a new file and one that anyone may write
// alike. Both ways hold for the superuser too.
TEST_F(SafeFileTest, AFolderInWhichNoFileCanBeMadeIsToldAsTheFolder)
{
    const QString folder = path(QStringLiteral("shut"));
    put(QStringLiteral("shut/scrwd4.ini"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("shut/scrwd4.ini"))).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    bool anyClosed = false;
    for (const auto way : {test::UnwritableFolder::Way::Permissions, test::UnwritableFolder::Way::Immutable}) {
        for (const QString &name : {QStringLiteral("scrwd4.ini"), QStringLiteral("new.ini")}) {
            const QString target = folder + u'/' + name;
            SCOPED_TRACE(target.toStdString());
            Status refused;
            {
                const test::UnwritableFolder shut(folder, way);
                if (!shut.closed())
                    continue;
                anyClosed = true;
                refused = WriteFileSafely(target, QByteArray("new"));
            }
            EXPECT_EQ(refused.message().toStdString(),
                      QStringLiteral("无法写入文件 %1：所在的文件夹没有写入权限").arg(target).toStdString());
            EXPECT_EQ(entries(QStringLiteral("shut")), QStringList{QStringLiteral("scrwd4.ini")});
            EXPECT_EQ(bytes(QStringLiteral("shut/scrwd4.ini")), QByteArray("old"));
        }
    }
    if (!anyClosed)
        GTEST_SKIP() << "no way to close a folder here";
}

// The next write of a name removes that name's leftovers in its folder, and
// only those; its own temporary file has the form the start looks for.
TEST_F(SafeFileTest, TheNextWriteOfANameRemovesItsLeftovers)
{
    for (const char *name : {".out.xlsx.prdx-tmp-Ab12Cd", ".out.xlsx.prdx-tmp-Ab12Cd-journal",
                             ".other.xlsx.prdx-tmp-Ab12Cd", ".out.xlsx.Ab12Cd", ".out.xlsx.prdx-tmp-Ab12Cd.bak"})
        put(QString::fromLatin1(name));

    QString temporary;
    const Status written = WriteFileSafely(path(QStringLiteral("out.xlsx")), [&](const QString &tempPath) -> Status {
        temporary = tempPath;
        QFile f(tempPath);
        if (!f.open(QIODevice::WriteOnly) || f.write("new") != 3)
            return Status::failure(QStringLiteral("test write failed"));
        return {};
    });
    ASSERT_TRUE(written) << written.message().toStdString();
    EXPECT_EQ(bytes(QStringLiteral("out.xlsx")), QByteArray("new"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral(".other.xlsx.prdx-tmp-Ab12Cd"), QStringLiteral(".out.xlsx.Ab12Cd"),
                                      QStringLiteral(".out.xlsx.prdx-tmp-Ab12Cd.bak"), QStringLiteral("out.xlsx")}));
    EXPECT_EQ(QFileInfo(temporary).absolutePath(), QDir(m_dir.path()).absolutePath());
    EXPECT_TRUE(IsSafeWriteTemporaryName(QFileInfo(temporary).fileName(), QStringLiteral("out.xlsx")))
        << temporary.toStdString();
}

// A temporary file still being filled is no leftover: neither a second
// write of the same name nor the clean-up takes it away.
TEST_F(SafeFileTest, ATemporaryFileInUseIsNeverTakenForALeftover)
{
    const QString target = path(QStringLiteral("prdx.db"));
    const Status outer = WriteFileSafely(target, [&](const QString &tempPath) -> Status {
        QFile f(tempPath);
        if (!f.open(QIODevice::WriteOnly) || f.write("outer") != 5)
            return Status::failure(QStringLiteral("test write failed"));
        f.close();
        EXPECT_TRUE(WriteFileSafely(target, QByteArray("inner")).ok());
        removeLeftoverTemporaryFiles(m_dir.path());
        EXPECT_EQ(bytes(QFileInfo(tempPath).fileName()), QByteArray("outer"));
        return {};
    });
    ASSERT_TRUE(outer) << outer.message().toStdString();
    EXPECT_EQ(bytes(QStringLiteral("prdx.db")), QByteArray("outer"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("prdx.db")});
}

// A fill that wrote the file itself (a database written in place) leaves
// it as it wrote it: the temporary file, with what SQLite made beside it,
// goes, and nothing is renamed over the file.
TEST_F(SafeFileTest, AFillThatWroteTheFileItselfRenamesNothing)
{
    put(QStringLiteral("prdx.db"));
    const QString target = path(QStringLiteral("prdx.db"));
    const Status written = WriteFileSafely(target, [&](const QString &tempPath, FilledInto &into) -> Status {
        for (const QString &made : {tempPath, tempPath + QStringLiteral("-journal")}) {
            QFile f(made);
            if (!f.open(QIODevice::WriteOnly) || f.write("the copy") != 8)
                return Status::failure(QStringLiteral("test write failed"));
        }
        QFile f(target);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("in place") != 8)
            return Status::failure(QStringLiteral("test write failed"));
        into = FilledInto::Target;
        return {};
    });
    ASSERT_TRUE(written) << written.message().toStdString();
    EXPECT_EQ(bytes(QStringLiteral("prdx.db")), QByteArray("in place"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("prdx.db")});
}

// The umask is read once, at start: a write neither changes it (another
// thread creating a file at that moment would get the wrong mode) nor reads
// it again, and a new file takes 0666 less the umask of the start.
TEST_F(SafeFileTest, ANewFileFollowsTheUmaskOfTheStartAndTheUmaskStays)
{
    const unsigned atStart = StartUmask();
    const mode_t later = atStart == 077 ? 022 : 077;
    const mode_t before = ::umask(later);
    const Status written = WriteFileSafely(path(QStringLiteral("new.ini")), QByteArray("x"));
    const mode_t during = ::umask(before);
    ASSERT_TRUE(written) << written.message().toStdString();
    EXPECT_EQ(during, later);
    EXPECT_EQ(modeOf(path(QStringLiteral("new.ini"))), 0666u & ~atStart);
}

// The superuser writing another user's file (a settings file, a backup)
// leaves it that user's, as the mode stays: it would otherwise become
// root's, which that user may no longer write. A new file is the writer's.
TEST_F(SafeFileTest, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may give a file to another user";
    put(QStringLiteral("scrwd5.ini"), "old");
    const QByteArray file = QFile::encodeName(path(QStringLiteral("scrwd5.ini")));
    ASSERT_EQ(::chown(file.constData(), 12345, 12345), 0);
    ASSERT_EQ(::chmod(file.constData(), 0640), 0);

    ASSERT_TRUE(WriteFileSafely(path(QStringLiteral("scrwd5.ini")), QByteArray("new")).ok());
    ASSERT_TRUE(WriteFileSafely(path(QStringLiteral("fresh.ini")), QByteArray("new")).ok());

    struct stat st
    {};
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(bytes(QStringLiteral("scrwd5.ini")), QByteArray("new"));
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 12345u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("fresh.ini"))).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
}

// Read-only for this user though its permissions let others write: refused
// as well. The superuser may write any file, so this holds for others only.
TEST_F(SafeFileTest, AFileThisUserMayNotWriteIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    QString foreign;
    for (const char *candidate : {"/etc/hostname", "/etc/passwd"}) {
        struct stat st
        {};
        if (::stat(candidate, &st) == 0 && st.st_uid != ::geteuid() && (st.st_mode & 0200) != 0 &&
            (st.st_mode & 0022) == 0)
            foreign = QString::fromLatin1(candidate);
    }
    if (foreign.isEmpty())
        GTEST_SKIP() << "no file of another user here";
    QString written;
    const Status refused = FileToWrite(foreign, written);
    EXPECT_EQ(refused.message(), QStringLiteral("文件 %1 是只读的，未写入").arg(foreign));
}

} // namespace
} // namespace prdx
