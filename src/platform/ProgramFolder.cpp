#include "platform/ProgramFolder.h"

#include "platform/Database.h"
#include "platform/Services.h"

#include <QDir>
#include <QStandardPaths>

// The database scripts are compiled into this static library; their
// resource must be registered by hand.
static void initDatabaseScripts()
{
    Q_INIT_RESOURCE(db);
}

namespace prdx {

QString defaultProgramFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/prdx");
}

QString programFile(const QString &fileName)
{
    return QDir(services().programFolder).filePath(fileName);
}

QString mainDatabasePath()
{
    return programFile(QString::fromLatin1(MainDatabaseFile));
}

QString secondDatabasePath()
{
    return programFile(QString::fromLatin1(SecondDatabaseFile));
}

Status prepareProgramFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("无法创建程序文件夹 %1").arg(folder));
    initDatabaseScripts();
    const QDir dir(folder);
    if (Status s = Database::createIfMissing(dir.filePath(QString::fromLatin1(MainDatabaseFile)), QStringLiteral(":/db/prdx.sql")); !s)
        return s;
    return Database::createIfMissing(dir.filePath(QString::fromLatin1(SecondDatabaseFile)), QStringLiteral(":/db/sjk.sql"));
}

} // namespace prdx
