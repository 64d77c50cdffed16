/*
 * Reads one sheet of a workbook and writes it as frames: a magic prefix, an 'R' frame per row
 * holding something in the asked columns, then an 'E' frame with the row count, or instead an 'F'
 * frame with a failure kind, a code and a detail. Integers go little-endian and texts
 * length-prefixed in UTF-8, each frame buffered and passed to the sink in one call.
 * RunXlsReaderChild checks its arguments and caps the process's address space, CPU time, core
 * dumps and file size before reading; running out of memory becomes an OutOfMemory frame.
 */
#include "platform/XlsReaderChild.h"

#include "platform/XlsWorkbook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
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
        // Low byte first: 0x0102 goes out as 0x02, 0x01.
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
        // A 32-bit length, then the bytes with no terminator.
        u32(std::uint32_t(size));
        m_buffer.append(bytes, size);
    }
    void text(const QByteArray &bytes) { text(bytes.constData(), std::size_t(bytes.size())); }
    // Appends up to the terminating NUL without a length, and is not flushed, so the magic goes
    // out with the first frame.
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

// The whole file, opened without waiting (a FIFO cannot hold the child).
// False when it cannot be opened or is no regular file.
bool readWholeFile(const char *path, QByteArray &bytes, bool &missing)
{
    missing = false;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. Only ENOENT marks the file
    // missing, which failure() later reports as code -1.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        return false;
    }
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    // Stops early at end of file or on an error, and the bytes are cut to what arrived: a file
    // that shrank gives fewer bytes and still returns true.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return true;
}

void readFrames(const char *path, const char *sheetName, int columns, FrameWriter &out)
{
    QByteArray file;
    bool missing = false;
    if (!readWholeFile(path, file, missing))
        return out.failure(XlsReadFailure::CannotOpen, missing ? -1 : 0);
    XlsWorkbook book;
    switch (book.open(file)) {
    case XlsWorkbook::Result::Ok:
        break;
    case XlsWorkbook::Result::NotAWorkbook:
        // A file that starts with these four bytes is reported as NewFormat rather than
        // NotAWorkbook.
        return out.failure(
            file.startsWith(QByteArray("PK\x03\x04", 4)) ? XlsReadFailure::NewFormat : XlsReadFailure::NotAWorkbook, 0);
    case XlsWorkbook::Result::OldFormat:
        return out.failure(XlsReadFailure::OldFormat, 0);
    case XlsWorkbook::Result::Password:
        return out.failure(XlsReadFailure::Password, 0);
    case XlsWorkbook::Result::Damaged:
        // The workbook's position of the damage travels as the code.
        return out.failure(XlsReadFailure::Damaged, book.where());
    }
    // The file's bytes are no longer needed: the workbook keeps its stream.
    file = QByteArray();

    const QStringList &names = book.sheetNames();
    if (names.isEmpty())
        return out.failure(XlsReadFailure::NoSheets, 0);
    const QString wanted = QString::fromUtf8(sheetName);
    int found = -1;
    // Matched without regard to case; the first match wins.
    for (qsizetype i = 0; i < names.size() && found < 0; ++i) {
        if (names.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            found = int(i);
    }
    if (found < 0)
        return out.failure(XlsReadFailure::NoSuchSheet, 0, names.join(u'\n').toUtf8() + '\n');

    XlsWorkbook::Rows rows;
    if (book.readSheet(found, columns, rows) != XlsWorkbook::Result::Ok)
        return out.failure(XlsReadFailure::Damaged, book.where());

    // Only the columns asked for, and only the rows that hold something in them.
    for (const auto &[row, cells] : rows) {
        out.byte('R');
        out.u32(std::uint32_t(row));
        // Each row frame declares the column count that was asked for, and then carries that many
        // cells.
        out.u16(std::uint16_t(columns));
        for (const QString &cell : cells) {
            // A null cell puts NullCell where a length would go; an empty but non-null cell gets
            // length 0.
            if (cell.isNull())
                out.u32(NullCell);
            else
                out.text(cell.toUtf8());
        }
        out.flush();
    }
    out.byte('E');
    out.u32(std::uint32_t(rows.size()));
    out.flush();
}

void writeAll(void *, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        // Partial writes are continued. A failed or zero-length write ends the process at once
        // with status 3, without any cleanup.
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
    // The first field of statm is the total program size in pages; it is read as 0 when the file
    // cannot be read.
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
    // Setting the hard limit too keeps the process from raising the limit again.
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
        out.failure(XlsReadFailure::OutOfMemory, 0);
    }
}

int RunXlsReaderChild(int argc, char **argv)
{
    // -1 means the process is not the child, and the caller goes on as usual. 2 means bad
    // arguments. 0 follows any reading, even a failed one, since failures travel in frames.
    if (argc < 2 || std::strcmp(argv[1], XlsReaderChildFlag) != 0)
        return -1;
    // argv: flag, path, sheet, columns, memory limit in bytes, seconds.
    if (argc != 7)
        return 2;
    const int columns = std::atoi(argv[4]);
    const unsigned long long memory = std::strtoull(argv[5], nullptr, 10);
    const unsigned long long seconds = std::strtoull(argv[6], nullptr, 10);
    // atoi gives 0 for text that is not a number, so such an argument is rejected here.
    if (columns <= 0 || columns > 256)
        return 2;
    // The limits count from what the executable itself has mapped already.
    limit(RLIMIT_AS, mappedBytes() + memory);
    // One second beyond the time allowed. No core dumps, and a file size limit of 0 so the child
    // cannot grow any file.
    limit(RLIMIT_CPU, seconds + 1);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0);
    ReadXlsSheetFrames(argv[2], argv[3], columns, writeAll, nullptr);
    return 0;
}

} // namespace prdx
