#include "platform/XlsSheet.h"

#include "common/Dates.h"
#include "common/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <freexl.h>

namespace prdx {

namespace {

// An open workbook, closed on every way out.
struct Workbook
{
    const void *handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm:ss" as FreeXL hands them over.
QString dateText(const char *text, unsigned char type)
{
    const QString t = QString::fromLatin1(text);
    if (type == FREEXL_CELL_TIME)
        return TimeText(QTime::fromString(t, u"HH:mm:ss"));
    const QDate date = QDate::fromString(t.left(10), u"yyyy-MM-dd");
    if (type == FREEXL_CELL_DATE || t.size() <= 10)
        return ShortDate(date);
    const QTime time = QTime::fromString(t.mid(11), u"HH:mm:ss");
    // A date and time at midnight is a plain date, as a spreadsheet shows it.
    if (time == QTime(0, 0))
        return ShortDate(date);
    return ShortDate(date) + u' ' + TimeText(time);
}

// The first bytes of a file: they tell an old workbook (a compound file)
// from a new one (a zip) or from anything else.
QByteArray leadingBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
}

} // namespace

QString XlsNumberText(double value)
{
    // Up to 2^53 every whole number is exact: an account number keeps its digits.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    return DecimalText(value);
}

Status readXlsSheet(const QString &path, const QString &sheetName, QList<QStringList> &rows)
{
    rows.clear();
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(path);
    if (!info.exists())
        return Status::failure(QStringLiteral("找不到文件 %1").arg(shown));
    if (!info.isFile())
        return Status::failure(QStringLiteral("%1 不是文件").arg(shown));
    auto damaged = [&](int code) {
        return Status::failure(QStringLiteral("文件 %1 已损坏，无法读取（错误 %2）").arg(shown).arg(code));
    };

    Workbook book;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &book.handle);
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND)
            return Status::failure(QStringLiteral("无法打开文件 %1").arg(shown));
        const QByteArray lead = leadingBytes(path);
        if (lead.startsWith(QByteArray("PK\x03\x04", 4))) {
            return Status::failure(QStringLiteral("文件 %1 是新版 Excel 工作簿（.xlsx），请在 Excel 中另存为"
                                                  "“Excel 97-2003 工作簿(*.xls)”")
                                       .arg(shown));
        }
        if (lead != QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
            return Status::failure(QStringLiteral("文件 %1 不是 Excel 97-2003 工作簿（.xls）").arg(shown));
        return damaged(opened);
    }
    unsigned int value = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED)
        return Status::failure(QStringLiteral("文件 %1 设有密码，无法读取").arg(shown));
    unsigned int sheetCount = 0;
    if (const int rc = freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount); rc != FREEXL_OK)
        return damaged(rc);
    if (sheetCount == 0)
        return Status::failure(QStringLiteral("文件 %1 已损坏：找不到任何工作表").arg(shown));

    QStringList names;
    int found = -1;
    for (unsigned int i = 0; i < sheetCount; ++i) {
        const char *name = nullptr;
        if (const int rc = freexl_get_worksheet_name(book.handle, static_cast<unsigned short>(i), &name);
            rc != FREEXL_OK)
            return damaged(rc);
        names << QString::fromUtf8(name);
        if (found < 0 && names.last().compare(sheetName, Qt::CaseInsensitive) == 0)
            found = int(i);
    }
    if (found < 0) {
        return Status::failure(QStringLiteral("文件 %1 中没有工作表“%2”（现有工作表：%3）")
                                   .arg(shown, sheetName, names.join(QStringLiteral("、"))));
    }

    if (const int rc = freexl_select_active_worksheet(book.handle, static_cast<unsigned short>(found)); rc != FREEXL_OK)
        return damaged(rc);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (const int rc = freexl_worksheet_dimensions(book.handle, &rowCount, &columnCount); rc != FREEXL_OK)
        return damaged(rc);

    QList<QStringList> out;
    out.reserve(qsizetype(rowCount));
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        row.reserve(columnCount);
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            if (const int rc = freexl_get_cell_value(book.handle, r, c, &cell); rc != FREEXL_OK)
                return damaged(rc);
            switch (cell.type) {
            case FREEXL_CELL_INT:
                row << QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                row << XlsNumberText(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                row << QString::fromUtf8(cell.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                row << dateText(cell.value.text_value, cell.type);
                break;
            default:
                row << QString();
                break;
            }
        }
        out << row;
    }
    rows = std::move(out);
    return {};
}

} // namespace prdx
