#include "platform/ui/Form.h"
#include "support/AppFixture.h"
#include "support/LeftJournal.h"
#include "support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace prdx::test {

namespace {

// What the backup window tells when the copy cannot or may not be made.
class BackupRefusalTest : public AppFixture
{
protected:
    Form *openBackupOnto(const QString &target)
    {
        Form *f = open(QStringLiteral("sjbf"));
        EXPECT_TRUE(f);
        fileDialogs.answer(target);
        click(f, QStringLiteral("Command2"));
        return f;
    }
    static QByteArray bytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    QString database() const { return path(QStringLiteral("prdx.db")); }
};

// An earlier backup kept read-only is refused and stays as it was.
TEST_F(BackupRefusalTest, AReadOnlyBackupFileIsRefusedAndKept)
{
    const QString target = path(QStringLiteral("saved/prdx.db"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("saved"))));
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier backup");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);

    Form *f = openBackupOnto(target);
    messages.expect(QStringLiteral("数据备份失败：文件 %1 是只读的，未写入").arg(target));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(bytes(target), QByteArray("an earlier backup"));
    EXPECT_EQ(QDir(path(QStringLiteral("saved"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("prdx.db")});
}

// A folder in which no backup can be made (closed by its permissions, or to
// everyone) is told as the folder, not as a file that may not be written;
// nothing is made there.
TEST_F(BackupRefusalTest, AFolderInWhichNoFileCanBeMadeIsToldAsTheFolder)
{
    const QString saved = path(QStringLiteral("saved"));
    ASSERT_TRUE(QDir().mkpath(saved));
    // Others may pass through the program's folder to reach it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    const QString target = saved + QStringLiteral("/prdx.db");
    Form *f = openBackupOnto(target);
    bool anyClosed = false;
    for (const auto way : {UnwritableFolder::Way::Permissions, UnwritableFolder::Way::Immutable}) {
        const UnwritableFolder shut(saved, way);
        if (!shut.closed())
            continue;
        anyClosed = true;
        messages.expect(QStringLiteral("数据备份失败：无法写入文件 %1：所在的文件夹没有写入权限").arg(target));
        click(f, QStringLiteral("Command3"));
        EXPECT_TRUE(QDir(saved).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    if (!anyClosed)
        GTEST_SKIP() << "no way to close a folder here";
}

// A journal beside the database that a killed writer left is told as what
// it is, never as a read-only file; once the program has played it back (a
// new start opens the file for writing), the backup is made.
TEST_F(BackupRefusalTest, AJournalLeftBesideTheDatabaseIsToldAndARestartClearsIt)
{
    ASSERT_TRUE(LeaveHotJournal(database()));
    const QString target = path(QStringLiteral("saved.db"));

    Form *f = openBackupOnto(target);
    messages.expect(QStringLiteral("数据备份失败：无法把 %1 复制到 %2：数据库文件旁有未完成的写入（日志文件 "
                                   "prdx.db-journal），可能有其他程序正在写入，或上次程序异常退出；"
                                   "请关闭其他程序后重新启动本程序再试")
                        .arg(database(), target));
    click(f, QStringLiteral("Command3"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo::exists(database() + QStringLiteral("-journal"))) << "the backup leaves the journal alone";

    ASSERT_TRUE(Database::open(database()));
    messages.expect(QStringLiteral("数据备份完成!!"));
    click(f, QStringLiteral("Command3"));
    EXPECT_TRUE(QFileInfo(target).isFile());
}

} // namespace
} // namespace prdx::test
