/*
 * Reads an .xlsx workbook back for tests: unzip extracts its XML parts and QXmlStreamReader parses
 * them. load() works in a fixed order: sheet names, then shared strings, then style number
 * formats, then the first worksheet. Its cells refer to the earlier parts by position, so that
 * order matters. Cells are kept in a map keyed by (column, row), and only non-empty cells are
 * stored. Any failure leaves its reason in m_error, which member() also sets. dateText() turns a
 * number cell into a date using the 1900 date system.
 */
#include "support/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QXmlStreamReader>
#include <cmath>

namespace prdx::test {

namespace {

// "_xHHHH_" in a cell's text stands for the character HHHH.
QString decodeEscapes(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Needs an underscore, an 'x', four characters and a closing underscore. Non-hex text such
        // as "_xZZZZ_" is copied unchanged; "a_x0041_b" gives "aAb".
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                // Lands on the closing underscore, and the loop's ++i steps past it.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// "B12" → column 2, row 12.
std::pair<int, int> cellPlace(const QString &ref)
{
    int column = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Base 26 with A as 1 and no zero digit: "AB" is 1*26 + 2 = 28. The digits after the
        // letters give the row, and a ref with no digits gives row 0.
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    return {column, ref.mid(i).toInt()};
}

// The text of an <si> or <is> element: every <t> inside it, phonetic runs left out.
QString stringItem(QXmlStreamReader &xml)
{
    // The loop stops at the end tag of whichever element it started on, si or is.
    const QString end = xml.name().toString();
    QString text;
    // Counts how deeply the reader is inside rPh elements; any t inside them holds phonetic text
    // and is skipped.
    int skip = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++skip;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --skip;
        else if (xml.isStartElement() && xml.name() == u"t" && skip == 0)
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return decodeEscapes(text);
}

} // namespace

// Stores the reason and returns false, so callers can write return fail(...).
bool XlsxReader::fail(const QString &why)
{
    m_error = why;
    return false;
}

QByteArray XlsxReader::member(const QString &path, const QString &name, bool required)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    // Waits at most 60 seconds. A timeout, a crash or a missing tool leaves this error and an
    // empty result.
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit) {
        m_error = QStringLiteral("unzip did not run");
        return {};
    }
    const QByteArray data = unzip.readAllStandardOutput();
    // An optional part returns whatever unzip printed, possibly nothing, and leaves m_error alone.
    // A required part fails on a non-zero exit or empty output.
    if (required && (unzip.exitCode() != 0 || data.isEmpty()))
        m_error =
            QStringLiteral("no %1 in %2: %3").arg(name, path, QString::fromLocal8Bit(unzip.readAllStandardError()));
    return data;
}

bool XlsxReader::load(const QString &path)
{
    // Resets every earlier result, so one reader can load several files in turn.
    m_error.clear();
    m_sheets.clear();
    m_cells.clear();
    m_widths.clear();
    m_lastRow = 0;

    const QByteArray workbook = member(path, QStringLiteral("xl/workbook.xml"), true);
    // member() reports failure only through m_error, so the check reads the error rather than the
    // returned bytes.
    if (!m_error.isEmpty())
        return false;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet")
            m_sheets << xml.attributes().value(QLatin1String("name")).toString();
    }
    if (m_sheets.isEmpty())
        return fail(QStringLiteral("no sheet in the workbook"));

    QStringList shared;
    // Optional: without this part the list stays empty, and any s-type cell then reads as empty
    // text.
    const QByteArray sst = member(path, QStringLiteral("xl/sharedStrings.xml"), false);
    // clear() resets the reader's state and errors, so the next part is parsed from its start.
    xml.clear();
    xml.addData(sst);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            shared << stringItem(xml);
    }

    // Number formats by style index: built-in 14 is the short date.
    QMap<int, QString> formatCodes{{0, QString()}, {14, QStringLiteral("m/d/yyyy")}};
    QStringList styleFormats;
    const QByteArray styles = member(path, QStringLiteral("xl/styles.xml"), false);
    xml.clear();
    xml.addData(styles);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            formatCodes[xml.attributes().value(QLatin1String("numFmtId")).toInt()] =
                xml.attributes().value(QLatin1String("formatCode")).toString();
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            // Only xf entries inside cellXfs count; their order gives the style index that a
            // cell's s attribute names. cellStyleXfs also holds xf elements, which this keeps out.
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
            styleFormats << formatCodes.value(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }

    const QByteArray sheet = member(path, QStringLiteral("xl/worksheets/sheet1.xml"), true);
    if (!m_error.isEmpty())
        return false;
    xml.clear();
    xml.addData(sheet);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"col") {
            const auto a = xml.attributes();
            // A col element gives every column from min to max the same width.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                m_widths[c] = a.value(QLatin1String("width")).toDouble();
            continue;
        }
        if (!xml.isStartElement() || xml.name() != u"c")
            continue;
        const auto a = xml.attributes();
        // "B12" gives (2, 12), in the (column, row) order that cell() uses for lookups.
        const auto place = cellPlace(a.value(QLatin1String("r")).toString());
        const QString type = a.value(QLatin1String("t")).toString();
        Cell cell;
        const int style = a.value(QLatin1String("s")).toInt();
        // A missing s attribute means style 0, and an index past the list gives an empty format.
        cell.format = styleFormats.value(style);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"c")
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"is") {
                cell.kind = Cell::Text;
                cell.text = stringItem(xml);
            } else if (xml.name() == u"v") {
                const QString v = xml.readElementText();
                // With type s, v is an index into the shared strings; str and inlineStr hold the
                // text itself. Any other type, including none, is read as a number, and its
                // written form is kept in text.
                if (type == u"s") {
                    cell.kind = Cell::Text;
                    cell.text = shared.value(v.toInt());
                } else if (type == u"str" || type == u"inlineStr") {
                    cell.kind = Cell::Text;
                    cell.text = decodeEscapes(v);
                } else {
                    cell.kind = Cell::Number;
                    cell.text = v;
                    cell.number = v.toDouble();
                }
            }
        }
        // A c element with neither v nor is, formatting only, is not stored and does not move
        // lastRow.
        if (cell.kind != Cell::Empty) {
            m_cells[place] = cell;
            m_lastRow = std::max(m_lastRow, place.second);
        }
    }
    if (xml.hasError())
        return fail(xml.errorString());
    return true;
}

QStringList XlsxReader::rowTexts(int row, int columns) const
{
    QStringList out;
    // Missing cells read as an empty Cell, so a positive column count always gives that many
    // entries.
    for (int c = 1; c <= columns; ++c)
        out << cell(row, c).text;
    return out;
}

QString XlsxReader::dateText(int row, int column) const
{
    const Cell c = cell(row, column);
    // Text and empty cells give an empty string, not a date.
    if (c.kind != Cell::Number)
        return {};
    // Serial 60 is the 29th of February 1900 that never was; later serials
    // count one day too many.
    double serial = c.number;
    // Serial 61 becomes 60, and 1899-12-31 plus 60 days is 1900-03-01; serials up to 60 are used
    // as they are.
    if (serial > 60)
        serial -= 1;
    const qint64 days = qint64(std::floor(serial));
    // Rounds the fraction of the day to whole seconds: serial 0.5 gives 43200 seconds, that is
    // 1899-12-31 12:00:00.
    const qint64 seconds = std::llround((serial - double(days)) * 86400.0);
    const QDateTime moment(QDate(1899, 12, 31).addDays(days), QTime(0, 0).addSecs(int(seconds)));
    // A whole serial such as 45356 has no seconds part, so it prints as the date alone,
    // 2024-03-05.
    return seconds == 0 ? moment.toString(u"yyyy-MM-dd") : moment.toString(u"yyyy-MM-dd HH:mm:ss");
}

} // namespace prdx::test
