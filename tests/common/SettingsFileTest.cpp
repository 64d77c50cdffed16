/*
 * Checks the settings-file reader and writer against real files in a fresh temporary folder:
 * reading one key by section and key, cutting long values, rewriting a section while keeping every
 * other byte, and refusing folders, FIFOs, read-only files, oversized files and text with no code
 * page 936 form. The fixture writes raw bytes with put, reads them back with bytes, and lists the
 * folder with entries to show that no temporary file stays. The table tests then read and write
 * whole files through SettingsTables, where a missing file gives each key its default.
 */
#include "common/SettingsFile.h"
#include "common/Cp936.h"
#include "common/SettingsTables.h"
#include "support/AppFixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prdx {
namespace {

// Builds expected text from UTF-16 literals, so Chinese expectations do not depend on how narrow
// string literals are encoded.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Writes use this spelling and reads use the next one, so every round trip also shows that section
// names match without regard to case.
const QString MyApp = QStringLiteral("MyApp");
const QString Myapp = QStringLiteral("Myapp");

class SettingsFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("scrwd4.ini")) const { return m_dir.filePath(name); }

    // An ASSERT in a void helper only leaves the helper, so a failed write here does not stop the
    // calling test by itself.
    void put(const QByteArray &bytes, const QString &name = QStringLiteral("scrwd4.ini"))
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray bytes(const QString &name = QStringLiteral("scrwd4.ini")) const
    {
        QFile f(path(name));
        // A missing file reads as "<missing>" rather than as empty bytes, so it cannot pass for an
        // expected empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The key is also passed as the default, so a result equal to the key's name means the key was
    // not found.
    QString read(const QString &key = QStringLiteral("text61")) { return ReadSetting(path(), Myapp, key, key); }

    // Every entry of the folder: a write leaves no temporary file behind.
    QStringList entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Each test gets its own empty folder, and QTemporaryDir removes it with everything in it when
    // the fixture goes.
    QTemporaryDir m_dir;
};

TEST_F(SettingsFileTest, ReadsTheValueOfTheFirstMatchingSectionAndKey)
{
    // Names and values are trimmed of blanks and tabs and match without regard to case; only the
    // first matching section is searched and the first matching key wins. Lines before any
    // section, comment lines, lines without "=", and keys that only share a prefix match nothing;
    // for example "text6" and "text611" both leave the default.
    const std::pair<QByteArray, const char16_t *> cases[] = {
        {"[MyApp]\r\ntext61=57\r\n", u"57"},
        {"[myapp]\r\nTEXT61=57\r\n", u"57"},
        {"[MyApp]\ntext61=57\n", u"57"},
        {"[MyApp]\r\ntext61=57", u"57"},
        {"[MyApp]\r\ntext61=\r\n", u""},
        {"[MyApp]\r\ntext61=  \t\r\n", u""},
        {"[MyApp]\r\n  text61 =  85.5  \r\n", u"85.5"},
        {"[MyApp]\r\n\ttext61\t=\t-114\t\r\n", u"-114"},
        {"[MyApp]\r\ntext61=a=b\r\n", u"a=b"},
        {"[MyApp]\r\ntext61=a b\r\n", u"a b"},
        {"  [ MyApp ]  \r\ntext61=1\r\n", u"1"},
        {"[Other]\r\ntext61=57\r\n", u"text61"},
        {"text61=57\r\n[MyApp]\r\n", u"text61"},
        {"[MyApp]\r\ntext6=1\r\ntext611=2\r\n", u"text61"},
        {"[MyApp]\r\n;text61=5\r\ntext61\r\n", u"text61"},
        {"[MyApp]\r\ntext61=1\r\ntext61=2\r\n", u"1"},
        {"[MyApp]\r\nk=v\r\n[MYAPP]\r\ntext61=2\r\n", u"text61"},
        {"[MyApp]\r\n[Other]\r\ntext61=2\r\n", u"text61"},
        {"", u"text61"},
        // "]" as the second byte of a double-byte character closes no section.
        {"[MyApp]\r\n[\x81]\r\ntext61=5\r\n", u"5"},
        {"[MyApp]\r\ntext61=\xB7\xE7\xC1\xBF\r\n", u"风量"},
    };
    // The same file name is rewritten in every round, so each case starts from its own bytes
    // alone.
    for (const auto &[file, value] : cases) {
        put(file);
        EXPECT_EQ(read(), s(value)) << file.toStdString();
    }
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultAndStaysMissing)
{
    // With no file the default comes back unchanged, blanks and all, and reading creates nothing
    // in the folder.
    EXPECT_EQ(read(), QStringLiteral("text61"));
    EXPECT_EQ(ReadSetting(path(), Myapp, u"text61", QStringLiteral(" x ")), QStringLiteral(" x "));
    EXPECT_EQ(entries(), QStringList());
    // A folder where the file should be counts as no file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("scrwd4.ini")));
    EXPECT_EQ(read(), QStringLiteral("text61"));
}

TEST_F(SettingsFileTest, AValueIsCutAt255BytesOnACharacterBoundary)
{
    const QString zhong = s(u"中");
    // The cut works on code page 936 bytes, where each 中 takes two: 128 of them make 256 bytes and
    // keep 127 (254 bytes); "AB" plus 127 make 256, and cutting at 255 would split the last one,
    // so 126 stay; "A" plus 127 make exactly 255 and stay whole.
    const std::pair<QString, QString> cases[] = {
        {QString(300, u'1'), QString(255, u'1')},
        {zhong.repeated(128), zhong.repeated(127)},
        {QStringLiteral("AB") + zhong.repeated(127), QStringLiteral("AB") + zhong.repeated(126)},
        {QStringLiteral("A") + zhong.repeated(127), QStringLiteral("A") + zhong.repeated(127)},
        {QString(255, u'x'), QString(255, u'x')},
    };
    for (const auto &[stored, value] : cases) {
        // Dereferences the conversion result directly; every stored string here has a code page
        // 936 form.
        put("[MyApp]\r\ntext61=" + *toCp936(stored) + "\r\n");
        EXPECT_EQ(read(), value) << stored.size();
    }
}

TEST_F(SettingsFileTest, WritingIntoAMissingFile)
{
    // The section and key are written as given, the value as code page 936 bytes, each line ending
    // in CR LF.
    ASSERT_TRUE(WriteSettings(path(), MyApp, {{QStringLiteral("Label11"), s(u"风量")}}));
    EXPECT_EQ(bytes(), QByteArray("[MyApp]\r\nLabel11=\xB7\xE7\xC1\xBF\r\n"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("scrwd4.ini")});
    EXPECT_EQ(ReadSetting(path(), Myapp, u"Label11", QString()), s(u"风量"));
}

TEST_F(SettingsFileTest, WritingKeepsEverythingElse)
{
    // The first case shows that a key found without regard to case is rewritten in the batch's
    // spelling, that keys not found are added at the end of the section before the next one, and
    // that a last line without a line end gets one.
    const SettingValues batch = {{QStringLiteral("text61"), QStringLiteral("57")},
                                 {QStringLiteral("text62"), QStringLiteral("0")}};
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"; note\r\n[Myapp]\r\nTEXT61=1\r\ntext99=x\r\n[Other]\r\nk=v",
         "; note\r\n[Myapp]\r\ntext61=57\r\ntext99=x\r\ntext62=0\r\n[Other]\r\nk=v\r\n"},
        // LF-only lines come back as CR LF.
        {"[MyApp]\ntext62=5\n", "[MyApp]\r\ntext62=0\r\ntext61=57\r\n"},
        // A missing section goes at the end of the file.
        {"[Other]\r\nk=v\r\n", "[Other]\r\nk=v\r\n[MyApp]\r\ntext61=57\r\ntext62=0\r\n"},
        // Blank lines before the next section stay before it.
        {"[MyApp]\r\na=1\r\n\r\n[Other]\r\n", "[MyApp]\r\na=1\r\ntext61=57\r\ntext62=0\r\n\r\n[Other]\r\n"},
        // The first matching section and key are the ones replaced.
        {"[MyApp]\r\ntext61=1\r\ntext61=2\r\n[myapp]\r\ntext62=3\r\n",
         "[MyApp]\r\ntext61=57\r\ntext61=2\r\ntext62=0\r\n[myapp]\r\ntext62=3\r\n"},
        {"", "[MyApp]\r\ntext61=57\r\ntext62=0\r\n"},
    };
    // Writing the same batch twice must give the same bytes: a second write finds its keys and
    // replaces them rather than adding them again.
    for (const auto &[before, after] : cases) {
        put(before);
        ASSERT_TRUE(WriteSettings(path(), MyApp, batch));
        EXPECT_EQ(bytes(), after) << before.toStdString();
        ASSERT_TRUE(WriteSettings(path(), MyApp, batch));
        EXPECT_EQ(bytes(), after) << "written twice: " << before.toStdString();
        EXPECT_EQ(read(QStringLiteral("text61")), QStringLiteral("57"));
        EXPECT_EQ(read(QStringLiteral("text62")), QStringLiteral("0"));
    }
}

TEST_F(SettingsFileTest, LineBreaksInAValueAreWrittenAsBlanks)
{
    // Each CR and each LF becomes one blank, so the CR LF gives two blanks and the value stays on
    // one line.
    ASSERT_TRUE(WriteSettings(path(), MyApp, {{QStringLiteral("text61"), QStringLiteral("1\r\ntext62=9\n[x]")}}));
    EXPECT_EQ(bytes(), QByteArray("[MyApp]\r\ntext61=1  text62=9 [x]\r\n"));
    // The text "text62=9" inside the value did not become a key of its own.
    EXPECT_EQ(read(QStringLiteral("text62")), QStringLiteral("text62"));
}

TEST_F(SettingsFileTest, ACharacterWithoutACodePage936FormRefusesTheWholeBatch)
{
    const QByteArray old = "[MyApp]\r\ntext61=1\r\n";
    put(old);
    // The second entry holds a character with no code page 936 form, so nothing is written, not
    // even the first entry.
    const Status st = WriteSettings(
        path(), MyApp, {{QStringLiteral("text61"), QStringLiteral("57")}, {QStringLiteral("Label12"), s(u"风한")}});
    ASSERT_FALSE(st);
    // The message names both the character that failed and its key.
    EXPECT_TRUE(st.message().contains(s(u"한"))) << st.message().toStdString();
    EXPECT_TRUE(st.message().contains(QStringLiteral("Label12"))) << st.message().toStdString();
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("scrwd4.ini")});
}

// A folder in which no file can be made, even by root (whom permissions do
// not stop): read-only, and immutable where the file system allows it.
class ReadOnlyFolder
{
public:
    // Without root, creating the probe file fails once the mode is 0555 and the folder is
    // read-only already; as root the probe succeeds and is removed, and the folder is then marked
    // immutable, which counts only if setting the flag succeeds.
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(QFile::encodeName(folder))
    {
        ::chmod(m_folder.constData(), 0555);
        const QByteArray probe = m_folder + "/probe";
        const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) {
            m_readOnly = true;
            return;
        }
        ::close(fd);
        ::unlink(probe.constData());
        m_fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_readOnly = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // Clears the immutable flag and restores mode 0755 so QTemporaryDir can delete the folder
    // afterwards.
    ~ReadOnlyFolder()
    {
        if (m_fd >= 0) {
            int flags = 0;
            if (::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(m_fd);
        }
        ::chmod(m_folder.constData(), 0755);
    }
    // Copying is refused, as a copy would hold the same descriptor and clear the flag twice.
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool readOnly() const { return m_readOnly; }

private:
    QByteArray m_folder;
    int m_fd = -1;
    bool m_readOnly = false;
};

TEST_F(SettingsFileTest, AFailedWriteSaysWhyAndLeavesTheOldFile)
{
    const QByteArray old = "[MyApp]\r\ntext61=1\r\n";
    const SettingValues batch = {{QStringLiteral("text61"), QStringLiteral("57")}};

    // The file is a folder.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("prdx.ini")));
    Status st = WriteSettings(path(QStringLiteral("prdx.ini")), MyApp, batch);
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.message().contains(QStringLiteral("prdx.ini"))) << st.message().toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("prdx.ini"))).isDir());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("prdx.ini")}) << "no temporary file stays";

    // The folder does not exist.
    st = WriteSettings(m_dir.filePath(QStringLiteral("gone/scrwd4.ini")), MyApp, batch);
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.message().contains(QStringLiteral("scrwd4.ini"))) << st.message().toStdString();
    EXPECT_TRUE(st.message().contains(QStringLiteral("不存在"))) << st.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("gone"))));

    // The folder is read-only.
    put(old);
    const QStringList before = entries();
    {
        // The guard sits in its own block so the folder is writable again before the checks below;
        // GTEST_SKIP returns from the test, and the guard is still destroyed on the way out.
        ReadOnlyFolder guard(m_dir.path());
        if (!guard.readOnly())
            GTEST_SKIP() << "no way to make a read-only folder here";
        st = WriteSettings(path(), MyApp, batch);
    }
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.message().contains(QStringLiteral("scrwd4.ini"))) << st.message().toStdString();
    // The message must be longer than its fixed prefix with the path, so some reason follows the
    // colon.
    EXPECT_GT(st.message().size(), QStringLiteral("无法保存设置文件 %1：").arg(path()).size());
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(entries(), before);
}

// Gives the permission bits of the file a path leads to, links followed, or 0 when stat fails.
unsigned modeOf(const QString &file)
{
    struct stat st
    {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// The settings file's place may hold something other than a plain file. A
// FIFO is refused at once (reading or writing it would wait for a writer
// forever); a link leads to its file, which is written while the link stays;
// a file keeps its permissions; a read-only one, or one a link leads to, is
// refused and left as it was.
TEST_F(SettingsFileTest, FifosAreRefusedLinksAreFollowedAndPermissionsKept)
{
    const SettingValues batch = {{QStringLiteral("text61"), QStringLiteral("57")}};

    // A FIFO in the file's place: both the write and the reads below must fail at once instead of
    // waiting, and the FIFO must stay.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0644), 0);
    const Status written = WriteSettings(path(), MyApp, batch);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.message().contains(path())) << written.message().toStdString();
    QString problem;
    // ReadSettingsFile takes the folder and a table; the FIFO gives the table's defaults, and the
    // problem text names the path.
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), Scrwd4Settings, &problem).first(), QStringLiteral("text61"));
    EXPECT_TRUE(problem.contains(path())) << problem.toStdString();
    EXPECT_EQ(read(), QStringLiteral("text61"));
    EXPECT_TRUE(QFileInfo(path()).isFile() == false && QFileInfo::exists(path())) << "the FIFO stays";
    EXPECT_EQ(entries(), QStringList{QStringLiteral("scrwd4.ini")}) << "no temporary file stays";
    ASSERT_TRUE(QFile::remove(path()));

    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("kept")));
    const QString target = m_dir.filePath(QStringLiteral("kept/print.ini"));
    put("; mine\r\n[MyApp]\r\ntext61=1\r\n", QStringLiteral("kept/print.ini"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    // A relative link target, resolved against the link's own folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("kept/print.ini"), path()));
    ASSERT_TRUE(WriteSettings(path(), MyApp, batch)) << "through the link";
    // The link is still a link after the write, so the target file was written in place, and its
    // mode 0640 stays as well.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(bytes(QStringLiteral("kept/print.ini")), QByteArray("; mine\r\n[MyApp]\r\ntext61=57\r\n"));
    EXPECT_EQ(read(), QStringLiteral("57"));
    EXPECT_EQ(modeOf(target), 0640u);
    ASSERT_TRUE(QFile::remove(path()));

    const QByteArray old = "[MyApp]\r\ntext61=1\r\n";
    put(old);
    // A file with mode 0444 is refused with a message of its own, and neither its bytes nor its
    // mode change.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    Status refused = WriteSettings(path(), MyApp, batch);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message(), QStringLiteral("文件 %1 是只读的，未写入").arg(path()));
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(modeOf(path()), 0444u);

    // Through a link, the link is named.
    const QString link = path(QStringLiteral("print.ini"));
    // The link leads to the same read-only file; the message names the link as it was given, not
    // its target.
    ASSERT_TRUE(QFile::link(QStringLiteral("scrwd4.ini"), link));
    refused = WriteSettings(link, MyApp, batch);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message(), QStringLiteral("文件 %1 是只读的，未写入").arg(link));
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("kept"), QStringLiteral("print.ini"), QStringLiteral("scrwd4.ini")}))
        << "no temporary file stays";
}

// A file over 1 MB is no settings file of ours: it is not read (the defaults
// are used and the reason given) and not replaced, so none of it is lost.
TEST_F(SettingsFileTest, AFileOverOneMegabyteIsNeitherReadNorReplaced)
{
    const QByteArray head = "[MyApp]\r\ntext61=57\r\n;";
    // head, filler and a final CR LF add up to exactly MaxSettingsFileBytes, so this file sits at
    // the limit and is still read.
    const QByteArray atLimit = head + QByteArray(MaxSettingsFileBytes - head.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(atLimit.size(), MaxSettingsFileBytes);
    put(atLimit);
    QString problem;
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), Scrwd4Settings, &problem).first(), QStringLiteral("57"));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();

    // MaxSettingsFileBytes of filler after the head puts this file over the limit, so the defaults
    // come back and the problem names the path.
    const QByteArray over = head + QByteArray(MaxSettingsFileBytes, 'x') + "\r\n";
    put(over);
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), Scrwd4Settings, &problem).first(), QStringLiteral("text61"));
    EXPECT_TRUE(problem.contains(QStringLiteral("太大"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(path())) << problem.toStdString();
    // The notice for the user puts the table's fixed text in front of the problem text.
    EXPECT_EQ(SettingsNotReadText(Scrwd4Settings, problem), QStringLiteral("读不出打印设置，使用默认值：") + problem);
    EXPECT_EQ(read(), QStringLiteral("text61"));

    // An oversized file is refused for writing as well, and its bytes stay as they were.
    const Status written = WriteSettings(path(), MyApp, {{QStringLiteral("text61"), QStringLiteral("1")}});
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.message().contains(QStringLiteral("太大"))) << written.message().toStdString();
    EXPECT_EQ(bytes(), over);
}

TEST_F(SettingsFileTest, RandomBytesNeverCrashTheReader)
{
    // Files made of fragments that the parser looks at, and of random bytes.
    const QByteArray fragments[] = {"[MyApp]",
                                    "[myapp]",
                                    "[Other]",
                                    "[",
                                    "]",
                                    "text61",
                                    "TEXT61",
                                    "Label11",
                                    "=",
                                    "\r\n",
                                    "\n",
                                    "\r",
                                    " ",
                                    "\t",
                                    ";",
                                    "57",
                                    "\x81",
                                    "\xB7\xE7",
                                    "\x81]",
                                    QByteArray(200, '1'),
                                    QByteArray(300, '\xD6')};
    // A fixed seed makes every run build the same files, so a failure can be repeated.
    QRandomGenerator random(20240501);
    const SettingValues batch = {{QStringLiteral("text61"), QStringLiteral("57")},
                                 {QStringLiteral("Label11"), s(u"风量")}};
    for (int round = 0; round < 2000; ++round) {
        QByteArray file;
        // Up to 39 pieces per file; about one in three is a single random byte, the rest come from
        // the fragments above.
        for (int n = random.bounded(40); n > 0; --n) {
            if (random.bounded(3) == 0)
                file += char(random.bounded(256));
            else
                file += fragments[random.bounded(int(std::size(fragments)))];
        }
        put(file);
        for (const QString &key : {QStringLiteral("text61"), QStringLiteral("t"), QStringLiteral("1")}) {
            const QString value = ReadSetting(path(), Myapp, key, QStringLiteral("-"));
            // Whatever the bytes, a value read back is never longer than MaxSettingBytes.
            EXPECT_LE(value.size(), MaxSettingBytes);
        }
        // Whatever the file held, what is written is what is read back. (Every
        // 25th file only: each write waits for the disk.)
        if (round % 25 != 0)
            continue;
        // Every 25th round writes the batch over the random file, reads both keys back, then
        // writes again to show that the second write changes no byte.
        ASSERT_TRUE(WriteSettings(path(), MyApp, batch)) << file.toHex().toStdString();
        const QByteArray written = bytes();
        EXPECT_EQ(read(QStringLiteral("text61")), QStringLiteral("57")) << file.toHex().toStdString();
        EXPECT_EQ(read(QStringLiteral("Label11")), s(u"风量")) << file.toHex().toStdString();
        ASSERT_TRUE(WriteSettings(path(), MyApp, batch));
        EXPECT_EQ(bytes(), written) << file.toHex().toStdString();
    }
}

TEST_F(SettingsFileTest, TablesGiveEachKeyItsDefault)
{
    // With no file in the folder each key gives its own default: the key names text61 to text77
    // for this table.
    QStringList scrwd4;
    for (int i = 61; i <= 77; ++i)
        scrwd4 << QStringLiteral("text%1").arg(i);
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), Scrwd4Settings), scrwd4);
    QStringList prdx;
    for (int i = 11; i <= 22; ++i)
        prdx << QStringLiteral(" Label%1").arg(i);
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), PrdxSettings), prdx);
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), Scrwd5Settings),
              (QStringList{QStringLiteral("text34"), QStringLiteral("text35")}));
    // Reading a table with no file creates none.
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(SettingsFileTest, ATableIsWrittenWholeInItsOrder)
{
    // The values follow the table's key order, and the file name comes from the table.
    ASSERT_TRUE(WriteSettingsFile(m_dir.path(), Scrwd5Settings, {QStringLiteral("570"), QStringLiteral("-114")}));
    EXPECT_EQ(bytes(QStringLiteral("scrwd5.ini")), QByteArray("[MyApp]\r\ntext34=570\r\ntext35=-114\r\n"));
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), Scrwd5Settings),
              (QStringList{QStringLiteral("570"), QStringLiteral("-114")}));

    QStringList values;
    for (int i = 0; i < 16; ++i)
        values << QString::number(i * 57);
    values << QStringLiteral("10.5");
    ASSERT_TRUE(WriteSettingsFile(m_dir.path(), Scrwd4Settings, values));
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), Scrwd4Settings), values);
    const QList<QByteArray> lines = bytes().split('\n');
    // One section line and 17 key lines each end in CR LF, so splitting on LF gives 18 lines and
    // an empty piece after the last one.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.at(1), QByteArray("text61=0\r"));
    EXPECT_EQ(lines.at(17), QByteArray("text77=10.5\r"));
}

TEST_F(SettingsFileTest, CaptionsFromAFileWrittenElsewhere)
{
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(path(QStringLiteral("prdx.ini")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRDX_FIXTURES_DIR "/prdx.ini"), path(QStringLiteral("prdx.ini"))));
    // The eleventh entry is expected empty and the twelfth falls back to its default, key name
    // with a leading blank.
    const QStringList captions = {s(u"风量"), s(u"风压"),     s(u"主轴转速"), s(u"风机本体"),
                                  s(u"传动"), s(u"电机厂家"), s(u"联轴器"),   s(u"槽轮"),
                                  s(u"支架"), s(u"叶轮"),     QString(),      QStringLiteral(" Label22")};
    EXPECT_EQ(ReadSettingsFile(m_dir.path(), PrdxSettings), captions);
}

} // namespace
} // namespace prdx
