#include "platform/ProgramFolder.h"

#include "common/SafeFile.h"
#include "common/SystemErrorText.h"
#include "platform/Database.h"
#include "platform/Services.h"

#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>

// The database scripts are compiled into this static library; their
// resource must be registered by hand.
static void initDatabaseScripts()
{
    Q_INIT_RESOURCE(db);
}

namespace prdx {

Status defaultProgramFolder(QString &folder)
{
    folder.clear();
    if (qEnvironmentVariableIsEmpty("HOME")) {
        // Qt would take the file system's root as the home folder.
        const struct passwd *account = ::getpwuid(::getuid());
        const QString home = account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
        if (home.isEmpty() || QDir(home).isRoot() || !QDir::isAbsolutePath(home))
            return Status::failure(QStringLiteral("无法确定当前用户的主文件夹（没有设置 HOME，系统中也没有记录），"
                                                  "程序无处存放数据"));
        qputenv("HOME", QFile::encodeName(home));
    }
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/prdx");
    return {};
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

Status makeProgramFolder(const QString &folder)
{
    if (QDir().mkpath(folder))
        return {};
    const int why = errno;
    const QString shown = QDir::toNativeSeparators(folder);
    if (const QString file = FileInPlaceOfFolder(folder); !file.isEmpty())
        return Status::failure(QStringLiteral("无法创建程序文件夹 %1：路径中的 %2 是一个文件，不是文件夹")
                                   .arg(shown, QDir::toNativeSeparators(file)));
    return Status::failure(QStringLiteral("无法创建程序文件夹 %1：%2").arg(shown, SystemErrorText(why)));
}

Status prepareProgramFolder(const QString &folder)
{
    if (Status s = makeProgramFolder(folder); !s)
        return s;
    initDatabaseScripts();
    const QDir dir(folder);
    const QString main = dir.filePath(QString::fromLatin1(MainDatabaseFile));
    if (Status s = Database::createIfMissing(main, QStringLiteral(":/db/prdx.sql")); !s)
        return s;
    if (Status s = Database::createIfMissing(dir.filePath(QString::fromLatin1(SecondDatabaseFile)),
                                             QStringLiteral(":/db/sjk.sql"));
        !s)
        return s;
    // A file of a lower schema version is brought up to date. One that cannot be
    // opened is left as it is: each window tells why.
    if (auto db = Database::open(main))
        return db->upgradeMain();
    return {};
}

void removeLeftoverTemporaryFiles(const QString &folder)
{
    RemoveLeftoverTemporaryFiles(folder, {QString::fromLatin1(PrintsFolder)});
}

} // namespace prdx
