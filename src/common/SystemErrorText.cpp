/*
 * Turns failure codes from three sources (errno values, Qt's QFileDevice errors and
 * libxlsxwriter's error numbers) into short Chinese reasons for the user. SystemErrorText holds
 * the words for errno values, and the other two functions pass a nonzero errno on to it, so the
 * system's cause wins over the mere kind of failure. The functions keep no state and can be called
 * in any order.
 */
#include "common/SystemErrorText.h"

#include <cerrno>
#include <xlsxwriter.h>

namespace prdx {

QString SystemErrorText(int error, FileAccess access)
{
    // An errno value without a case of its own falls to the default and is shown by its number:
    // 1234 reads "系统错误（错误号 1234）".
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘已满");
    case EDQUOT:
        return QStringLiteral("超出了磁盘配额");
    case EACCES:
    case EPERM:
        // A missing permission is worded by what was being attempted; Any has no words of its own.
        switch (access) {
        case FileAccess::Write:
            return QStringLiteral("没有写入权限");
        case FileAccess::Read:
            return QStringLiteral("没有读取权限");
        case FileAccess::Any:
            // This break leaves only the inner switch, so Any reaches the general wording just
            // below.
            break;
        }
        return QStringLiteral("没有访问权限");
    case EROFS:
        return QStringLiteral("文件系统是只读的");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    case ENOTDIR:
        return QStringLiteral("路径中有一项不是文件夹");
    case EISDIR:
        return QStringLiteral("这是一个文件夹，不是文件");
    case EIO:
        return QStringLiteral("磁盘读写出错（可能是磁盘损坏或已被拔出）");
    case ENAMETOOLONG:
        return QStringLiteral("文件名或路径太长");
    case ELOOP:
        return QStringLiteral("链接层数太多");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("打开的文件太多");
    case EFBIG:
        return QStringLiteral("文件太大");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("文件正被使用");
    case EEXIST:
        return QStringLiteral("文件已存在");
    case EXDEV:
        return QStringLiteral("不能跨磁盘移动文件");
    case ENOTEMPTY:
        return QStringLiteral("文件夹不是空的");
    case ENOMEM:
        return QStringLiteral("内存不足");
    case EAGAIN:
        return QStringLiteral("资源暂时不可用，请稍后再试");
    case EINTR:
        return QStringLiteral("操作被中断");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("设备不存在");
    case ESTALE:
        return QStringLiteral("网络文件夹中的文件已失效");
    case ETIMEDOUT:
        return QStringLiteral("操作超时");
    case ENOLCK:
        return QStringLiteral("无法给文件加锁");
    case EOPNOTSUPP:
        return QStringLiteral("文件系统不支持这个操作");
    case EINVAL:
        return QStringLiteral("无效的操作");
    // A caller passes 0 when no errno was taken, so no number is shown.
    case 0:
        return QStringLiteral("原因不明");
    default:
        return QStringLiteral("系统错误（错误号 %1）").arg(error);
    }
}

// Works in two passes. The first switch gives fixed words for abort and timeout and, for every
// other kind except NoError, prefers the system's reason when one was given. The second switch
// words the kind itself when there is no errno; NoError lands on its default, "原因不明".
QString FileErrorText(QFileDevice::FileError error, int systemError)
{
    switch (error) {
    case QFileDevice::NoError:
        break;
    case QFileDevice::AbortError:
        return QStringLiteral("操作已中止");
    case QFileDevice::TimeOutError:
        return QStringLiteral("操作超时");
    // A read failure asks for read wording and an open failure for the general wording. Every
    // other kind asks for write wording, so EACCES after a failed write reads "没有写入权限".
    default:
        // The system's reason says more than the kind of failure.
        if (systemError != 0)
            return SystemErrorText(systemError, error == QFileDevice::ReadError   ? FileAccess::Read
                                                : error == QFileDevice::OpenError ? FileAccess::Any
                                                                                  : FileAccess::Write);
        break;
    }
    switch (error) {
    case QFileDevice::ReadError:
        return QStringLiteral("读取文件时出错");
    case QFileDevice::WriteError:
        return QStringLiteral("写入文件时出错");
    case QFileDevice::FatalError:
        return QStringLiteral("文件出现严重错误");
    case QFileDevice::ResourceError:
        // Qt tells a full disk and too many open files this way.
        return QStringLiteral("磁盘已满或系统资源不足");
    case QFileDevice::OpenError:
        return QStringLiteral("无法打开文件");
    case QFileDevice::RemoveError:
        return QStringLiteral("无法删除文件");
    case QFileDevice::RenameError:
        return QStringLiteral("无法重命名文件");
    case QFileDevice::PositionError:
        return QStringLiteral("无法定位到文件中的位置");
    case QFileDevice::ResizeError:
        return QStringLiteral("无法改变文件的大小");
    case QFileDevice::PermissionsError:
        return QStringLiteral("无法改变文件的权限");
    case QFileDevice::CopyError:
        return QStringLiteral("无法复制文件");
    default:
        return QStringLiteral("原因不明");
    }
}

// When an errno is known, throughSystem uses it in place of the fallback words. The two
// temporary-file cases instead keep their own words and add the system's reason in brackets,
// because the reason alone would not say that the system's temporary folder was involved.
QString XlsxErrorText(int libraryError, int systemError)
{
    // Failures of the file itself: the system's reason where it is known.
    const auto throughSystem = [&](const QString &otherwise) {
        return systemError != 0 ? SystemErrorText(systemError) : otherwise;
    };
    switch (libraryError) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return throughSystem(QStringLiteral("无法建立文件"));
    case LXW_ERROR_CREATING_TMPFILE:
        if (systemError != 0)
            return QStringLiteral("无法在系统的临时文件夹中建立文件（%1）").arg(SystemErrorText(systemError));
        return QStringLiteral("无法在系统的临时文件夹中建立文件");
    case LXW_ERROR_READING_TMPFILE:
        // Reading the temporary file asks for read wording; the other errno cases here take the
        // default write wording.
        if (systemError != 0)
            return QStringLiteral("无法读取系统临时文件夹中的文件（%1）")
                .arg(SystemErrorText(systemError, FileAccess::Read));
        return QStringLiteral("无法读取系统临时文件夹中的文件");
    case LXW_ERROR_ZIP_FILE_OPERATION:
        return throughSystem(QStringLiteral("写入文件时出错"));
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return throughSystem(QStringLiteral("压缩工作簿时出错"));
    // These zip failures are worded without errno, even when the caller passes one.
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
        return QStringLiteral("压缩工作簿时出错");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("文字超过一个单元格能容纳的长度");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("行号或列号超出了工作表的范围");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("工作表的名称无效");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return QStringLiteral("超链接太长或太多");
    // These named cases join the default, which shows the library's number.
    case LXW_ERROR_FEATURE_NOT_SUPPORTED:
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
    case LXW_ERROR_PARAMETER_VALIDATION:
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND:
    case LXW_ERROR_IMAGE_DIMENSIONS:
    default:
        return QStringLiteral("生成工作簿时出错（错误号 %1）").arg(libraryError);
    }
}

} // namespace prdx
