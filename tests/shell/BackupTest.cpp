#include "common/SafeFile.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"
#include "support/BindMount.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <unistd.h>

namespace prdx::test {
namespace {

const QString Done = QStringLiteral("数据备份完成!!");

class BackupTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (int i = 1; i <= 40; ++i)
            insert(QStringLiteral("scrwb"),
                   {QString::number(i), QString::number(1000 + i), QStringLiteral("2024-03-05"),
                    QStringLiteral("名称%1").arg(i), QStringLiteral("规格%1").arg(i)});
        // A gap in the rowids, which a copy must keep.
        ASSERT_TRUE(db().exec(QStringLiteral("delete from scrwb where rowid = 7")).ok());
    }

    Form *openBackup()
    {
        Form *f = open(QStringLiteral("sjbf"));
        EXPECT_TRUE(f);
        return f;
    }
    // Chooses the file through the save dialog, as the user does with "<<".
    void choose(Form *f, const std::optional<QString> &file)
    {
        fileDialogs.answer(file);
        click(f, QStringLiteral("Command2"));
    }
    static QProgressBar *bar(Form *f) { return f->control<QProgressBar>(QStringLiteral("ProgressBar1")); }
    static QByteArray bytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // rowid and every column of every line, in table order.
    static std::vector<QStringList> lines(const QString &file)
    {
        std::vector<QStringList> out;
        auto copy = Database::open(file);
        EXPECT_TRUE(copy) << file.toStdString();
        if (!copy)
            return out;
        std::vector<Row> raw;
        EXPECT_TRUE(copy->query(QStringLiteral("select rowid, * from scrwb order by rowid"), {}, raw).ok());
        for (const Row &r : raw) {
            QStringList line;
            for (const QVariant &v : r)
                line.append(v.toString());
            out.push_back(line);
        }
        EXPECT_EQ(copy->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        return out;
    }
    QString database() const { return path(QStringLiteral("prdx.db")); }
    // Every name in a folder, hidden ones and links included.
    static QStringList entries(const QString &dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Every name in the program's folder with a digest of the bytes of what it names.
    QStringList folderContents() const
    {
        QStringList out;
        for (const QString &name : entries(folder()))
            out.append(
                name + u' ' +
                QString::fromLatin1(QCryptographicHash::hash(bytes(path(name)), QCryptographicHash::Md5).toHex()));
        return out;
    }

    // What a refused target is, %1 standing for it: a file of the program,
    // a name it keeps for one not there yet, or a link to either.
    static inline const QString Own = QStringLiteral("%1 是本程序自己的文件");
    static inline const QString Kept = QStringLiteral("%1 是本程序留作自用的文件名");
    static inline const QString LinkToOwn = QStringLiteral("%1 是链接，指向本程序自己的文件");
    static inline const QString LinkToKept = QStringLiteral("%1 是链接，指向本程序留作自用的文件名");

    // A backup onto `target`, a file the program lives on (`what`, above):
    // refused, told, the window kept for another choice, and nothing in the
    // program's folder made, changed or removed.
    void expectRefused(const QString &target, const QString &what)
    {
        SCOPED_TRACE(target.toStdString());
        const auto before = folderContents();
        Form *f = openBackup();
        choose(f, target);
        messages.expect(
            QStringLiteral("数据备份失败：%1，备份必须是另一个文件，请换一个文件夹或文件名").arg(what.arg(target)));
        click(f, QStringLiteral("Command3"));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().icon, Icon::Warning);
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("澄屿生产管理"));
        EXPECT_EQ(folderContents(), before) << "no file made, changed or removed";
        EXPECT_EQ(bar(f)->value(), 0);
        EXPECT_EQ(button(f, QStringLiteral("Command3"))->text(), QStringLiteral("开始备份"));
        EXPECT_TRUE(f->isVisible()) << "the window stays for another choice";
        EXPECT_EQ(box(f, QStringLiteral("Text2"))->text(), target);
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
};

TEST_F(BackupTest, OpensEmptyAndOnlyAChosenFileEnablesTheStartButton)
{
    Form *f = openBackup();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("数据备份"));
    EXPECT_EQ(box(f, QStringLiteral("Text2"))->text(), QString());
    EXPECT_FALSE(button(f, QStringLiteral("Command3"))->isEnabled());
    EXPECT_EQ(button(f, QStringLiteral("Command3"))->text(), QStringLiteral("开始备份"));
    EXPECT_EQ(bar(f)->value(), 0);

    choose(f, std::nullopt);
    EXPECT_EQ(box(f, QStringLiteral("Text2"))->text(), QString());
    EXPECT_FALSE(button(f, QStringLiteral("Command3"))->isEnabled()) << "a cancelled dialog enables nothing";

    const QString target = path(QStringLiteral("copy.db"));
    choose(f, target);
    EXPECT_EQ(box(f, QStringLiteral("Text2"))->text(), target);
    EXPECT_TRUE(button(f, QStringLiteral("Command3"))->isEnabled());

    choose(f, std::nullopt);
    EXPECT_EQ(box(f, QStringLiteral("Text2"))->text(), target) << "a cancelled dialog keeps the chosen path";
    EXPECT_TRUE(button(f, QStringLiteral("Command3"))->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(target)) << "choosing a file copies nothing";

    ASSERT_EQ(fileDialogs.asked.size(), 3u);
    EXPECT_TRUE(fileDialogs.asked[0].save);
    EXPECT_TRUE(fileDialogs.asked[0].filter.startsWith(QStringLiteral("文本文件(*.db);;")));
    EXPECT_EQ(fileDialogs.asked[0].defaultSuffix, QStringLiteral("db"));

    // Each opening starts afresh.
    click(f, QStringLiteral("Command4"));
    processEvents();
    Form *again = openBackup();
    EXPECT_EQ(box(again, QStringLiteral("Text2"))->text(), QString());
    EXPECT_FALSE(button(again, QStringLiteral("Command3"))->isEnabled());
}

// The backup's save dialog opens at home, then in the folder of the file last
// chosen while that folder is there, but never in the program's folder, where
// "prdx" would fall on the live database. The restore's open dialog keeps
// starting in the program's folder, then in the folder last used.
TEST_F(BackupTest, TheSaveDialogStartsAtHomeThenInTheFolderLastUsedButNeverInTheProgramFolder)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString stick = QDir(elsewhere.path()).filePath(QStringLiteral("stick"));
    ASSERT_TRUE(QDir().mkpath(stick));
    const QString home = QDir::homePath();

    Form *f = openBackup();
    choose(f, std::nullopt);
    choose(f, stick + QStringLiteral("/prdx.db"));
    choose(f, std::nullopt);
    click(f, QStringLiteral("Command4"));
    processEvents();

    Form *restore = open(QStringLiteral("sjhf"));
    fileDialogs.answer(std::nullopt);
    click(restore, QStringLiteral("Command1"));
    ASSERT_TRUE(QDir(stick).removeRecursively());
    fileDialogs.answer(std::nullopt);
    click(restore, QStringLiteral("Command1"));
    click(restore, QStringLiteral("Command4"));
    processEvents();

    // A file chosen in the program's folder itself.
    f = openBackup();
    choose(f, path(QStringLiteral("inside.db")));
    choose(f, std::nullopt);
    click(f, QStringLiteral("Command4"));
    processEvents();
    restore = open(QStringLiteral("sjhf"));
    fileDialogs.answer(std::nullopt);
    click(restore, QStringLiteral("Command1"));

    const struct
    {
        const char *dialog;
        QString start;
    } started[] = {
        {"first backup dialog", home},
        {"backup, nothing chosen yet", home},
        {"backup after a choice", stick},
        {"restore after the backup's choice", stick},
        {"restore, the folder gone", folder()},
        {"backup, the folder gone", home},
        {"backup after a choice in the program's folder", home},
        {"restore after a choice in the program's folder", folder()},
    };
    ASSERT_EQ(fileDialogs.asked.size(), std::size(started));
    for (size_t i = 0; i < std::size(started); ++i)
        EXPECT_EQ(QDir::cleanPath(fileDialogs.asked[i].path), QDir::cleanPath(started[i].start)) << started[i].dialog;
}

TEST_F(BackupTest, CopiesEveryLineWithItsRowidAndTwoClicksGiveTheSameCopy)
{
    const auto before = lines(database());
    Form *f = openBackup();
    const QString target = path(QStringLiteral("备份/prdx.db"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("备份"))));
    choose(f, target);

    messages.expect(Done);
    click(f, QStringLiteral("Command3"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("澄屿生产管理"));
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(lines(target), before);
    EXPECT_EQ(bytes(target), bytes(database())) << "a backup is the database byte for byte";
    EXPECT_EQ(bar(f)->maximum(), 10000);
    EXPECT_EQ(bar(f)->value(), 10000);
    EXPECT_EQ(button(f, QStringLiteral("Command3"))->text(), QStringLiteral("开始备份"));
    EXPECT_TRUE(button(f, QStringLiteral("Command3"))->isEnabled());
    EXPECT_EQ(QDir(path(QStringLiteral("备份"))).entryList(QDir::Files), QStringList{QStringLiteral("prdx.db")})
        << "no temporary file is left beside the copy";

    QSignalSpy progress(bar(f), &QProgressBar::valueChanged);
    messages.expect(Done);
    click(f, QStringLiteral("Command3"));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first().at(0).toInt(), 0) << "the bar starts at 0 with the next click";
    EXPECT_EQ(bar(f)->value(), 10000);
    EXPECT_EQ(lines(target), before);
}

// The hint says to name the file "prdx": the dialog writes prdx.db, which the
// restore dialog's "*.db" shows. A name with a point is kept as typed.
TEST_F(BackupTest, ANameTypedWithoutSuffixGetsDotDb)
{
    const QString saved = path(QStringLiteral("备份"));
    ASSERT_TRUE(QDir().mkpath(saved));
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("prdx"), QStringLiteral("prdx.db")},
        {QStringLiteral("monday.bak"), QStringLiteral("monday.bak")},
    };
    for (const auto &[typed, written] : cases) {
        SCOPED_TRACE(typed.toStdString());
        Form *f = openBackup();
        choose(f, saved + u'/' + typed);
        EXPECT_EQ(box(f, QStringLiteral("Text2"))->text(), saved + u'/' + written);
        messages.expect(Done);
        click(f, QStringLiteral("Command3"));
        EXPECT_TRUE(QFileInfo(saved + u'/' + written).isFile());
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
    EXPECT_FALSE(QFileInfo::exists(saved + QStringLiteral("/prdx")));
}

TEST_F(BackupTest, ReplacesALongerExistingFileWithADatabaseOfTheRightSize)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &)> make;
    };
    const std::vector<Case> cases = {
        {"a long text file",
         [](const QString &file) {
             QFile out(file);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(QByteArray(3 * 1024 * 1024, 'x'));
         }},
        {"an older, larger backup",
         [this](const QString &file) {
             ASSERT_TRUE(QFile::copy(database(), file));
             auto old = Database::open(file);
             ASSERT_TRUE(old);
             ASSERT_TRUE(
                 old->exec(QStringLiteral(
                               "insert into scrwb (bh, mc) select bh || 'x', printf('%.2000c', 'x') from scrwb"))
                     .ok());
             ASSERT_TRUE(old->exec(QStringLiteral("insert into scrwb (bh, mc) select bh || 'y', mc from scrwb")).ok());
         }},
    };
    const auto before = lines(database());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = path(QStringLiteral("old.db"));
        QFile::remove(target);
        c.make(target);
        ASSERT_GT(QFileInfo(target).size(), QFileInfo(database()).size());

        Form *f = openBackup();
        choose(f, target);
        messages.expect(Done);
        click(f, QStringLiteral("Command3"));
        EXPECT_EQ(QFileInfo(target).size(), QFileInfo(database()).size());
        EXPECT_EQ(lines(target), before);
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
}

// A backup is a second file. A target the program lives on, whatever path
// leads to it, is refused before anything is written: the live databases
// keep their bytes and no file appears or goes in the program's folder.
TEST_F(BackupTest, AFileOfTheProgramAsTargetIsRefusedAndNothingIsTouched)
{
    ASSERT_TRUE(QFile::link(database(), path(QStringLiteral("link-to-prdx.db"))));
    ASSERT_EQ(::link(QFile::encodeName(database()).constData(), QFile::encodeName(path(QStringLiteral("hard.db")))), 0);
    // A link to the journal SQLite makes at the next write, not there yet.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("prdx.db-journal")), path(QStringLiteral("to-journal.db"))));
    // The settings files: a database written over the print offsets would
    // leave order form five unable to read them.
    for (const char *name : {"scrwd4.ini", "scrwd5.ini", "prdx.ini"})
        ASSERT_TRUE(WriteFileSafely(path(QString::fromLatin1(name)), QByteArray("[MyApp]\r\ntext34=120\r\n")).ok());
    // The customer sheet the user put there; no help file yet.
    ASSERT_TRUE(WriteFileSafely(path(QStringLiteral("khb.xls")), QByteArray("a sheet")).ok());
    const std::pair<QString, QString> targets[] = {
        {database(), Own},
        {folder() + QStringLiteral("/./prdx.db"), Own},
        {path(QStringLiteral("link-to-prdx.db")), LinkToOwn},
        {path(QStringLiteral("hard.db")), Own},
        {path(QStringLiteral("prdx.db-journal")), Kept},
        {path(QStringLiteral("prdx.db-wal")), Kept},
        {path(QStringLiteral("prdx.db-shm")), Kept},
        {path(QStringLiteral("to-journal.db")), LinkToKept},
        {path(QStringLiteral("prdx.lock")), Kept},
        {path(QStringLiteral("sjk.db")), Own},
        {path(QStringLiteral("sjk.db-journal")), Kept},
        {path(QStringLiteral("scrwd4.ini")), Own},
        {path(QStringLiteral("scrwd5.ini")), Own},
        {path(QStringLiteral("prdx.ini")), Own},
        {path(QStringLiteral("khb.xls")), Own},
        {path(QStringLiteral("prdx.html")), Kept},
    };
    for (const auto &[target, what] : targets)
        expectRefused(target, what);
    for (const auto &shown : messages.shown)
        EXPECT_NE(shown.text, Done);
    EXPECT_EQ(lines(database()).size(), 39u) << "the live database still opens whole";
}

// The files SQLite makes beside the databases at their next write, reached
// through another path to the program's folder: a folder link, and another
// mount of it, whose path no text comparison leads back to the folder.
TEST_F(BackupTest, ACompanionThroughAnotherPathToTheFolderIsRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString linked = elsewhere.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QFile::link(folder(), linked));
    const BindMount mount(folder());
    QStringList roots{linked};
    if (!mount.path().isEmpty())
        roots.append(mount.path());
    for (const QString &root : roots)
        for (const char *name :
             {"prdx.db-journal", "prdx.db-wal", "prdx.db-shm", "sjk.db-journal", "sjk.db-wal", "sjk.db-shm"})
            expectRefused(root + u'/' + QString::fromLatin1(name), Kept);
    EXPECT_EQ(lines(database()).size(), 39u);
    if (mount.path().isEmpty())
        GTEST_SKIP() << "no bind mount permitted here: checked through the folder link only";
}

// A link chosen as the target (to a USB stick, say): the linked file receives
// the backup and the link stays a link.
TEST_F(BackupTest, ABackupThroughALinkLandsInTheLinkedFile)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("stick"))));
    const QString linked = path(QStringLiteral("stick/prdx.db"));
    const QString link = path(QStringLiteral("to-stick.db"));
    {
        QFile old(linked);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last week's backup");
    }
    ASSERT_TRUE(QFile::link(linked, link));
    Form *f = openBackup();
    choose(f, link);
    messages.expect(Done);
    click(f, QStringLiteral("Command3"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytes(linked), bytes(database()));
    EXPECT_EQ(QDir(path(QStringLiteral("stick"))).entryList(QDir::Files), QStringList{QStringLiteral("prdx.db")});
}

TEST_F(BackupTest, AFailedCopyIsToldAndLeavesTheTargetAsItWas)
{
    const QString missingFolder = path(QStringLiteral("nowhere/prdx.db"));
    const QString aFolder = path(QStringLiteral("afolder"));
    ASSERT_TRUE(QDir().mkpath(aFolder));

    Form *f = openBackup();
    choose(f, missingFolder);
    messages.expect(
        QStringLiteral("数据备份失败：无法把 %1 复制到 %2：所在的文件夹不存在").arg(database(), missingFolder));
    click(f, QStringLiteral("Command3"));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    EXPECT_EQ(bar(f)->value(), 0);
    EXPECT_EQ(button(f, QStringLiteral("Command3"))->text(), QStringLiteral("开始备份"));

    choose(f, aFolder);
    messages.expect(QStringLiteral("数据备份失败：无法把 %1 复制到 %2：目标不是文件").arg(database(), aFolder));
    click(f, QStringLiteral("Command3"));
    EXPECT_TRUE(QFileInfo(aFolder).isDir());

    // A file where the folder should be is named as such, not as missing.
    const QString report = path(QStringLiteral("report.txt"));
    {
        QFile blocker(report);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("a report");
    }
    const QString belowAFile = report + QStringLiteral("/prdx.db");
    choose(f, belowAFile);
    messages.expect(QStringLiteral("数据备份失败：无法把 %1 复制到 %2：所在的文件夹 %3 是一个文件，不是文件夹")
                        .arg(database(), belowAFile, report));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(bytes(report), QByteArray("a report"));

    // The user empties the box by hand.
    type(f, QStringLiteral("Text2"), QString());
    messages.expect(QStringLiteral("请先选择备份文件路径"));
    click(f, QStringLiteral("Command3"));

    for (const auto &shown : messages.shown)
        EXPECT_NE(shown.text, Done);
}

TEST_F(BackupTest, ADamagedDatabaseIsNotCopiedOverAnEarlierBackup)
{
    const QString target = path(QStringLiteral("backups/prdx.db"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("backups"))));
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier backup");
        QFile live(database());
        ASSERT_TRUE(live.open(QIODevice::WriteOnly | QIODevice::Truncate));
        live.write(QByteArray(8192, 'z'));
    }
    Form *f = openBackup();
    choose(f, target);
    messages.expectAny();
    click(f, QStringLiteral("Command3"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("数据备份失败：")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    EXPECT_EQ(bytes(target), QByteArray("an earlier backup"));
    EXPECT_EQ(QDir(path(QStringLiteral("backups"))).entryList(QDir::Files), QStringList{QStringLiteral("prdx.db")});
    EXPECT_EQ(bar(f)->value(), 0);
}

} // namespace
} // namespace prdx::test
