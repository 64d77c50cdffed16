#include "common/SafeFile.h"

#include "common/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace prdx {

namespace {

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

Status CannotWrite(const QString &path, int error)
{
    return Status::failure(QStringLiteral("无法写入文件 %1：%2").arg(Shown(path), SystemErrorText(error)));
}

// A temporary file that cannot be made beside the file written: the folder
// is what may not be written, not the file.
Status CannotMakeBeside(const QString &path, int error)
{
    if (error == EACCES || error == EPERM)
        return Status::failure(QStringLiteral("无法写入文件 %1：所在的文件夹没有写入权限").arg(Shown(path)));
    return CannotWrite(path, error);
}

// The kind of file `info` describes, for a refusal.
QString RefusalFor(const QString &path, mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("%1 是文件夹，不能写入").arg(Shown(path));
    return QStringLiteral("%1 不是普通文件（可能是管道或设备），不能写入").arg(Shown(path));
}

constexpr char TempMark[] = ".prdx-tmp-";
constexpr int TempMarkSize = sizeof(TempMark) - 1;
constexpr int TempRandomSize = 6; // mkstemp's XXXXXX

// True when `name` is "." + a name of at least one byte + TempMark + six
// letters or digits (mkstemp's), with SQLite's own suffix or none; `target`,
// when not empty, must be that name.
bool IsTempName(const QByteArray &name, const QByteArray &target)
{
    QByteArray rest = name;
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        if (rest.endsWith(suffix)) {
            rest.chop(qsizetype(std::strlen(suffix)));
            break;
        }
    }
    const qsizetype mark = rest.size() - TempRandomSize - TempMarkSize;
    if (mark < 2 || !rest.startsWith('.') || rest.mid(mark, TempMarkSize) != TempMark)
        return false;
    for (qsizetype i = mark + TempMarkSize; i < rest.size(); ++i) {
        const char c = rest[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return target.isEmpty() || rest.mid(1, mark - 1) == target;
}

// The names of the temporary files this process is making now (mkstemp's
// six random letters make them unique across folders too). A leftover is removed
// and a new temporary file made under the same lock, so that a write never
// takes another's file for a leftover.
std::mutex &TempLock()
{
    static std::mutex lock;
    return lock;
}

std::set<QByteArray> &TempsInUse()
{
    static std::set<QByteArray> inUse;
    return inUse;
}

// Removes the leftovers in the open folder `dir` (of `target` only, when
// given): regular files only, never what a link leads to. Called with
// TempLock held.
void RemoveLeftovers(int dir, const QByteArray &target)
{
    // fdopendir takes over the descriptor it is given.
    const int listed = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (!IsTempName(name, target))
            continue;
        bool inUse = false;
        for (const QByteArray &temp : TempsInUse())
            inUse = inUse || name.startsWith(temp);
        struct stat st
        {};
        if (!inUse && ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dir, name.constData(), 0);
    }
    ::closedir(entries);
}

// An open folder, closed when it goes.
class OpenFolder
{
public:
    OpenFolder(int at, const QByteArray &path, int flags = 0)
        : m_fd(::openat(at, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags))
    {
    }
    ~OpenFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The temporary file of one write: made beside the file written (its
// leftovers removed first), forgotten when the write ends.
class TempFile
{
public:
    ~TempFile()
    {
        if (m_path.isEmpty())
            return;
        const std::lock_guard guard(TempLock());
        TempsInUse().erase(m_name);
    }

    // Fails with errno.
    bool make(const QString &written)
    {
        const QFileInfo info(written);
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        const QByteArray name = QFile::encodeName(info.fileName());
        QByteArray pattern = folder + "/." + name + TempMark + QByteArray(TempRandomSize, 'X');
        const std::lock_guard guard(TempLock());
        if (const OpenFolder dir(AT_FDCWD, folder); dir.fd() >= 0)
            RemoveLeftovers(dir.fd(), name);
        const int made = ::mkstemp(pattern.data());
        if (made < 0)
            return false;
        ::close(made);
        m_path = pattern;
        m_name = pattern.mid(folder.size() + 1);
        TempsInUse().insert(m_name);
        return true;
    }
    const QByteArray &path() const { return m_path; }

private:
    QByteArray m_path;
    QByteArray m_name;
};

// Removes the temporary file and anything SQLite may have left beside it.
void DropTemp(const QString &tempPath)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(tempPath + QLatin1String(suffix));
    QFile::remove(tempPath);
}

void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Some file systems cannot sync a folder; the rename itself has happened.
    ::fsync(fd);
    ::close(fd);
}

// The umask from the process's status, which tells it without changing it.
std::optional<mode_t> UmaskFromStatus()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("Umask:"))
            continue;
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok && mask <= 0777)
            return mode_t(mask);
    }
    return std::nullopt;
}

} // namespace

unsigned StartUmask()
{
    static const mode_t mask = [] {
        if (const std::optional<mode_t> told = UmaskFromStatus())
            return *told;
        // A system without it: read by setting it, before any thread runs.
        const mode_t was = ::umask(0);
        ::umask(was);
        return was;
    }();
    return mask;
}

bool IsSafeWriteTemporaryName(const QString &fileName, const QString &target)
{
    return IsTempName(QFile::encodeName(fileName), QFile::encodeName(target));
}

void RemoveLeftoverTemporaryFiles(const QString &folder, const QStringList &subfolders)
{
    const std::lock_guard guard(TempLock());
    const OpenFolder top(AT_FDCWD, QFile::encodeName(QDir(folder).absolutePath()));
    if (top.fd() < 0)
        return;
    RemoveLeftovers(top.fd(), {});
    // Its own folders only: one that is a link may lead anywhere.
    for (const QString &name : subfolders)
        if (const OpenFolder sub(top.fd(), QFile::encodeName(name), O_NOFOLLOW); sub.fd() >= 0)
            RemoveLeftovers(sub.fd(), {});
}

QString FileInPlaceOfFolder(const QString &folder)
{
    // Up from the folder to the first path that is there; it is in the way
    // when it is no folder.
    QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (;;) {
        struct stat st
        {};
        if (::stat(QFile::encodeName(at).constData(), &st) == 0)
            return S_ISDIR(st.st_mode) ? QString() : at;
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            return {};
        at = up;
    }
}

QString TargetFolderFailure(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    struct stat st
    {};
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return {};
    const int why = errno;
    if (const QString file = FileInPlaceOfFolder(folder); !file.isEmpty()) {
        if (file == folder)
            return QStringLiteral("所在的文件夹 %1 是一个文件，不是文件夹").arg(Shown(file));
        return QStringLiteral("路径中的 %1 是一个文件，不是文件夹").arg(Shown(file));
    }
    if (why == ENOENT)
        return QStringLiteral("所在的文件夹不存在");
    return SystemErrorText(why, FileAccess::Any);
}

Status FileToWrite(const QString &path, QString &written)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int depth = 0;; ++depth) {
        if (depth > 40)
            return CannotWrite(path, ELOOP);
        struct stat st
        {};
        const QByteArray encoded = QFile::encodeName(current);
        if (::lstat(encoded.constData(), &st) != 0) {
            // A file where a folder of the path should be is told below.
            if (errno != ENOENT && errno != ENOTDIR)
                return CannotWrite(path, errno);
            break; // a new file
        }
        if (S_ISLNK(st.st_mode)) {
            const QString target = QFileInfo(current).symLinkTarget();
            if (target.isEmpty())
                return Status::failure(QStringLiteral("无法写入文件 %1：无法读取链接").arg(Shown(path)));
            current = target;
            continue;
        }
        if (!S_ISREG(st.st_mode))
            return Status::failure(RefusalFor(path, st.st_mode));
        // Read-only as its permissions say (which hold even for the
        // superuser here) or for this user.
        if ((st.st_mode & 0222) == 0)
            return Status::failure(QStringLiteral("文件 %1 是只读的，未写入").arg(Shown(path)));
        if (::faccessat(AT_FDCWD, encoded.constData(), W_OK, AT_EACCESS) != 0) {
            if (errno == EACCES || errno == EPERM)
                return Status::failure(QStringLiteral("文件 %1 是只读的，未写入").arg(Shown(path)));
            if (errno == EROFS)
                return CannotWrite(path, EROFS);
        }
        break;
    }
    if (const QString why = TargetFolderFailure(current); !why.isEmpty())
        return Status::failure(QStringLiteral("无法写入文件 %1：%2").arg(Shown(path), why));
    written = current;
    return {};
}

Status WriteFileSafely(const QString &path, const std::function<Status(const QString &tempPath)> &fill,
                       QString *writtenOut)
{
    return WriteFileSafely(
        path, [&fill](const QString &tempPath, FilledInto &) { return fill(tempPath); }, writtenOut);
}

Status WriteFileSafely(const QString &path,
                       const std::function<Status(const QString &tempPath, FilledInto &into)> &fill,
                       QString *writtenOut)
{
    QString written;
    if (Status s = FileToWrite(path, written); !s)
        return s;
    const QByteArray target = QFile::encodeName(written);
    struct stat old
    {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~mode_t(StartUmask()));

    TempFile temp;
    if (!temp.make(written))
        return CannotMakeBeside(path, errno);
    const QString tempPath = QFile::decodeName(temp.path());

    FilledInto into = FilledInto::Temporary;
    if (Status s = fill(tempPath, into); !s || into == FilledInto::Target) {
        DropTemp(tempPath);
        if (s && writtenOut)
            *writtenOut = written;
        return s;
    }

    // What `fill` left must still be a plain file of ours before it replaces anything.
    const int fd = ::open(temp.path().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st
    {};
    if ((fd < 0 && errno != ELOOP) || (fd >= 0 && ::fstat(fd, &st) != 0)) {
        const int why = errno;
        if (fd >= 0)
            ::close(fd);
        DropTemp(tempPath);
        return CannotWrite(path, why);
    }
    if (fd < 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        DropTemp(tempPath);
        return Status::failure(QStringLiteral("无法写入文件 %1：临时文件已被替换").arg(Shown(path)));
    }
    // The replaced file's owner stays its owner. Only the superuser may give
    // a file away: for anyone else the new file stays theirs, as before.
    if (replacing && (st.st_uid != old.st_uid || st.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
        const int why = errno;
        ::close(fd);
        DropTemp(tempPath);
        return CannotWrite(path, why);
    }
    // Flushed before the rename, so that a crash leaves the old file or the whole new one.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        const int why = errno;
        ::close(fd);
        DropTemp(tempPath);
        return CannotWrite(path, why);
    }
    ::close(fd);
    if (std::rename(temp.path().constData(), target.constData()) != 0) {
        const int why = errno;
        DropTemp(tempPath);
        return CannotWrite(path, why);
    }
    SyncFolder(QFileInfo(written).absolutePath());
    if (writtenOut)
        *writtenOut = written;
    return {};
}

Status WriteFileSafely(const QString &path, const QByteArray &contents)
{
    return WriteFileSafely(path, [&](const QString &tempPath) -> Status {
        const int fd = ::open(QFile::encodeName(tempPath).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return CannotWrite(path, errno);
        const char *at = contents.constData();
        qint64 left = contents.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, at, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A write that takes nothing and says nothing: the disk has no room.
                const int why = n < 0 ? errno : ENOSPC;
                ::close(fd);
                return CannotWrite(path, why);
            }
            at += n;
            left -= n;
        }
        if (::close(fd) != 0)
            return CannotWrite(path, errno);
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
        return Status::failure(
            QStringLiteral("无法读取文件 %1：%2").arg(Shown(path), SystemErrorText(errno, FileAccess::Read)));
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
        const int why = errno;
        ::close(fd);
        return Status::failure(
            QStringLiteral("无法读取文件 %1：%2").arg(Shown(path), FileErrorText(file.error(), why)));
    }
    errno = 0;
    contents = file.read(maxBytes + 1);
    const int why = errno;
    if (contents.size() > maxBytes) {
        contents.clear();
        return Status::failure(QStringLiteral("文件 %1 太大（超过 %2 字节），未读取").arg(Shown(path)).arg(maxBytes));
    }
    if (file.error() != QFileDevice::NoError)
        return Status::failure(
            QStringLiteral("无法读取文件 %1：%2").arg(Shown(path), FileErrorText(file.error(), why)));
    return {};
}

} // namespace prdx
