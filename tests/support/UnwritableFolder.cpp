/*
 * Stops new files from being made in a folder for as long as an object lives, in one of two ways.
 * One is mode 0555 and, for root, a switch of this thread's file-system user. The other is the
 * immutable inode flag. The constructor notes in member flags which changes took, and the
 * destructor undoes only those; closed() reports a real file-creation probe.
 */
#include "support/UnwritableFolder.h"

#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prdx::test {

namespace {

// The user "nobody": owns none of a test's files.
constexpr uid_t OtherUser = 65534;

// Reads the inode flags and sets or clears only the immutable bit, keeping the rest. Returns false
// if the folder cannot be opened or either ioctl fails.
bool setImmutable(const QByteArray &folder, bool on)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Whether a file can be made in the folder now.
bool canMakeFile(const QByteArray &folder)
{
    const QByteArray probe = folder + "/.probe";
    const int fd = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

} // namespace

UnwritableFolder::UnwritableFolder(const QString &folder, Way way)
    : m_folder(QFile::encodeName(folder))
{
    struct stat st
    {};
    if (::stat(m_folder.constData(), &st) != 0)
        return;
    m_mode = st.st_mode & 07777;
    if (way == Way::Permissions) {
        if (::chmod(m_folder.constData(), 0555) != 0)
            return;
        if (::geteuid() == 0) {
            // setfsuid answers with the former value; asking again tells whether it took.
            ::setfsuid(OtherUser);
            m_otherUser = ::setfsuid(OtherUser) == int(OtherUser);
        }
    } else {
        m_immutable = setImmutable(m_folder, true);
    }
    // The probe makes a real file, so closed() says what actually holds. For example, it is false
    // for root when setfsuid did not take, or when the file system lacks the flag.
    m_closed = !canMakeFile(m_folder);
}

// The file-system user goes back to root first, and the immutable flag is cleared before the
// chmod. As the other user, or on an immutable inode, restoring the saved mode would fail.
UnwritableFolder::~UnwritableFolder()
{
    if (m_otherUser)
        ::setfsuid(0);
    if (m_immutable)
        setImmutable(m_folder, false);
    if (m_mode != 0)
        ::chmod(m_folder.constData(), m_mode);
}

} // namespace prdx::test
