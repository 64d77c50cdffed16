#include "platform/XlsxWriter.h"

#include "common/SafeFile.h"
#include "common/SystemErrorText.h"
#include "platform/Job.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTime>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <vector>
#include <xlsxwriter.h>

namespace prdx {

namespace {

// The workbook under construction; freed without writing anything unless
// close() wrote it.
class Workbook
{
public:
    Workbook(const QByteArray &path)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // Allows a file past 4 GB; a sheet of a million long rows can get there.
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(path.constData(), &options);
    }
    ~Workbook()
    {
        if (m_book)
            lxw_workbook_free(m_book);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_book; }
    lxw_error close()
    {
        lxw_workbook *book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }

private:
    lxw_workbook *m_book = nullptr;
};

// The library prints numbers (dates, widths) with the C library's printf,
// which follows the system's locale: under a decimal-comma locale a date
// would come out as "45356,0" and read back as nothing. This thread prints
// numbers the C way while the workbook is written.
class CNumbersOnThisThread
{
public:
    CNumbersOnThisThread()
    {
        locale_t base = duplocale(uselocale(locale_t(nullptr)));
        m_numbers = base ? newlocale(LC_NUMERIC_MASK, "C", base) : locale_t(nullptr);
        if (!m_numbers && base)
            freelocale(base);
        if (m_numbers)
            m_previous = uselocale(m_numbers);
    }
    ~CNumbersOnThisThread()
    {
        if (m_numbers) {
            uselocale(m_previous);
            freelocale(m_numbers);
        }
    }
    CNumbersOnThisThread(const CNumbersOnThisThread &) = delete;
    CNumbersOnThisThread &operator=(const CNumbersOnThisThread &) = delete;

private:
    locale_t m_numbers = locale_t(nullptr);
    locale_t m_previous = locale_t(nullptr);
};

// The number that `count` ASCII digits spell from `at`, or -1.
int digits(const QString &text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A stored date: yyyy-MM-dd, alone or followed by a time (HH:mm or
// HH:mm:ss, after a blank or a T). Anything else is no date. Read by hand:
// it runs for every date cell of an export.
bool storedDateTime(const QString &text, lxw_datetime &out)
{
    const qsizetype n = text.size();
    if (n != 10 && n != 16 && n != 19)
        return false;
    if (text[4] != u'-' || text[7] != u'-')
        return false;
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    // A spreadsheet's dates start in 1900.
    if (year < 1900 || !QDate::isValid(year, month, day))
        return false;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (n > 10) {
        if ((text[10] != u' ' && text[10] != u'T') || text[13] != u':')
            return false;
        hour = digits(text, 11, 2);
        minute = digits(text, 14, 2);
        if (n == 19) {
            if (text[16] != u':')
                return false;
            second = digits(text, 17, 2);
        }
        if (!QTime::isValid(hour, minute, second))
            return false;
    }
    out = {year, month, day, hour, minute, double(second)};
    return true;
}

// A spreadsheet reads "_x0041_" in a cell as "A"; the leading "_" escaped as
// "_x005F_" keeps such a text as typed.
QString escapeCodeLookalikes(const QString &text)
{
    if (!text.contains(u"_x"))
        return text;
    auto isHex = [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
    QString out;
    out.reserve(text.size() + 12);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && isHex(text[i + 2]) && isHex(text[i + 3]) &&
            isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == u'_') {
            out += u"_x005F";
        }
        out += text[i];
    }
    return out;
}

// The library's failure in words; `systemError` is errno as the failing call left it.
QString libraryError(lxw_error error, int systemError = 0)
{
    return XlsxErrorText(int(error), systemError);
}

} // namespace

Status writeXlsx(const QString &target, const QVector<XlsxColumn> &columns, XlsxRowSource &rows, JobProgress *progress)
{
    auto fail = [&](const QString &why) {
        return Status::failure(QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(target), why));
    };
    const QFileInfo targetInfo(target);
    if (target.isEmpty())
        return Status::failure(QStringLiteral("没有指定保存的文件"));
    if (targetInfo.isDir())
        return fail(QStringLiteral("这是一个文件夹，不是文件"));
    if (targetInfo.exists() && !targetInfo.isFile())
        return fail(QStringLiteral("目标不是普通文件"));
    if (const QString why = TargetFolderFailure(target); !why.isEmpty())
        return fail(why);
    if (rows.rowCount() > XlsxMaxDataRows) {
        return fail(
            QStringLiteral("共有 %1 行数据，超过一个工作表能容纳的 %2 行").arg(rows.rowCount()).arg(XlsxMaxDataRows));
    }

    // The workbook is made in a temporary file beside the target, which
    // replaces the target in one step once complete; a failure or a cancel
    // leaves the target as it was.
    return WriteFileSafely(target, [&](const QString &tempPath) -> Status {
        const CNumbersOnThisThread cNumbers;
        errno = 0;
        Workbook book(QFile::encodeName(tempPath));
        if (!book.get())
            return fail(libraryError(LXW_ERROR_MEMORY_MALLOC_FAILED));
        // Rows are kept in a file of the system's temporary folder until the end.
        errno = 0;
        lxw_worksheet *sheet = workbook_add_worksheet(book.get(), "Sheet1");
        if (!sheet)
            return fail(libraryError(LXW_ERROR_CREATING_TMPFILE, errno));
        lxw_format *dateFormat = workbook_add_format(book.get());
        format_set_num_format(dateFormat, "yyyy/m/d");

        const int columnCount = int(columns.size());
        if (columnCount > LXW_COL_MAX)
            return fail(QStringLiteral("列数超过一个工作表能容纳的 %1 列").arg(LXW_COL_MAX));
        for (int c = 0; c < columnCount; ++c) {
            if (columns[c].width > 0) {
                if (const lxw_error e =
                        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columns[c].width, nullptr))
                    return fail(libraryError(e));
            }
        }

        // One buffer for the UTF-8 form of every text: a million cells need no million allocations.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        std::vector<char> utf8;
        auto writeText = [&](lxw_row_t row, int c, const QString &text) -> Status {
            if (text.size() > XlsxMaxTextLength) {
                const QString where = row == 0 ? QStringLiteral("标题行") : QStringLiteral("第 %1 行").arg(row);
                return fail(QStringLiteral("%1“%2”列的文字有 %3 个字符，超过一个单元格能容纳的 %4 个字符")
                                .arg(where, columns[c].caption)
                                .arg(text.size())
                                .arg(XlsxMaxTextLength));
            }
            const QString escaped = escapeCodeLookalikes(text);
            utf8.resize(size_t(encoder.requiredSpace(escaped.size())) + 1);
            *encoder.appendToBuffer(utf8.data(), escaped) = '\0';
            if (const lxw_error e = worksheet_write_string(sheet, row, lxw_col_t(c), utf8.data(), nullptr))
                return fail(libraryError(e));
            return {};
        };

        for (int c = 0; c < columnCount; ++c) {
            if (!columns[c].caption.isEmpty()) {
                if (Status s = writeText(0, c, columns[c].caption); !s)
                    return s;
            }
        }

        qint64 dataRows = 0;
        while (rows.next()) {
            if (++dataRows > XlsxMaxDataRows)
                return fail(QStringLiteral("数据超过一个工作表能容纳的 %1 行").arg(XlsxMaxDataRows));
            const auto row = lxw_row_t(dataRows);
            for (int c = 0; c < columnCount; ++c) {
                const QVariant value = rows.value(c);
                if (value.isNull())
                    continue;
                const QString text = value.toString();
                if (text.isEmpty())
                    continue;
                lxw_datetime moment;
                if (columns[c].isDate && storedDateTime(text, moment)) {
                    if (const lxw_error e = worksheet_write_datetime(sheet, row, lxw_col_t(c), &moment, dateFormat))
                        return fail(libraryError(e));
                    continue;
                }
                if (Status s = writeText(row, c, text); !s)
                    return s;
            }
            if (const Status s = rows.failure(); !s)
                return s;
            if (progress) {
                progress->report(dataRows, rows.rowCount());
                if (progress->cancelled())
                    return JobCancelled();
            }
        }
        // The source's own reason: the file could have been written.
        if (const Status s = rows.failure(); !s)
            return s;

        // The workbook is packed into the file here: a full disk shows up now.
        errno = 0;
        if (const lxw_error e = book.close())
            return fail(libraryError(e, errno));
        // Put in place from here: a cancel while the workbook was packed
        // still leaves the target as it was.
        if (progress && !progress->beginFinishing())
            return JobCancelled();
        return {};
    });
}

} // namespace prdx
