/*
 * Checks that system error numbers, QFile errors and the workbook library's errors are each turned
 * into Chinese text for the user. Each test pairs inputs with an exact expected text, then runs
 * over a whole range of numbers to show that no empty text and no Latin letters come back. The
 * file and workbook texts prefer the system's reason when one is given, and fall back to the kind
 * of failure when it is 0.
 */
#include "common/SystemErrorText.h"

#include <QRegularExpression>
#include <cerrno>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace prdx {
namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Whatever the number, the words are Chinese: no English system text slips through.
void ExpectChineseOnly(const QString &text, const std::string &what)
{
    EXPECT_FALSE(text.isEmpty()) << what;
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << what << ": " << text.toStdString();
}

TEST(SystemErrorText, EachSystemErrorInItsOwnWords)
{
    // Permission errors are worded by access: writing, reading, or either; EACCES and EPERM read
    // the same for a write.
    const struct
    {
        int error;
        FileAccess access;
        const char16_t *text;
    } cases[] = {
        {ENOSPC, FileAccess::Write, u"磁盘已满"},
        {EDQUOT, FileAccess::Write, u"超出了磁盘配额"},
        {EACCES, FileAccess::Write, u"没有写入权限"},
        {EPERM, FileAccess::Write, u"没有写入权限"},
        {EACCES, FileAccess::Read, u"没有读取权限"},
        {EACCES, FileAccess::Any, u"没有访问权限"},
        {ENOTDIR, FileAccess::Write, u"路径中有一项不是文件夹"},
        {EROFS, FileAccess::Write, u"文件系统是只读的"},
        {ENOENT, FileAccess::Read, u"文件或文件夹不存在"},
        {EISDIR, FileAccess::Write, u"这是一个文件夹，不是文件"},
        {EIO, FileAccess::Write, u"磁盘读写出错（可能是磁盘损坏或已被拔出）"},
        {ENAMETOOLONG, FileAccess::Write, u"文件名或路径太长"},
        {ELOOP, FileAccess::Write, u"链接层数太多"},
        {EMFILE, FileAccess::Write, u"打开的文件太多"},
        {ENFILE, FileAccess::Write, u"打开的文件太多"},
        {EFBIG, FileAccess::Write, u"文件太大"},
        {4242, FileAccess::Write, u"系统错误（错误号 4242）"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SystemErrorText(c.error, c.access), s(c.text)) << c.error;

    // Covers errno values from 0 to 139, including 0 and any numbers the system leaves unused.
    for (int error = 0; error < 140; ++error)
        ExpectChineseOnly(SystemErrorText(error), "errno " + std::to_string(error));
}

// A QFile's failure by the system's reason where it is known, else by its kind.
TEST(SystemErrorText, AFileFailureByItsSystemReasonOrItsKind)
{
    // ResourceError, WriteError, OpenError and ReadError take the system's reason when it is
    // nonzero; AbortError keeps its own text even when an EIO is given.
    const struct
    {
        QFileDevice::FileError error;
        int systemError;
        const char16_t *text;
    } cases[] = {
        {QFileDevice::ResourceError, ENOSPC, u"磁盘已满"},
        {QFileDevice::ResourceError, 0, u"磁盘已满或系统资源不足"},
        {QFileDevice::WriteError, EDQUOT, u"超出了磁盘配额"},
        {QFileDevice::WriteError, 0, u"写入文件时出错"},
        {QFileDevice::OpenError, EACCES, u"没有访问权限"},
        {QFileDevice::OpenError, 0, u"无法打开文件"},
        {QFileDevice::ReadError, EACCES, u"没有读取权限"},
        {QFileDevice::ReadError, EIO, u"磁盘读写出错（可能是磁盘损坏或已被拔出）"},
        {QFileDevice::PositionError, 0, u"无法定位到文件中的位置"},
        {QFileDevice::AbortError, EIO, u"操作已中止"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileErrorText(c.error, c.systemError), s(c.text)) << int(c.error) << " " << c.systemError;

    // Runs over every QFileDevice error kind from NoError to CopyError, both alone and with ENOSPC
    // as the system reason.
    for (int error = QFileDevice::NoError; error <= QFileDevice::CopyError; ++error) {
        ExpectChineseOnly(FileErrorText(QFileDevice::FileError(error)), "file error " + std::to_string(error));
        ExpectChineseOnly(FileErrorText(QFileDevice::FileError(error), ENOSPC), "file error " + std::to_string(error));
    }
}

// The workbook library's failures: a failed write of the file by its cause
// (a full disk is "磁盘已满", never "Zip generic error ZIP_ERRNO").
TEST(SystemErrorText, AWorkbookFailureByItsCause)
{
    // The zip write failures take the system's reason; a failure to close or a bad zip file keeps
    // its own text even with ENOSPC, and the temporary-file failure adds the reason in
    // parentheses.
    const struct
    {
        int error;
        int systemError;
        const char16_t *text;
    } cases[] = {
        {LXW_ERROR_ZIP_FILE_OPERATION, ENOSPC, u"磁盘已满"},
        {LXW_ERROR_ZIP_FILE_OPERATION, EIO, u"磁盘读写出错（可能是磁盘损坏或已被拔出）"},
        {LXW_ERROR_ZIP_FILE_OPERATION, 0, u"写入文件时出错"},
        {LXW_ERROR_ZIP_FILE_ADD, EDQUOT, u"超出了磁盘配额"},
        {LXW_ERROR_ZIP_CLOSE, 0, u"压缩工作簿时出错"},
        {LXW_ERROR_ZIP_BAD_ZIP_FILE, ENOSPC, u"压缩工作簿时出错"},
        {LXW_ERROR_CREATING_XLSX_FILE, EACCES, u"没有写入权限"},
        {LXW_ERROR_CREATING_XLSX_FILE, 0, u"无法建立文件"},
        {LXW_ERROR_CREATING_TMPFILE, ENOSPC, u"无法在系统的临时文件夹中建立文件（磁盘已满）"},
        {LXW_ERROR_CREATING_TMPFILE, 0, u"无法在系统的临时文件夹中建立文件"},
        {LXW_ERROR_MEMORY_MALLOC_FAILED, 0, u"内存不足"},
        {LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED, 0, u"文字超过一个单元格能容纳的长度"},
        {LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, 0, u"行号或列号超出了工作表的范围"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XlsxErrorText(c.error, c.systemError), s(c.text)) << c.error << " " << c.systemError;
    // A workbook error with no text of its own gives the general text with its number.
    EXPECT_EQ(XlsxErrorText(LXW_ERROR_IMAGE_DIMENSIONS),
              QStringLiteral("生成工作簿时出错（错误号 %1）").arg(int(LXW_ERROR_IMAGE_DIMENSIONS)));

    for (int error = LXW_NO_ERROR; error <= LXW_MAX_ERRNO; ++error) {
        ExpectChineseOnly(XlsxErrorText(error), "lxw_error " + std::to_string(error));
        ExpectChineseOnly(XlsxErrorText(error, EACCES), "lxw_error " + std::to_string(error));
    }
}

} // namespace
} // namespace prdx
