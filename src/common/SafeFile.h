#pragma once

#include "common/Status.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace prdx {

// The one way the program writes a file, and the one way it reads a small
// file it did not necessarily write itself.
//
// Only a regular file, or no file at all, is ever written: a folder, FIFO,
// device or socket is refused before anything is opened. A symbolic link is
// followed: the linked file is replaced and the link stays. The new contents
// are made in a temporary file beside the file written (same file system),
// given the replaced file's permissions (a new file: 0666 less the umask),
// flushed to the disk and renamed over it in one step, so that a failure or
// a crash leaves the old file or the whole new one, never half of it.

// The file that writing to `path` replaces: `path` with its links followed.
// Fails with a message for the user when that is anything but a regular file
// or nothing, or when its folder does not exist.
[[nodiscard]] Status FileToWrite(const QString &path, QString &written);

// Writes `path` safely. `fill` receives the path of a new, empty temporary
// file beside the file written and makes its contents there (it may reopen
// or recreate that path, as a library that takes a file name does); a
// failure it returns aborts the write. On every failure the temporary file
// is removed and the file at `path` is left exactly as it was. `written`,
// when given, receives the file that was replaced (the link's target).
[[nodiscard]] Status WriteFileSafely(const QString &path, const std::function<Status(const QString &tempPath)> &fill,
                                     QString *written = nullptr);

// Writes `contents` to `path` safely.
[[nodiscard]] Status WriteFileSafely(const QString &path, const QByteArray &contents);

// Reads a small file: only a regular file of at most `maxBytes` bytes is
// opened (a FIFO is never opened, so reading cannot hang). A missing file is
// no failure: `exists` is then false and `contents` empty.
[[nodiscard]] Status ReadSmallFile(const QString &path, qint64 maxBytes, QByteArray &contents, bool &exists);

} // namespace prdx
