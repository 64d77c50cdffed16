#include "platform/XlsReaderChild.h"

#include "common/Dates.h"
#include "platform/XlsSheet.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <freexl.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace prdx {

namespace {

// Frames collected before they go out, so that a row is written whole.
class FrameWriter
{
public:
    FrameWriter(XlsFrameSink sink, void *context)
        : m_sink(sink)
        , m_context(context)
    {
    }
    void byte(char c) { m_buffer.push_back(c); }
    void u16(std::uint16_t v)
    {
        for (int i = 0; i < 2; ++i)
            byte(char((v >> (8 * i)) & 0xFF));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            byte(char((v >> (8 * i)) & 0xFF));
    }
    void text(const char *bytes, std::size_t size)
    {
        u32(std::uint32_t(size));
        m_buffer.append(bytes, size);
    }
    void text(const QByteArray &bytes) { text(bytes.constData(), std::size_t(bytes.size())); }
    void raw(const char *bytes) { m_buffer.append(bytes); }
    void flush()
    {
        if (!m_buffer.empty())
            m_sink(m_context, m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
    void failure(XlsReadFailure kind, int code, const QByteArray &detail = {})
    {
        byte('F');
        u32(std::uint32_t(kind));
        u32(std::uint32_t(code));
        text(detail);
        flush();
    }

private:
    XlsFrameSink m_sink;
    void *m_context;
    std::string m_buffer;
};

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

// The cell's text; a null text for an empty cell.
QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return XlsNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? dateText(cell.value.text_value, cell.type) : QString();
    default:
        return {};
    }
}

// The first bytes of a file: they tell an old workbook (a compound file)
// from a new one (a zip) or from anything else.
std::string leadingBytes(const char *path)
{
    std::string lead;
    if (FILE *f = std::fopen(path, "rb")) {
        char buffer[8];
        lead.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
        std::fclose(f);
    }
    return lead;
}

XlsReadFailure failureOf(int code)
{
    return code == FREEXL_INSUFFICIENT_MEMORY ? XlsReadFailure::OutOfMemory : XlsReadFailure::Damaged;
}

void readFrames(const char *path, const char *sheetName, int columns, FrameWriter &out)
{
    Workbook book;
    if (const int opened = freexl_open(path, &book.handle); opened != FREEXL_OK) {
        book.handle = nullptr;
        const std::string lead = leadingBytes(path);
        if (opened == FREEXL_FILE_NOT_FOUND)
            out.failure(XlsReadFailure::CannotOpen, opened);
        else if (lead.compare(0, 4, "PK\x03\x04", 4) == 0)
            out.failure(XlsReadFailure::NewFormat, opened);
        else if (lead != std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
            out.failure(XlsReadFailure::NotAWorkbook, opened);
        else
            out.failure(failureOf(opened), opened);
        return;
    }
    unsigned int value = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED)
        return out.failure(XlsReadFailure::Password, 0);
    unsigned int sheetCount = 0;
    if (const int rc = freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount); rc != FREEXL_OK)
        return out.failure(failureOf(rc), rc);
    if (sheetCount == 0)
        return out.failure(XlsReadFailure::NoSheets, 0);

    const QString wanted = QString::fromUtf8(sheetName);
    QByteArray names;
    int found = -1;
    for (unsigned int i = 0; i < sheetCount && i <= 0xFFFF; ++i) {
        const char *name = nullptr;
        if (const int rc = freexl_get_worksheet_name(book.handle, static_cast<unsigned short>(i), &name);
            rc != FREEXL_OK)
            return out.failure(failureOf(rc), rc);
        const QString shown = QString::fromUtf8(name ? name : "");
        names += shown.toUtf8() + '\n';
        if (found < 0 && shown.compare(wanted, Qt::CaseInsensitive) == 0)
            found = int(i);
    }
    if (found < 0)
        return out.failure(XlsReadFailure::NoSuchSheet, 0, names);

    if (const int rc = freexl_select_active_worksheet(book.handle, static_cast<unsigned short>(found)); rc != FREEXL_OK)
        return out.failure(failureOf(rc), rc);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (const int rc = freexl_worksheet_dimensions(book.handle, &rowCount, &columnCount); rc != FREEXL_OK)
        return out.failure(failureOf(rc), rc);

    // Only the columns asked for, and only the rows that hold something in them.
    const int read = std::min(int(columnCount), columns);
    std::uint32_t sent = 0;
    QList<QByteArray> cells(columns);
    for (unsigned int r = 0; r < rowCount; ++r) {
        bool any = false;
        for (int c = 0; c < read; ++c) {
            FreeXL_CellValue cell;
            if (const int rc = freexl_get_cell_value(book.handle, r, static_cast<unsigned short>(c), &cell);
                rc != FREEXL_OK)
                return out.failure(failureOf(rc), rc);
            const QString text = cellText(cell);
            if (text.isNull()) {
                cells[c] = QByteArray();
                continue;
            }
            cells[c] = text.toUtf8();
            if (cells[c].isNull())
                cells[c] = QByteArray("");
            any = true;
        }
        if (!any)
            continue;
        out.byte('R');
        out.u32(r);
        out.u16(std::uint16_t(columns));
        for (int c = 0; c < columns; ++c) {
            if (c >= read || cells[c].isNull())
                out.u32(NullCell);
            else
                out.text(cells[c]);
        }
        out.flush();
        ++sent;
    }
    out.byte('E');
    out.u32(sent);
    out.flush();
}

void writeAll(void *, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n <= 0)
            std::_Exit(3); // the program stopped listening
        bytes += n;
        size -= std::size_t(n);
    }
}

// The bytes of address space the process has mapped now.
unsigned long long mappedBytes()
{
    unsigned long long pages = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

void limit(int resource, unsigned long long value)
{
    struct rlimit l
    {};
    l.rlim_cur = value;
    l.rlim_max = value;
    ::setrlimit(resource, &l);
}

} // namespace

void ReadXlsSheetFrames(const char *path, const char *sheetName, int columns, XlsFrameSink sink, void *context)
{
    FrameWriter out(sink, context);
    out.raw(XlsReaderMagic);
    try {
        readFrames(path, sheetName, columns, out);
    } catch (const std::bad_alloc &) {
        out.failure(XlsReadFailure::OutOfMemory, FREEXL_INSUFFICIENT_MEMORY);
    }
}

int RunXlsReaderChild(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], XlsReaderChildFlag) != 0)
        return -1;
    // argv: flag, path, sheet, columns, memory limit in bytes, seconds.
    if (argc != 7)
        return 2;
    const int columns = std::atoi(argv[4]);
    const unsigned long long memory = std::strtoull(argv[5], nullptr, 10);
    const unsigned long long seconds = std::strtoull(argv[6], nullptr, 10);
    if (columns <= 0 || columns > 256)
        return 2;
    // The limits count from what the executable itself has mapped already.
    limit(RLIMIT_AS, mappedBytes() + memory);
    limit(RLIMIT_CPU, seconds + 1);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0);
    ReadXlsSheetFrames(argv[2], argv[3], columns, writeAll, nullptr);
    return 0;
}

} // namespace prdx
