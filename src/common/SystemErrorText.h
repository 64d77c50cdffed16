#pragma once

#include <QFileDevice>
#include <QString>

namespace prdx {

// The reason a system call, Qt's file classes or the workbook library gave
// for a failure, in Chinese words for the user: "磁盘已满", "没有写入权限".
// Never a path and never the system's own (English) text: the caller names
// the file once, in front of the reason ("无法写入文件 X：磁盘已满").

// What was being done when the permission was missing.
enum class FileAccess
{
    Write,
    Read,
    Any,
};

// An errno value. One without words of its own is told with its number.
QString SystemErrorText(int error, FileAccess access = FileAccess::Write);

// A failure of a QFile. `systemError` is errno taken right after the failing
// call (0 when unknown): where it says more than the kind of failure, its
// words are used.
QString FileErrorText(QFileDevice::FileError error, int systemError = 0);

// A libxlsxwriter lxw_error. `systemError` is errno taken right after the
// failing call: a failed write of the workbook is told by its cause.
QString XlsxErrorText(int libraryError, int systemError = 0);

} // namespace prdx
