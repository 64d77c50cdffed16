#pragma once

#include "common/Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace prdx {

// The one way the program writes a file, and the one way it reads a small
// file it did not necessarily write itself.
//
// Only a regular file, or no file at all, is ever written: a folder, FIFO,
// device or socket is refused before anything is opened. A symbolic link is
// followed: the linked file is replaced and the link stays. The new contents
// are made in a temporary file beside the file written (same file system),
// given the replaced file's permissions (a new file: 0666 less the umask
// the program started with) and, where the program may set them, its owner
// and group, flushed to the disk and renamed over it in one
// step, so that a failure or a crash leaves the old file or the whole new
// one, never half of it. A read-only file is refused, never replaced: the
// rename would need only the folder's permission.
//
// The temporary file is named ".<name>.prdx-tmp-XXXXXX" beside the file
// <name>; SQLite may add "-journal", "-wal" or "-shm" to it. A write that was
// killed leaves it behind: the next write of the same name in that folder
// removes it, and the start removes those of the program's folder.
//
// Every failure names the file once, as the caller gave it, and says why in
// Chinese words ("无法写入文件 X：磁盘已满"); callers pass it on as it is.

// The file that writing to `path` replaces: `path` with its links followed.
// Fails with a message for the user when that is anything but a regular file
// or nothing, when it is read-only (no write permission for anyone, or none
// for this user), or when its folder is not there (TargetFolderFailure).
[[nodiscard]] Status FileToWrite(const QString &path, QString &written);

// Writes `path` safely. `fill` receives the path of a new, empty temporary
// file beside the file written and makes its contents there (it may reopen
// or recreate that path, as a library that takes a file name does); a
// failure it returns aborts the write. On every failure the temporary file
// is removed and the file at `path` is left exactly as it was. `written`,
// when given, receives the file that was replaced (the link's target).
[[nodiscard]] Status WriteFileSafely(const QString &path, const std::function<Status(const QString &tempPath)> &fill,
                                     QString *written = nullptr);

// Where a fill put the new contents: into the temporary file, which then
// replaces the file written, or into that file itself (a database written in
// place through SQLite, say), so that the temporary file only served their
// making and is removed, nothing renamed.
enum class FilledInto
{
    Temporary,
    Target,
};

// Writes `path` safely, as above, where `fill` may write the file itself
// and say so in `into` (Temporary unless it sets it).
[[nodiscard]] Status WriteFileSafely(const QString &path,
                                     const std::function<Status(const QString &tempPath, FilledInto &into)> &fill,
                                     QString *written = nullptr);

// Writes `contents` to `path` safely.
[[nodiscard]] Status WriteFileSafely(const QString &path, const QByteArray &contents);

// Removes the temporary files that killed writes left in `folder` and in
// its folders named in `subfolders` (only names of the exact form above,
// only regular files, and never one a write of this program is still
// making). A subfolder that is a symbolic link is not entered: it may lead
// out of the folder, to files that are none of the program's. Run at start,
// once this copy holds the folder's lock.
void RemoveLeftoverTemporaryFiles(const QString &folder, const QStringList &subfolders = {});

// Why no file can be made in the folder of `path`, in Chinese words for the
// user (the caller names the file): a file where that folder, or a folder
// above it, should be ("所在的文件夹 X 是一个文件，不是文件夹", "路径中的 X
// 是一个文件，不是文件夹"), or a folder that does not exist. Empty when the
// folder is there.
QString TargetFolderFailure(const QString &path);

// The first path on the way to `folder`, `folder` itself included, that is
// there but is no folder (a file where a folder should be), links followed;
// empty when there is none.
QString FileInPlaceOfFolder(const QString &folder);

// True when `fileName` is a temporary file of a safe write (or one of the
// files SQLite makes beside it); with `target`, only one made for that name.
bool IsSafeWriteTemporaryName(const QString &fileName, const QString &target = {});

// The umask the program started with, read once without changing it. main
// reads it before any thread starts; new files get 0666 less it.
unsigned StartUmask();

// Reads a small file: only a regular file of at most `maxBytes` bytes is
// opened (a FIFO is never opened, so reading cannot hang). A missing file is
// no failure: `exists` is then false and `contents` empty.
[[nodiscard]] Status ReadSmallFile(const QString &path, qint64 maxBytes, QByteArray &contents, bool &exists);

} // namespace prdx
