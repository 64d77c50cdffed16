#include "platform/ProgramFiles.h"

#include "common/SafeFile.h"
#include "platform/DatabaseCopy.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramLock.h"
#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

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

bool isOneFile(const QString &own, const QString &path, const QString &reached)
{
    return isSameFile(own, path) || (!reached.isEmpty() && reached == reachedPath(own));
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
    const QString reached = reachedPath(path);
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
    return isDatabaseOrCompanion(mainDatabasePath(), path) || isDatabaseOrCompanion(secondDatabasePath(), path) ||
           isOneFile(programFile(QString::fromLatin1(ProgramLockFile)), path, reachedPath(path));
}

} // namespace prdx
