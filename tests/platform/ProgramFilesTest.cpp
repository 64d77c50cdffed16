#include "platform/ProgramFiles.h"
#include "platform/DatabaseCopy.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

class ProgramFilesTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_elsewhere.isValid());
    }
    QString elsewhereFolder() const { return m_elsewhere.path(); }
    QString elsewhere(const QString &name) const { return m_elsewhere.filePath(name); }
    static void hardLink(const QString &file, const QString &link)
    {
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    }
    static QByteArray bytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static QStringList entries(const QString &dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    QTemporaryDir m_elsewhere;
};

// What counts is the file a write would land on, not the text of the path:
// links and other spellings of the program's files count, files that merely
// look alike do not.
TEST_F(ProgramFilesTest, TellsTheProgramsOwnFilesByWhatAWriteWouldReach)
{
    ASSERT_TRUE(QFile::copy(path(u"prdx.db"_s), elsewhere(u"prdx.db"_s)));
    ASSERT_TRUE(QFile::link(path(u"prdx.db"_s), elsewhere(u"link.db"_s)));
    ASSERT_TRUE(QFile::link(elsewhere(u"prdx.db"_s), elsewhere(u"link-to-copy.db"_s)));
    hardLink(path(u"sjk.db"_s), elsewhere(u"hard.db"_s));
    ASSERT_TRUE(QFile::link(path(u"prdx.db-shm"_s), elsewhere(u"to-shm"_s)));
    ASSERT_TRUE(QFile::link(folder(), elsewhere(u"alias"_s)));

    const struct
    {
        QString path;
        bool own;
    } cases[] = {
        {path(u"prdx.db"_s), true},
        {path(u"sjk.db"_s), true},
        {path(u"prdx.lock"_s), true},
        {path(u"prdx.db-journal"_s), true},
        {path(u"prdx.db-wal"_s), true},
        {path(u"sjk.db-shm"_s), true},
        {path(u"scrwd4.ini"_s), true},
        {path(u"scrwd5.ini"_s), true},
        {path(u"prdx.ini"_s), true},
        {path(u"khb.xls"_s), true},
        {path(u"prdx.html"_s), true},
        {elsewhere(u"alias/scrwd5.ini"_s), true},
        {elsewhere(u"alias/khb.xls"_s), true},
        {folder() + u"/./prdx.db"_s, true},
        {elsewhere(u"link.db"_s), true},
        {elsewhere(u"hard.db"_s), true},
        {elsewhere(u"to-shm"_s), true},
        {elsewhere(u"alias/prdx.db-wal"_s), true},
        {QString(), false},
        {folder(), false},
        {path(u"prdx.db.bak"_s), false},
        {path(u"prdx.db-journal.bak"_s), false},
        {path(u"prdx.lock.old"_s), false},
        {path(u"scrwd5.ini.bak"_s), false},
        {elsewhere(u"scrwd5.ini"_s), false},
        {elsewhere(u"khb.xls"_s), false},
        {path(u"prdx.html.bak"_s), false},
        {path(u"PRDX.DB"_s), false},
        {path(u"prdx.xlsx"_s), false},
        {elsewhere(u"prdx.db"_s), false},
        {elsewhere(u"prdx.db-journal"_s), false},
        {elsewhere(u"link-to-copy.db"_s), false},
        {folder() + u"/missing/prdx.db"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isProgramFile(c.path), c.own) << c.path.toStdString();
}

// The customer sheet and the help file, which the user puts into the data
// folder, count whether they are there yet or not.
TEST_F(ProgramFilesTest, TheCustomerSheetAndTheHelpFileAreTheProgramsThereOrNot)
{
    for (const QString &name : {u"khb.xls"_s, u"prdx.html"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isProgramFile(path(name))) << "not there yet";
        QFile put(path(name));
        ASSERT_TRUE(put.open(QIODevice::WriteOnly));
        put.close();
        EXPECT_TRUE(isProgramFile(path(name))) << "there";
        hardLink(path(name), elsewhere(name + u".hard"_s));
        EXPECT_TRUE(isProgramFile(elsewhere(name + u".hard"_s))) << "another name of it";
    }
}

// A refusal says what the target is: one of the program's files, a name the
// program keeps for one of its files that is not there yet (never "in use"),
// or a link to either; a file of the user's gets none.
TEST_F(ProgramFilesTest, ARefusalTellsAFileThereFromANameNotThereYet)
{
    ASSERT_FALSE(QFileInfo::exists(path(u"prdx.db-wal"_s)));
    ASSERT_FALSE(QFileInfo::exists(path(u"scrwd4.ini"_s)));
    ASSERT_TRUE(QFile::link(path(u"prdx.db"_s), elsewhere(u"to-db"_s)));
    ASSERT_TRUE(QFile::link(path(u"prdx.db-journal"_s), elsewhere(u"to-journal"_s)));
    // There though no write could replace it.
    {
        QFile settings(path(u"prdx.ini"_s));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(path(u"prdx.ini"_s), QFileDevice::ReadOwner));
    const QString there = u"%1 是本程序自己的文件"_s;
    const QString notThere = u"%1 是本程序留作自用的文件名"_s;
    const struct
    {
        QString path;
        QString told;
    } cases[] = {
        {path(u"prdx.db"_s), there},
        {path(u"sjk.db"_s), there},
        {path(u"prdx.db-wal"_s), notThere},
        {path(u"sjk.db-journal"_s), notThere},
        {path(u"scrwd4.ini"_s), notThere},
        {path(u"prdx.ini"_s), there},
        {path(u"khb.xls"_s), notThere},
        {path(u"prdx.html"_s), notThere},
        {elsewhere(u"to-db"_s), u"%1 是链接，指向本程序自己的文件"_s},
        {elsewhere(u"to-journal"_s), u"%1 是链接，指向本程序留作自用的文件名"_s},
        {elsewhere(u"mine.db"_s), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(programFileRefusal(c.path).toStdString(),
                  (c.told.isEmpty() ? QString() : c.told.arg(c.path)).toStdString());
}

// Moved elsewhere and linked back: SQLite keeps its journal beside the file it
// reaches through the link, and that journal is the program's too.
TEST_F(ProgramFilesTest, ADatabaseThatIsALinkHasItsJournalBesideTheLinkedFile)
{
    ASSERT_TRUE(QFile::rename(path(u"prdx.db"_s), elsewhere(u"live.db"_s)));
    ASSERT_TRUE(QFile::link(elsewhere(u"live.db"_s), path(u"prdx.db"_s)));
    const struct
    {
        QString path;
        bool own;
    } cases[] = {
        {elsewhere(u"live.db"_s), true},   {elsewhere(u"live.db-journal"_s), true}, {path(u"prdx.db-journal"_s), true},
        {elsewhere(u"other.db"_s), false}, {elsewhere(u"live.db.bak"_s), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isProgramFile(c.path), c.own) << c.path.toStdString();
}

// The copy itself never writes over its source or the journal beside it, and
// never calls that a success; a second file is copied.
TEST_F(ProgramFilesTest, ACopyOntoItsSourceOrItsJournalIsRefused)
{
    const QString source = elsewhere(u"orders.db"_s);
    ASSERT_TRUE(QFile::copy(path(u"prdx.db"_s), source));
    ASSERT_TRUE(QFile::link(source, elsewhere(u"link.db"_s)));
    hardLink(source, elsewhere(u"hard.db"_s));
    const QByteArray original = bytes(source);
    const struct
    {
        QString target;
        CopyOutcome outcome;
    } cases[] = {
        {source, CopyOutcome::Refused},
        {elsewhere(u"./orders.db"_s), CopyOutcome::Refused},
        {elsewhere(u"link.db"_s), CopyOutcome::Refused},
        {elsewhere(u"hard.db"_s), CopyOutcome::Refused},
        {source + u"-journal"_s, CopyOutcome::Refused},
        {source + u"-wal"_s, CopyOutcome::Refused},
        {elsewhere(u"orders-copy.db"_s), CopyOutcome::Copied},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QStringList before = entries(elsewhereFolder());
        CopyOutcome outcome = CopyOutcome::Copied;
        const Status copied = copyDatabase(source, c.target, &outcome);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(copied.ok(), c.outcome == CopyOutcome::Copied) << copied.message().toStdString();
        EXPECT_EQ(bytes(source), original);
        if (c.outcome == CopyOutcome::Refused) {
            EXPECT_EQ(entries(elsewhereFolder()), before) << "no file made";
            EXPECT_FALSE(copied.message().isEmpty());
        } else {
            EXPECT_EQ(bytes(c.target), original);
        }
    }
}

} // namespace
} // namespace prdx::test
