#include "support/FullDisk.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

// The C library's write functions are defined once more here, in the test
// program: the dynamic linker finds a program's own definition before the C
// library's, for the libraries' calls too. Each passes the call on to the C
// library's own, unless the file written lies under the full folder.

namespace {

std::atomic<bool> full{false};
char fullFolder[4096];
size_t fullFolderSize = 0;

// True when `fd` is a file under the full folder.
bool intoFullFolder(int fd)
{
    if (!full.load(std::memory_order_acquire) || fd < 0)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char file[sizeof fullFolder];
    const ssize_t n = ::readlink(link, file, sizeof file - 1);
    return n > ssize_t(fullFolderSize) && std::memcmp(file, fullFolder, fullFolderSize) == 0 &&
           file[fullFolderSize] == '/';
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Declared under names of their own, so as not to clash with the C
// library's declarations; the labels give them the C library's names.
extern "C"
{
    ssize_t fullDiskWrite(int fd, const void *data, size_t size) __asm__("write");
    ssize_t fullDiskPwrite(int fd, const void *data, size_t size, off_t offset) __asm__("pwrite");
    ssize_t fullDiskPwrite64(int fd, const void *data, size_t size, off64_t offset) __asm__("pwrite64");
    size_t fullDiskFwrite(const void *data, size_t size, size_t count, FILE *stream) __asm__("fwrite");

    ssize_t fullDiskWrite(int fd, const void *data, size_t size)
    {
        static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
        if (size > 0 && intoFullFolder(fd)) {
            errno = ENOSPC;
            return -1;
        }
        return real(fd, data, size);
    }

    ssize_t fullDiskPwrite(int fd, const void *data, size_t size, off_t offset)
    {
        static const auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
        if (size > 0 && intoFullFolder(fd)) {
            errno = ENOSPC;
            return -1;
        }
        return real(fd, data, size, offset);
    }

    ssize_t fullDiskPwrite64(int fd, const void *data, size_t size, off64_t offset)
    {
        static const auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
        if (size > 0 && intoFullFolder(fd)) {
            errno = ENOSPC;
            return -1;
        }
        return real(fd, data, size, offset);
    }

    size_t fullDiskFwrite(const void *data, size_t size, size_t count, FILE *stream)
    {
        static const auto real = next<size_t (*)(const void *, size_t, size_t, FILE *)>("fwrite");
        if (size > 0 && count > 0 && intoFullFolder(::fileno(stream))) {
            errno = ENOSPC;
            return 0;
        }
        return real(data, size, count, stream);
    }
} // extern "C"

namespace prdx::test {

FullDisk::FullDisk(const QString &folder)
{
    // The folder as the system names an open file's path: links resolved.
    const QByteArray canonical = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
    fullFolderSize = size_t(qMin(canonical.size(), qsizetype(sizeof fullFolder - 1)));
    std::memcpy(fullFolder, canonical.constData(), fullFolderSize);
    fullFolder[fullFolderSize] = '\0';
    full.store(true, std::memory_order_release);
}

FullDisk::~FullDisk()
{
    full.store(false, std::memory_order_release);
}

} // namespace prdx::test
