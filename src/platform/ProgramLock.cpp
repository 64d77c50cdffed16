#include "platform/ProgramLock.h"

#include "common/SystemErrorText.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace prdx {

ProgramLock::~ProgramLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}

Status ProgramLock::take(const QString &folder)
{
    m_heldByAnother = false;
    if (m_fd >= 0)
        return {};
    if (Status s = makeProgramFolder(folder); !s)
        return s;
    const QString path = QDir(folder).filePath(QString::fromLatin1(ProgramLockFile));
    // Never follows a link and never waits on a FIFO put in its place.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int why = errno;
        // Not followed, a link is refused as too many links would be.
        const QString reason = why == ELOOP ? QStringLiteral("这是一个链接，不是文件") : SystemErrorText(why);
        return Status::failure(QStringLiteral("无法建立锁文件 %1：%2").arg(QDir::toNativeSeparators(path), reason));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            m_heldByAnother = true;
            return Status::failure(QStringLiteral("澄屿生产管理已在运行"));
        }
        return Status::failure(QStringLiteral("无法锁定锁文件 %1：%2")
                                   .arg(QDir::toNativeSeparators(path), SystemErrorText(why, FileAccess::Any)));
    }
    m_fd = fd;
    return {};
}

} // namespace prdx
