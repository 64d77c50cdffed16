/*
 * Reads one worksheet by starting the running executable as a child with the reader flag,
 * collecting its standard output under a byte cap and a deadline, and then parsing the frames it
 * wrote. readXlsSheet checks the path, builds the child's arguments from the shared limits, loops
 * on the child's output until it stops, outgrows the cap or runs out of time, and kills a child
 * still running. Only after a normal zero exit are the bytes handed to parseFrames. parseFrames
 * uses FrameReader to check the magic, take rows, and finish on exactly one end or failure frame;
 * failureMessage turns a failure frame into the user's message, and `rows` is filled only on
 * success.
 */
#include "platform/XlsSheet.h"

#include "common/Numbers.h"
#include "platform/XlsReaderChild.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <cmath>
#include <cstring>

namespace prdx {

namespace {

// More output than any sheet of customers makes: the rest is not taken in.
constexpr qsizetype MaxOutputBytes = 64 * 1024 * 1024;

// Reads the child's frames; any frame that is not well formed stops it.
class FrameReader
{
public:
    explicit FrameReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    bool atEnd() const { return m_at == m_bytes.size(); }
    // Compares the next bytes with `expected` and moves past them only when all of them match.
    bool take(const char *expected, qsizetype size)
    {
        if (m_bytes.size() - m_at < size || std::memcmp(m_bytes.constData() + m_at, expected, size_t(size)) != 0)
            return false;
        m_at += size;
        return true;
    }
    bool byte(char &c)
    {
        if (m_at >= m_bytes.size())
            return false;
        c = m_bytes.at(m_at++);
        return true;
    }
    // Assembles the value little-endian into the unsigned type and then converts, so a signed
    // field such as the failure kind reads correctly; for example, bytes 01 02 00 00 as quint32
    // give 513. On short input the position does not move.
    template <typename T> bool number(T &value)
    {
        if (m_bytes.size() - m_at < qsizetype(sizeof(T)))
            return false;
        std::make_unsigned_t<T> v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= std::make_unsigned_t<T>(quint8(m_bytes.at(m_at + qsizetype(i)))) << (8 * i);
        m_at += qsizetype(sizeof(T));
        value = T(v);
        return true;
    }
    // The NullCell count marks an empty cell and is accepted only where `nullAllowed`, so a
    // failure frame's detail text can never be null.
    bool text(QString &value, bool nullAllowed)
    {
        quint32 size = 0;
        if (!number(size))
            return false;
        if (size == NullCell) {
            value = QString();
            return nullAllowed;
        }
        if (m_bytes.size() - m_at < qsizetype(size))
            return false;
        // Not QString::fromUtf8, which drops a leading U+FEFF: in a cell it
        // is the cell's own character, not a byte-order mark.
        value = m_utf8(QByteArrayView(m_bytes.constData() + m_at, qsizetype(size)));
        // Decoding zero bytes yields a null string; turning it into "" keeps a cell holding the
        // empty text distinct from an empty cell.
        if (value.isNull())
            value = QStringLiteral("");
        m_at += qsizetype(size);
        return true;
    }

private:
    // A reference: the byte array must outlive the reader.
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
    QStringDecoder m_utf8{QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

// What the child said went wrong, as the user is told it.
Status failureMessage(XlsReadFailure kind, qint32 code, const QString &detail, const QString &shown,
                      const QString &sheetName)
{
    switch (kind) {
    case XlsReadFailure::CannotOpen:
        return Status::failure(QStringLiteral("无法打开文件 %1").arg(shown));
    case XlsReadFailure::NotAWorkbook:
        return Status::failure(QStringLiteral("文件 %1 不是 Excel 97-2003 工作簿（.xls）").arg(shown));
    case XlsReadFailure::NewFormat:
        return Status::failure(QStringLiteral("文件 %1 是新版 Excel 工作簿（.xlsx），请在 Excel 中另存为"
                                              "“Excel 97-2003 工作簿(*.xls)”")
                                   .arg(shown));
    case XlsReadFailure::Password:
        return Status::failure(QStringLiteral("文件 %1 设有密码，无法读取").arg(shown));
    case XlsReadFailure::NoSheets:
        return Status::failure(QStringLiteral("文件 %1 已损坏：找不到任何工作表").arg(shown));
    case XlsReadFailure::NoSuchSheet: {
        // The detail ends each sheet name with a newline, so "A\nB\n" splits with an empty last
        // element; dropping it gives "A、B".
        QStringList names = detail.split(u'\n');
        if (!names.isEmpty() && names.last().isEmpty())
            names.removeLast();
        return Status::failure(QStringLiteral("文件 %1 中没有工作表“%2”（现有工作表：%3）")
                                   .arg(shown, sheetName, names.join(QStringLiteral("、"))));
    }
    case XlsReadFailure::OutOfMemory:
        return Status::failure(QStringLiteral("文件 %1 已损坏或太大，读取它所需的内存超过 %2 MB，无法读取")
                                   .arg(shown)
                                   .arg(xlsReaderLimits().memoryBytes / (1024 * 1024)));
    case XlsReadFailure::OldFormat:
        return Status::failure(QStringLiteral("文件 %1 是 Excel 95 或更早的工作簿，请在 Excel 中另存为"
                                              "“Excel 97-2003 工作簿(*.xls)”")
                                   .arg(shown));
    // Damaged falls through to the generic message, which shows the library code.
    case XlsReadFailure::Damaged:
        break;
    }
    return Status::failure(QStringLiteral("文件 %1 已损坏，无法读取（错误 %2）").arg(shown).arg(code));
}

// The frames of a child that ended normally.
Status parseFrames(const QByteArray &output, int columns, const QString &shown, const QString &sheetName,
                   QList<XlsRow> &rows)
{
    // Every output that is not well formed gets this same message.
    const Status garbled = Status::failure(QStringLiteral("文件 %1 已损坏，无法读取（读取结果不完整）").arg(shown));
    FrameReader in(output);
    if (!in.take(XlsReaderMagic, qsizetype(std::strlen(XlsReaderMagic))))
        return garbled;
    QList<XlsRow> out;
    int lastRow = -1;
    for (;;) {
        char tag = 0;
        if (!in.byte(tag))
            return garbled;
        if (tag == 'R') {
            quint32 row = 0;
            quint16 count = 0;
            // Each row must carry exactly the columns asked for, fit in an int, and come after the
            // previous one; lastRow starts at -1 so row 0 may come first, and repeated or
            // out-of-order rows are rejected.
            if (!in.number(row) || !in.number(count) || count != columns || row > 0x7FFFFFFF || int(row) <= lastRow)
                return garbled;
            XlsRow r;
            r.row = int(row);
            lastRow = r.row;
            r.cells.reserve(count);
            for (int c = 0; c < count; ++c) {
                QString cell;
                if (!in.text(cell, true))
                    return garbled;
                r.cells.append(cell);
            }
            out.append(std::move(r));
        } else if (tag == 'E') {
            quint32 sent = 0;
            // The end frame must count exactly the rows received and be the last bytes of the
            // output.
            if (!in.number(sent) || sent != quint32(out.size()) || !in.atEnd())
                return garbled;
            rows = std::move(out);
            return {};
        } else if (tag == 'F') {
            qint32 kind = 0;
            qint32 code = 0;
            QString detail;
            // The kind is range-checked before it becomes an XlsReadFailure, so failureMessage
            // only sees listed kinds.
            if (!in.number(kind) || !in.number(code) || !in.text(detail, false) || !in.atEnd() ||
                kind < qint32(XlsReadFailure::CannotOpen) || kind > qint32(XlsReadFailure::OldFormat))
                return garbled;
            return failureMessage(XlsReadFailure(kind), code, detail, shown, sheetName);
        } else {
            return garbled;
        }
    }
}

} // namespace

XlsReaderLimits &xlsReaderLimits()
{
    // One instance shared by every reading, made on first use.
    static XlsReaderLimits limits;
    return limits;
}

QString XlsNumberText(double value)
{
    // Up to 2^53 every whole number is exact: an account number keeps its digits.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    return DecimalText(value);
}

Status readXlsSheet(const QString &path, const QString &sheetName, int columns, QList<XlsRow> &rows)
{
    rows.clear();
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(absolute);
    if (!info.exists())
        return Status::failure(QStringLiteral("找不到文件 %1").arg(shown));
    if (!info.isFile())
        return Status::failure(QStringLiteral("%1 不是文件").arg(shown));
    // Checked only after the file checks, which need no columns.
    Q_ASSERT(columns > 0 && columns <= 256);

    const XlsReaderLimits &limits = xlsReaderLimits();
    // Non-empty test arguments replace every reading argument, flag included.
    QStringList arguments = limits.testArguments;
    if (arguments.isEmpty()) {
        arguments = {QString::fromLatin1(XlsReaderChildFlag),
                     absolute,
                     sheetName,
                     QString::number(columns),
                     QString::number(limits.memoryBytes),
                     QString::number((limits.milliseconds + 999) / 1000)};
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.setStandardInputFile(QProcess::nullDevice());
    // The running executable itself, whatever its name: it knows the flag.
    child.start(QStringLiteral("/proc/self/exe"), arguments, QIODevice::ReadOnly);
    // The start gets its own full time budget; the reading deadline starts afterwards.
    if (!child.waitForStarted(limits.milliseconds))
        return Status::failure(QStringLiteral("无法读取文件 %1：读取程序无法启动").arg(shown));

    const QDeadlineTimer deadline(limits.milliseconds);
    QByteArray output;
    bool tooLarge = false;
    bool timedOut = false;
    for (;;) {
        // Output is taken before the state is checked, so bytes written just before the child
        // exits are kept.
        output += child.readAllStandardOutput();
        if (output.size() > MaxOutputBytes) {
            tooLarge = true;
            break;
        }
        if (child.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            timedOut = true;
            break;
        }
        // Waits at least 1 ms, so the wait is never zero or unbounded even when no time is left.
        child.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    // Kills a child stopped by the cap or the deadline and waits for it without a limit, so no
    // process outlives the QProcess.
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(-1);
    }
    output += child.readAllStandardOutput();

    // Timeout and size are reported before the exit status, since a killed child would otherwise
    // get only the generic message.
    if (timedOut) {
        return Status::failure(QStringLiteral("文件 %1 已损坏或太大，读取超过 %2 秒仍未完成，已停止")
                                   .arg(shown)
                                   .arg(limits.milliseconds / 1000));
    }
    if (tooLarge)
        return Status::failure(QStringLiteral("文件 %1 中的内容太多（超过 %2 MB），无法读取")
                                   .arg(shown)
                                   .arg(MaxOutputBytes / (1024 * 1024)));
    // A crash or a non-zero exit means damage; a child that reports a failure frame still exits
    // with 0, so its frames are parsed.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return Status::failure(QStringLiteral("文件 %1 已损坏，无法读取（读取时出错）").arg(shown));
    return parseFrames(output, columns, shown, sheetName, rows);
}

} // namespace prdx
