#include "platform/XlsWorkbook.h"

#include "common/Dates.h"
#include "platform/XlsSheet.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace prdx {

namespace {

// Where a damaged workbook was found wanting, told as its error number.
enum Where : int
{
    Header = -101,
    Fat = -102,
    Directory = -103,
    NoStream = -104,
    Stream = -105,
    Globals = -106,
    Strings = -107,
    Sheet = -108,
};

constexpr quint32 EndOfChain = 0xFFFFFFFEu;
constexpr int MaxChars = 32767;

quint16 u16(const char *p)
{
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

quint32 u32(const char *p)
{
    return quint32(u16(p)) | (quint32(u16(p + 2)) << 16);
}

double f64(const char *p)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint8(p[i]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The compound file: its sectors, its allocation table, the streams it holds.
class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray &file)
        : m_file(file)
    {
    }

    // 0 or the place it failed.
    int open()
    {
        if (m_file.size() < 512)
            return Header;
        const char *h = m_file.constData();
        const quint16 shift = u16(h + 0x1E);
        const quint16 miniShift = u16(h + 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return Header;
        m_sectorSize = 1 << shift;
        // The header takes the place of sector -1; a sector cut short is no sector.
        m_sectorCount = quint32(std::max<qint64>(0, m_file.size() / m_sectorSize - 1));
        const quint32 fatSectors = u32(h + 0x2C);
        m_firstDirectory = u32(h + 0x30);
        m_miniCutoff = u32(h + 0x38);
        m_firstMiniFat = u32(h + 0x3C);
        if (fatSectors > m_sectorCount)
            return Fat;

        // The allocation table's own sectors: 109 in the header, the rest in a chain.
        std::vector<quint32> fatIds;
        for (quint32 i = 0; i < 109 && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(u32(h + 0x4C + 4 * i));
        quint32 difat = u32(h + 0x44);
        for (quint32 hops = 0; fatIds.size() < fatSectors; ++hops) {
            const char *s = sector(difat);
            if (!s || hops > m_sectorCount)
                return Fat;
            const int perSector = m_sectorSize / 4 - 1;
            for (int i = 0; i < perSector && fatIds.size() < fatSectors; ++i)
                fatIds.push_back(u32(s + 4 * i));
            difat = u32(s + 4 * perSector);
        }
        m_fat.reserve(size_t(fatSectors) * size_t(m_sectorSize / 4));
        for (quint32 id : fatIds) {
            const char *s = sector(id);
            if (!s)
                return Fat;
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(s + 4 * i));
        }
        return 0;
    }

    // The bytes of the chain that starts at `start`, at most `size` of them;
    // false when the chain is broken or too short.
    bool readChain(quint32 start, qint64 size, QByteArray &out, bool wholeChain = false) const
    {
        out.clear();
        quint32 id = start;
        for (quint32 hops = 0; id != EndOfChain && (wholeChain || out.size() < size); ++hops) {
            const char *s = sector(id);
            if (!s || hops > m_sectorCount || id >= m_fat.size())
                return false;
            out.append(s, m_sectorSize);
            id = m_fat[id];
        }
        if (wholeChain)
            return true;
        if (out.size() < size)
            return false;
        out.truncate(size);
        return true;
    }

    // The stream named `a` or `b` (without regard to case): 0 or where it failed.
    int stream(const QString &a, const QString &b, QByteArray &out) const
    {
        QByteArray directory;
        if (!readChain(m_firstDirectory, 0, directory, true) || directory.size() < 128)
            return Directory;
        const char *root = directory.constData();
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const char *e = directory.constData() + at;
            const quint16 nameBytes = u16(e + 64);
            if (quint8(e[66]) != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), nameBytes / 2 - 1);
            if (name.compare(a, Qt::CaseInsensitive) != 0 && name.compare(b, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 start = u32(e + 116);
            const quint32 size = u32(e + 120);
            if (size >= m_miniCutoff)
                return readChain(start, size, out) ? 0 : Stream;
            return readMini(u32(root + 116), start, size, out) ? 0 : Stream;
        }
        return NoStream;
    }

private:
    const char *sector(quint32 id) const
    {
        if (id >= m_sectorCount)
            return nullptr;
        return m_file.constData() + (qint64(id) + 1) * m_sectorSize;
    }

    // A small stream: 64-byte pieces of the root's stream, chained by the mini table.
    bool readMini(quint32 rootStart, quint32 start, quint32 size, QByteArray &out) const
    {
        QByteArray container;
        QByteArray miniFatBytes;
        if (!readChain(rootStart, 0, container, true) || !readChain(m_firstMiniFat, 0, miniFatBytes, true))
            return false;
        const qsizetype entries = miniFatBytes.size() / 4;
        out.clear();
        quint32 id = start;
        for (qsizetype hops = 0; id != EndOfChain && out.size() < qsizetype(size); ++hops) {
            if (qsizetype(id) >= entries || hops > entries || (qint64(id) + 1) * 64 > container.size())
                return false;
            out.append(container.constData() + qint64(id) * 64, 64);
            id = u32(miniFatBytes.constData() + 4 * qint64(id));
        }
        if (out.size() < qsizetype(size))
            return false;
        out.truncate(size);
        return true;
    }

    const QByteArray &m_file;
    int m_sectorSize = 512;
    quint32 m_sectorCount = 0;
    quint32 m_firstDirectory = EndOfChain;
    quint32 m_miniCutoff = 4096;
    quint32 m_firstMiniFat = EndOfChain;
    std::vector<quint32> m_fat;
};

// The records of a BIFF stream.
struct Record
{
    quint16 id = 0;
    const char *data = nullptr;
    int size = 0;
};

class Records
{
public:
    Records(const QByteArray &stream, qint64 from)
        : m_stream(stream)
        , m_at(from)
    {
    }
    // False at the end of the stream or at a record that runs past it.
    bool next(Record &r)
    {
        if (m_at < 0 || m_at + 4 > m_stream.size())
            return false;
        const char *p = m_stream.constData() + m_at;
        r.id = u16(p);
        r.size = u16(p + 2);
        if (m_at + 4 + r.size > m_stream.size())
            return false;
        r.data = p + 4;
        m_at += 4 + r.size;
        return true;
    }
    // The record after the current one, without moving.
    bool peek(Record &r) const
    {
        Records copy = *this;
        return copy.next(r);
    }

private:
    const QByteArray &m_stream;
    qint64 m_at;
};

// Bytes that may go on in CONTINUE records: a long string's characters start
// each continuation with a new flags byte.
class Pieces
{
public:
    void add(const char *data, int size) { m_pieces.push_back({data, size}); }
    bool bytes(int n, const char **out = nullptr)
    {
        // Only fixed fields read through `out`, and those never straddle a piece.
        while (m_piece < m_pieces.size() && m_at == m_pieces[m_piece].second) {
            ++m_piece;
            m_at = 0;
        }
        if (out) {
            if (m_piece >= m_pieces.size() || m_pieces[m_piece].second - m_at < n)
                return false;
            *out = m_pieces[m_piece].first + m_at;
            m_at += n;
            return true;
        }
        while (n > 0) {
            if (m_piece >= m_pieces.size())
                return false;
            const int here = std::min(n, m_pieces[m_piece].second - m_at);
            m_at += here;
            n -= here;
            if (n > 0) {
                ++m_piece;
                m_at = 0;
            }
        }
        return true;
    }
    // A string of `count` characters; compressed (one byte each) or UTF-16.
    bool chars(int count, bool wide, QString &out)
    {
        out.clear();
        out.reserve(count);
        while (count > 0) {
            if (m_piece >= m_pieces.size())
                return false;
            if (m_at == m_pieces[m_piece].second) {
                // A continuation: its first byte says how its characters are stored.
                if (++m_piece >= m_pieces.size() || m_pieces[m_piece].second < 1)
                    return false;
                wide = (m_pieces[m_piece].first[0] & 1) != 0;
                m_at = 1;
            }
            const char *p = m_pieces[m_piece].first + m_at;
            const int left = m_pieces[m_piece].second - m_at;
            const int width = wide ? 2 : 1;
            const int here = std::min(count, left / width);
            if (here == 0)
                return false;
            for (int i = 0; i < here; ++i)
                out.append(QChar(wide ? u16(p + 2 * i) : quint8(p[i])));
            m_at += here * width;
            count -= here;
        }
        // A string of no characters is the empty text, which a cell holds;
        // a null text would say the cell is missing.
        if (out.isNull())
            out = QStringLiteral("");
        return true;
    }
    // An XLUnicodeRichExtendedString (as in the shared strings).
    bool richString(QString &out)
    {
        const char *p = nullptr;
        if (!bytes(3, &p))
            return false;
        const int count = u16(p);
        const quint8 flags = quint8(p[2]);
        int runs = 0;
        quint32 extra = 0;
        if (flags & 0x08) {
            if (!bytes(2, &p))
                return false;
            runs = u16(p);
        }
        if (flags & 0x04) {
            if (!bytes(4, &p))
                return false;
            extra = u32(p);
        }
        if (count > MaxChars || extra > 0x7FFFFFFF)
            return false;
        return chars(count, flags & 1, out) && bytes(4 * runs) && bytes(int(extra));
    }

private:
    std::vector<std::pair<const char *, int>> m_pieces;
    size_t m_piece = 0;
    int m_at = 0;
};

// A string of one record: its count (16 or 8 bits), flags and characters.
bool recordString(const char *p, int size, bool shortCount, QString &out)
{
    Pieces pieces;
    pieces.add(p, size);
    const char *f = nullptr;
    const int head = shortCount ? 1 : 2;
    if (!pieces.bytes(head + 1, &f))
        return false;
    const int count = shortCount ? quint8(f[0]) : u16(f);
    return count <= MaxChars && pieces.chars(count, f[head] & 1, out);
}

// How a number format shows its number.
enum FormatKind
{
    Plain = 0,
    DateOnly = 1,
    TimeOnly = 2,
    DateTime = 3,
    Elapsed = 4, // a duration whose hours run past a day, as [h]:mm
};

int builtInKind(int format)
{
    if (format >= 14 && format <= 17)
        return DateOnly;
    if (format == 46) // [h]:mm:ss
        return Elapsed;
    if ((format >= 18 && format <= 21) || format == 45 || format == 47)
        return TimeOnly;
    if (format == 22)
        return DateTime;
    return Plain;
}

// The kind of a format code, from the date and time codes of its first
// section outside quotes, escapes and brackets other than [h], [m] and [s].
// "m" and "mm" are minutes right after an hour code or right before a
// seconds code (the text between them aside: "h:mm", "mm:ss",
// h"时"mm"分"), otherwise the month; "mmm" and longer are always the month.
int customKind(const QString &code)
{
    struct DateCode
    {
        QChar letter;
        qsizetype length;
        bool elapsed;
    };
    std::vector<DateCode> codes;
    bool time = false;
    auto isDateLetter = [](QChar c) { return c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's'; };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
            continue;
        }
        if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QString inside = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            const QChar first = inside.isEmpty() ? QChar() : inside.at(0);
            if ((first == u'h' || first == u'm' || first == u's') && inside.count(first) == inside.size())
                codes.push_back({first, inside.size(), true});
            i = close < 0 ? code.size() : close;
            continue;
        }
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
            continue;
        }
        if (c == u';')
            break; // the first section decides
        // The twelve-hour marker: its "m" is no month.
        if (code.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            time = true;
            i += 4;
            continue;
        }
        if (code.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            time = true;
            i += 2;
            continue;
        }
        if (isDateLetter(c)) {
            qsizetype run = 1;
            while (i + run < code.size() && code.at(i + run).toLower() == c)
                ++run;
            codes.push_back({c, run, false});
            i += run - 1;
        }
    }

    bool date = false;
    bool elapsed = false;
    for (size_t k = 0; k < codes.size(); ++k) {
        const DateCode &d = codes[k];
        elapsed = elapsed || d.elapsed;
        if (d.letter == u'y' || d.letter == u'd') {
            date = true;
        } else if (d.letter == u'h' || d.letter == u's' || d.elapsed) {
            time = true;
        } else {
            const bool afterHours = k > 0 && codes[k - 1].letter == u'h';
            const bool beforeSeconds = k + 1 < codes.size() && codes[k + 1].letter == u's';
            if (d.length <= 2 && (afterHours || beforeSeconds))
                time = true;
            else
                date = true;
        }
    }
    if (elapsed)
        return Elapsed;
    return (date ? DateOnly : 0) | (time ? TimeOnly : 0);
}

} // namespace

XlsWorkbook::Result XlsWorkbook::open(const QByteArray &file)
{
    m_where = 0;
    if (!file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return Result::NotAWorkbook;
    CompoundFile compound(file);
    if (const int failed = compound.open())
        return fail(failed);
    if (const int failed = compound.stream(QStringLiteral("Workbook"), QStringLiteral("Book"), m_stream))
        return fail(failed);

    Records records(m_stream, 0);
    Record r;
    if (!records.next(r) || r.id != 0x0809 || r.size < 4)
        return fail(Globals);
    if (u16(r.data) != 0x0600)
        return Result::OldFormat;
    Pieces sst;
    bool inSst = false;
    bool sawSst = false;
    while (records.next(r)) {
        if (r.id != 0x003C)
            inSst = false;
        switch (r.id) {
        case 0x002F: // FILEPASS
            return Result::Password;
        case 0x0022: // DATEMODE
            if (r.size >= 2)
                m_1904 = u16(r.data) == 1;
            break;
        case 0x0085: { // BOUNDSHEET
            QString name;
            if (r.size < 8 || !recordString(r.data + 6, r.size - 6, true, name))
                return fail(Globals);
            // Only worksheets; charts and macro sheets have no cells to import.
            if (quint8(r.data[5]) == 0) {
                m_names.append(name);
                m_sheetOffsets.push_back(u32(r.data));
            }
            break;
        }
        case 0x041E: { // FORMAT
            QString code;
            if (r.size < 5 || !recordString(r.data + 2, r.size - 2, false, code))
                return fail(Globals);
            m_formatKinds[u16(r.data)] = customKind(code);
            break;
        }
        case 0x00E0: // XF
            if (r.size >= 4)
                m_xfFormats.push_back(u16(r.data + 2));
            break;
        case 0x00FC: // SST
            if (sawSst || r.size < 8)
                return fail(Strings);
            sawSst = true;
            inSst = true;
            sst.add(r.data + 8, r.size - 8);
            break;
        case 0x003C: // CONTINUE
            if (inSst)
                sst.add(r.data, r.size);
            break;
        default:
            break;
        }
        if (r.id == 0x000A) // EOF
            break;
    }
    if (r.id != 0x000A)
        return fail(Globals);
    if (sawSst) {
        // The unique count says how many strings follow; some writers
        // state it wrongly, so the strings are read while there are bytes.
        QString s;
        while (sst.richString(s))
            m_strings.push_back(s);
    }
    return Result::Ok;
}

QString XlsWorkbook::numberText(double value, int xf) const
{
    int kind = Plain;
    if (xf >= 0 && size_t(xf) < m_xfFormats.size()) {
        const int format = m_xfFormats[size_t(xf)];
        const auto custom = m_formatKinds.find(format);
        kind = custom != m_formatKinds.end() ? custom->second : builtInKind(format);
    }
    if (kind == Plain || !std::isfinite(value) || value < 0 || value > 2958465.0)
        return XlsNumberText(value);
    if (kind == Elapsed) {
        // As a time of day is told (H:mm:ss), the hours counting every day.
        const qint64 total = std::llround(value * 86400.0);
        return QStringLiteral("%1:%2:%3")
            .arg(total / 3600)
            .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(total % 60, 2, 10, QLatin1Char('0'));
    }
    double days = std::floor(value);
    qint64 seconds = qint64(std::llround((value - days) * 86400.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (kind == TimeOnly)
        return TimeText(time);
    QDate date;
    if (m_1904)
        date = QDate(1904, 1, 1).addDays(qint64(days));
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(qint64(days));
    else if (days >= 1)
        date = QDate(1899, 12, 31).addDays(qint64(days));
    if (!date.isValid())
        return XlsNumberText(value);
    // A date and time at midnight is a plain date, as a spreadsheet shows it.
    if (kind == DateOnly || seconds == 0)
        return ShortDate(date);
    return ShortDate(date) + u' ' + TimeText(time);
}

XlsWorkbook::Result XlsWorkbook::readSheet(int index, int columns, Rows &rows)
{
    rows.clear();
    m_where = 0;
    if (index < 0 || size_t(index) >= m_sheetOffsets.size())
        return fail(Sheet);
    Records records(m_stream, m_sheetOffsets[size_t(index)]);
    Record r;
    if (!records.next(r) || r.id != 0x0809 || r.size < 4)
        return fail(Sheet);

    auto put = [&](int row, int column, QString text) {
        if (column >= columns || text.isNull())
            return;
        std::vector<QString> &cells = rows[row];
        if (cells.empty())
            cells.resize(size_t(columns));
        cells[size_t(column)] = std::move(text);
    };
    auto xfOf = [&](const Record &rec) { return int(u16(rec.data + 4)); };
    auto numberOfRk = [](quint32 rk) {
        double v;
        if (rk & 2) {
            v = double(qint32(rk) >> 2);
        } else {
            const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
            std::memcpy(&v, &bits, sizeof v);
        }
        return (rk & 1) ? v / 100.0 : v;
    };

    bool ended = false;
    while (records.next(r)) {
        if (r.id == 0x000A) {
            ended = true;
            break;
        }
        if (r.id == 0x0809) // a sheet without its end runs into the next one
            return fail(Sheet);
        switch (r.id) {
        case 0x00FD: { // LABELSST
            if (r.size < 10)
                return fail(Sheet);
            const quint32 i = u32(r.data + 6);
            if (i >= m_strings.size())
                return fail(Strings);
            put(u16(r.data), u16(r.data + 2), m_strings[i]);
            break;
        }
        case 0x0204:   // LABEL
        case 0x00D6: { // RSTRING
            QString text;
            if (r.size < 9 || !recordString(r.data + 6, r.size - 6, false, text))
                return fail(Sheet);
            put(u16(r.data), u16(r.data + 2), text);
            break;
        }
        case 0x0203: // NUMBER
            if (r.size < 14)
                return fail(Sheet);
            put(u16(r.data), u16(r.data + 2), numberText(f64(r.data + 6), xfOf(r)));
            break;
        case 0x027E: // RK
            if (r.size < 10)
                return fail(Sheet);
            put(u16(r.data), u16(r.data + 2), numberText(numberOfRk(u32(r.data + 6)), xfOf(r)));
            break;
        case 0x00BD: { // MULRK
            if (r.size < 12 || (r.size - 6) % 6 != 0)
                return fail(Sheet);
            const int row = u16(r.data);
            const int first = u16(r.data + 2);
            const int count = (r.size - 6) / 6;
            for (int i = 0; i < count && first + i < columns; ++i) {
                const char *p = r.data + 4 + 6 * i;
                put(row, first + i, numberText(numberOfRk(u32(p + 2)), u16(p)));
            }
            break;
        }
        case 0x0205: // BOOLERR: a truth value as 1 or 0; an error shows nothing
            if (r.size < 8)
                return fail(Sheet);
            if (r.data[7] == 0)
                put(u16(r.data), u16(r.data + 2), QString::number(quint8(r.data[6]) ? 1 : 0));
            break;
        case 0x0006: { // FORMULA: its last result
            if (r.size < 20)
                return fail(Sheet);
            const int row = u16(r.data);
            const int column = u16(r.data + 2);
            const char *v = r.data + 6;
            if (quint8(v[6]) != 0xFF || quint8(v[7]) != 0xFF) {
                put(row, column, numberText(f64(v), xfOf(r)));
            } else if (v[0] == 0) {
                // A text result follows in a STRING record (and its continuations).
                Record s;
                while (records.peek(s) && s.id != 0x0207 && s.id != 0x000A && s.id != 0x0006 && s.id != 0x0809)
                    records.next(s);
                if (!records.peek(s) || s.id != 0x0207)
                    break;
                records.next(s);
                Pieces pieces;
                pieces.add(s.data, s.size);
                Record c;
                while (records.peek(c) && c.id == 0x003C) {
                    records.next(c);
                    pieces.add(c.data, c.size);
                }
                const char *head = nullptr;
                QString text;
                if (!pieces.bytes(3, &head) || u16(head) > MaxChars || !pieces.chars(u16(head), head[2] & 1, text))
                    return fail(Sheet);
                put(row, column, text);
            } else if (v[0] == 1) {
                put(row, column, QString::number(quint8(v[2]) ? 1 : 0));
            } else if (v[0] == 3) {
                // An empty text result, stored without a STRING record.
                put(row, column, QStringLiteral(""));
            }
            break;
        }
        default:
            break;
        }
    }
    if (!ended)
        return fail(Sheet);
    // Empty texts alone do not make a row.
    std::erase_if(rows, [](const auto &row) {
        return std::all_of(row.second.begin(), row.second.end(), [](const QString &cell) { return cell.isEmpty(); });
    });
    return Result::Ok;
}

} // namespace prdx
