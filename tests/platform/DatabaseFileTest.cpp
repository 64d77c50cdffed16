#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "support/AppFixture.h"

#include <QFile>
#include <QTemporaryDir>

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
    const std::pair<const char *, int> tables[] = {{"scrwb", 33}, {"bssz", 18}, {"mc", 1}, {"dwgl", 1},
                                                   {"rygl", 1},   {"ytb", 1},   {"pmgg", 20}, {"khb", 19}};
    for (const auto &[table, columns] : tables)
        EXPECT_EQ(db->tableColumns(QString::fromLatin1(table)).size(), columns) << table;
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from bssz")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from scrwb")).toInt(), 0);
    const QString firstName = db->scalar(QStringLiteral("select gsmc from bssz order by rowid limit 1")).toString();
    EXPECT_FALSE(firstName.isEmpty());
    EXPECT_NE(firstName.at(0).unicode() < 128, true) << "the Chinese profile comes first";

    auto sjk = Database::open(folder + QStringLiteral("/sjk.db"));
    ASSERT_TRUE(sjk);
    EXPECT_EQ(sjk->tableColumns(QStringLiteral("ytb")), QStringList{QStringLiteral("yt")});
    EXPECT_EQ(sjk->tableColumns(QStringLiteral("khb")).size(), 6);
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

} // namespace
} // namespace prdx::test
