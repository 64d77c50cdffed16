#include "common/SettingsFile.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/PrintPage.h"
#include "platform/XlsxWriter.h"
#include "platform/ui/QtPrinter.h"
#include "support/AppFixture.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <sys/stat.h>

namespace prdx::test {
namespace {

// One row of one column.
class OneRow : public XlsxRowSource
{
public:
    qint64 rowCount() const override { return 1; }
    bool next() override { return !m_done && (m_done = true); }
    QVariant value(int) const override { return QStringLiteral("0012"); }

private:
    bool m_done = false;
};

// Every way the program writes a file, each onto a target it is given.
struct Writer
{
    const char *name;
    QString file;        // the target's name in the test's folder
    bool databaseTarget; // the target must hold a database beforehand (a restore's live file)
    std::function<Status(const QString &target)> write;
};

class FileWritersTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(copyDatabase(path(QStringLiteral("prdx.db")), backup()).ok());
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
    }

    QString backup() const { return path(QStringLiteral("backup.db")); }
    QString target(const QString &name) const { return path(QStringLiteral("out/") + name); }

    std::vector<Writer> writers() const
    {
        const QString source = path(QStringLiteral("prdx.db"));
        const QString candidate = backup();
        return {
            {"settings", QStringLiteral("scrwd4.ini"), false,
             [](const QString &t) {
                 return WriteSettings(t, QStringLiteral("MyApp"), {{QStringLiteral("text61"), QStringLiteral("57")}});
             }},
            {"export", QStringLiteral("out.xlsx"), false,
             [](const QString &t) {
                 OneRow row;
                 return writeXlsx(t, {{QStringLiteral("编号"), QStringLiteral("bh"), 0, false}}, row);
             }},
            {"backup", QStringLiteral("saved.db"), false,
             [source](const QString &t) { return copyDatabase(source, t); }},
            {"restore", QStringLiteral("prdx.db"), true,
             [candidate](const QString &t) { return restoreDatabase(candidate, t, QStringLiteral(":/db/prdx.sql")); }},
            {"print to a PDF file", QStringLiteral("print.pdf"), false,
             [](const QString &t) {
                 auto printer = QtPrinter::toPdf(t, false);
                 if (Status s = PlayPage(*printer, {PageText{1440, 1440, 12, QStringLiteral("单号：0012"), false}}); !s)
                     return s;
                 return printer->endDocument();
             }},
        };
    }

    // What the target holds before the write.
    QByteArray before(const Writer &w) const
    {
        if (!w.databaseTarget)
            return "an earlier file";
        QFile f(backup());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void place(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QStringList entries() const
    {
        return QDir(path(QStringLiteral("out")))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
};

// A read-only file is refused, not replaced (the rename would need only the
// folder's permission): its bytes and mode stay, and the user is told which
// file and why. Its mode says "read-only" to the superuser too.
TEST_F(FileWritersTest, AReadOnlyFileIsRefusedAndKept)
{
    for (const Writer &w : writers()) {
        SCOPED_TRACE(w.name);
        const QString file = target(w.file);
        const QByteArray old = before(w);
        place(file, old);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        const QStringList folder = entries();

        const Status refused = w.write(file);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(), QStringLiteral("文件 %1 是只读的，未写入").arg(file));
        EXPECT_EQ(bytes(file), old);
        struct stat st
        {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u);
        EXPECT_EQ(entries(), folder) << "no temporary file";
    }
}

// A target below a regular file names that file as what stands where its
// folder should be, rather than calling the folder missing; nothing is made
// and the file is left as it was. (The restore's target is the live
// database, always in its folder.)
TEST_F(FileWritersTest, ATargetBelowARegularFileNamesThatFile)
{
    const QString blocker = path(QStringLiteral("out/report.txt"));
    place(blocker, "a report");
    for (const Writer &w : writers()) {
        if (w.databaseTarget)
            continue;
        SCOPED_TRACE(w.name);
        const QString file = blocker + u'/' + w.file;
        const Status failed = w.write(file);
        ASSERT_FALSE(failed.ok());
        // The backup names its source too.
        const QString what = QString::fromLatin1(w.name) == QStringLiteral("backup")
                                 ? QStringLiteral("无法把 %1 复制到 %2").arg(path(QStringLiteral("prdx.db")), file)
                                 : QStringLiteral("无法写入文件 %1").arg(file);
        EXPECT_EQ(failed.message(), QStringLiteral("%1：所在的文件夹 %2 是一个文件，不是文件夹").arg(what, blocker));
        EXPECT_EQ(bytes(blocker), QByteArray("a report"));
        EXPECT_EQ(entries(), QStringList{QStringLiteral("report.txt")});
    }
}

// On a full disk every writer says "磁盘已满" in Chinese words alone, names
// its target once, and leaves the earlier file and no temporary file. (A
// PDF is left out: the printer does not tell why its file came out empty.)
TEST_F(FileWritersTest, AFullDiskIsToldAsSuchAndLeavesTheEarlierFile)
{
    for (const Writer &w : writers()) {
        if (QString::fromLatin1(w.name).contains(QStringLiteral("PDF")))
            continue;
        SCOPED_TRACE(w.name);
        const QString file = target(w.file);
        const QByteArray old = before(w);
        place(file, old);
        const QStringList folder = entries();

        Status failed;
        {
            const FullDisk full(path(QStringLiteral("out")));
            failed = w.write(file);
        }
        ASSERT_FALSE(failed.ok());
        const QString text = failed.message();
        EXPECT_TRUE(text.contains(QStringLiteral("磁盘已满"))) << text.toStdString();
        EXPECT_EQ(text.count(file), 1) << text.toStdString();
        QString words = text;
        words.remove(file).remove(path(QStringLiteral("prdx.db"))).remove(backup());
        EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << text.toStdString();
        EXPECT_EQ(bytes(file), old);
        EXPECT_EQ(entries(), folder) << "no temporary file";
    }
}

// A new database that cannot be made on a full disk is told the same way,
// the file named once (not its temporary name), and nothing is left.
TEST_F(FileWritersTest, ADatabaseThatCannotBeMadeOnAFullDiskIsNamedOnceWithItsReason)
{
    QDir().mkpath(path(QStringLiteral("out")));
    const QString file = path(QStringLiteral("out/new.db"));
    Status made;
    {
        const FullDisk full(path(QStringLiteral("out")));
        made = Database::createIfMissing(file, QStringLiteral(":/db/prdx.sql"));
    }
    ASSERT_FALSE(made.ok());
    const QString text = made.message();
    EXPECT_TRUE(text.contains(QStringLiteral("磁盘已满"))) << text.toStdString();
    EXPECT_EQ(text.count(file), 1) << text.toStdString();
    EXPECT_FALSE(QString(text).remove(file).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << text.toStdString();
    EXPECT_TRUE(
        QDir(path(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
} // namespace prdx::test
