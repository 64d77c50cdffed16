#include "platform/ProgramFiles.h"

#include "common/SafeFile.h"
#include "common/SettingsTables.h"
#include "platform/DatabaseCopy.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramLock.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>

namespace prdx {

namespace {

// The file a write to `path` reaches: its symbolic links followed, as the
// safe write follows them, and its folder's own path resolved. Empty when no
// write lands there (a missing folder, say).
QString reachedPath(const QString &path)
{
    QString written;
    if (!FileToWrite(path, written))
        return {};
    const QFileInfo info(written);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

// Where a write to `path` lands: the folder, by its device and inode, and
// the name in it. Another path or mount of the same folder gives the same
// place; a folder path compared as text would not.
struct Place
{
    dev_t device = 0;
    ino_t inode = 0;
    QString name;
    bool known = false;

    bool operator==(const Place &other) const
    {
        return known && other.known && device == other.device && inode == other.inode && name == other.name;
    }
};

Place placeOf(const QString &path)
{
    QString written;
    if (!FileToWrite(path, written))
        return {};
    const QFileInfo info(written);
    struct stat folder
    {};
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &folder) != 0)
        return {};
    return {folder.st_dev, folder.st_ino, info.fileName(), true};
}

bool isOneFile(const QString &own, const QString &path, const Place &reached)
{
    return isSameFile(own, path) || reached == placeOf(own);
}

} // namespace

bool isDatabaseOrCompanion(const QString &database, const QString &path)
{
    if (path.isEmpty() || database.isEmpty())
        return false;
    // SQLite names the companions after the file it opened with its links
    // followed; the name beside the link counts as well.
    QStringList bases{database};
    if (const QString followed = reachedPath(database); !followed.isEmpty() && followed != database)
        bases.append(followed);
    const Place reached = placeOf(path);
    for (const QString &base : bases)
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            if (isOneFile(base + QString::fromLatin1(suffix), path, reached))
                return true;
    return false;
}

bool isProgramFile(const QString &path)
{
    if (path.isEmpty() || services().programFolder.isEmpty())
        return false;
    if (isDatabaseOrCompanion(mainDatabasePath(), path) || isDatabaseOrCompanion(secondDatabasePath(), path))
        return true;
    const Place reached = placeOf(path);
    const QString others[] = {
        QString::fromLatin1(ProgramLockFile),       Scrwd4Settings.fileName.toString(),
        Scrwd5Settings.fileName.toString(),         PrdxSettings.fileName.toString(),
        QString::fromLatin1(CustomerSheetFileName), QString::fromLatin1(HelpFile),
    };
    for (const QString &name : others)
        if (isOneFile(programFile(name), path, reached))
            return true;
    return false;
}

QString programFileRefusal(const QString &path)
{
    if (!isProgramFile(path))
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    // A name not there yet is no file in use: SQLite makes a journal at its
    // next write, a settings file comes with the first save, the help file
    // and the customer sheet are put there by the user.
    const bool there = QFileInfo::exists(path); // through a link: what it leads to
    if (QFileInfo(path).isSymLink())
        return there ? QStringLiteral("%1 是链接，指向本程序自己的文件").arg(shown)
                     : QStringLiteral("%1 是链接，指向本程序留作自用的文件名").arg(shown);
    return there ? QStringLiteral("%1 是本程序自己的文件").arg(shown)
                 : QStringLiteral("%1 是本程序留作自用的文件名").arg(shown);
}

} // namespace prdx
