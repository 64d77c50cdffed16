#include "common/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prdx {

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The kind of file `info` describes, for a refusal.
QString RefusalFor(const QString &path, mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("%1 是文件夹，不能写入").arg(Shown(path));
    return QStringLiteral("%1 不是普通文件（可能是管道或设备），不能写入").arg(Shown(path));
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes the temporary file and anything SQLite may have left beside it.
void DropTemp(const QString &tempPath)
{
    QFile::remove(tempPath + QStringLiteral("-journal"));
    QFile::remove(tempPath);
}

Status SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(SystemReason(errno));
    // Some file systems cannot sync a folder; the rename itself has happened.
    ::fsync(fd);
    ::close(fd);
    return {};
}

} // namespace

Status FileToWrite(const QString &path, QString &written)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int depth = 0;; ++depth) {
        if (depth > 40)
            return Status::failure(QStringLiteral("%1 的链接层数太多，不能写入").arg(Shown(path)));
        struct stat st
        {};
        if (::lstat(QFile::encodeName(current).constData(), &st) != 0) {
            if (errno != ENOENT)
                return Status::failure(QStringLiteral("无法写入 %1：%2").arg(Shown(path), SystemReason(errno)));
            break; // a new file
        }
        if (S_ISLNK(st.st_mode)) {
            const QString target = QFileInfo(current).symLinkTarget();
            if (target.isEmpty())
                return Status::failure(QStringLiteral("无法读取链接 %1").arg(Shown(current)));
            current = target;
            continue;
        }
        if (!S_ISREG(st.st_mode))
            return Status::failure(RefusalFor(path, st.st_mode));
        break;
    }
    const QFileInfo info(current);
    if (!info.dir().exists())
        return Status::failure(QStringLiteral("文件夹 %1 不存在").arg(Shown(info.absolutePath())));
    written = current;
    return {};
}

Status WriteFileSafely(const QString &path, const std::function<Status(const QString &tempPath)> &fill,
                       QString *writtenOut)
{
    QString written;
    if (Status s = FileToWrite(path, written); !s)
        return s;
    const QByteArray target = QFile::encodeName(written);
    struct stat old
    {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & 07777) : NewFileMode();

    const QFileInfo info(written);
    QByteArray pattern =
        QFile::encodeName(info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName()) + ".XXXXXX";
    const int made = ::mkstemp(pattern.data());
    if (made < 0)
        return Status::failure(
            QStringLiteral("无法在 %1 中建立文件：%2").arg(Shown(info.absolutePath()), SystemReason(errno)));
    ::close(made);
    const QString tempPath = QFile::decodeName(pattern);

    if (Status s = fill(tempPath); !s) {
        DropTemp(tempPath);
        return s;
    }

    // What `fill` left must still be a plain file of ours before it replaces anything.
    const int fd = ::open(pattern.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st
    {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int why = errno;
        if (fd >= 0)
            ::close(fd);
        DropTemp(tempPath);
        return Status::failure(QStringLiteral("无法写入 %1：%2").arg(Shown(path), SystemReason(why)));
    }
    // Flushed before the rename, so that a crash leaves the old file or the whole new one.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        const int why = errno;
        ::close(fd);
        DropTemp(tempPath);
        return Status::failure(QStringLiteral("无法写入 %1：%2").arg(Shown(path), SystemReason(why)));
    }
    ::close(fd);
    if (std::rename(pattern.constData(), target.constData()) != 0) {
        const int why = errno;
        DropTemp(tempPath);
        return Status::failure(QStringLiteral("无法写入 %1：%2").arg(Shown(path), SystemReason(why)));
    }
    (void)SyncFolder(info.absolutePath());
    if (writtenOut)
        *writtenOut = written;
    return {};
}

Status WriteFileSafely(const QString &path, const QByteArray &contents)
{
    return WriteFileSafely(path, [&](const QString &tempPath) -> Status {
        QFile file(tempPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size() ||
            !file.flush())
            return Status::failure(QStringLiteral("无法写入 %1：%2").arg(Shown(path), file.errorString()));
        return {};
    });
}

Status ReadSmallFile(const QString &path, qint64 maxBytes, QByteArray &contents, bool &exists)
{
    contents.clear();
    exists = false;
    // Opened without waiting, so that a FIFO cannot hold the program; checked
    // on the open file, so that nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        return Status::failure(QStringLiteral("无法读取 %1：%2").arg(Shown(path), SystemReason(errno)));
    }
    exists = true;
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::failure(QStringLiteral("%1 不是普通文件，未读取").arg(Shown(path)));
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return Status::failure(QStringLiteral("文件 %1 太大（超过 %2 字节），未读取").arg(Shown(path)).arg(maxBytes));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Status::failure(QStringLiteral("无法读取 %1：%2").arg(Shown(path), file.errorString()));
    }
    contents = file.read(maxBytes + 1);
    if (contents.size() > maxBytes) {
        contents.clear();
        return Status::failure(QStringLiteral("文件 %1 太大（超过 %2 字节），未读取").arg(Shown(path)).arg(maxBytes));
    }
    if (file.error() != QFileDevice::NoError)
        return Status::failure(QStringLiteral("无法读取 %1：%2").arg(Shown(path), file.errorString()));
    return {};
}

} // namespace prdx
