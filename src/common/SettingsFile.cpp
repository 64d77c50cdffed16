#include "common/SettingsFile.h"
#include "common/Cp936.h"
#include "common/SafeFile.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>

namespace prdx {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The part [from, to) of `bytes` without blanks and tabs at either end.
std::pair<qsizetype, qsizetype> trimmedRange(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    while (from < to && isBlank(bytes.at(from)))
        ++from;
    while (to > from && isBlank(bytes.at(to - 1)))
        --to;
    return {from, to};
}

bool isBlankLine(const QByteArray &text)
{
    return std::all_of(text.begin(), text.end(), isBlank);
}

// One line of a settings file as read, without its line ending.
struct Line
{
    enum class Kind
    {
        Other,
        Section,
        Entry
    };

    QByteArray text;
    Kind kind = Kind::Other;
    QString name;            // the section's or the key's name
    qsizetype valueFrom = 0; // an entry's value: text[valueFrom, valueTo)
    qsizetype valueTo = 0;
};

Line parseLine(QByteArray text)
{
    Line line;
    line.text = std::move(text);
    const QByteArray &t = line.text;
    const auto [from, to] = trimmedRange(t, 0, t.size());
    if (from == to || t.at(from) == ';')
        return line;
    if (t.at(from) == '[') {
        // The name runs to the last "]" that starts a character (a "]" can
        // also be the second byte of a double-byte character).
        qsizetype close = -1;
        for (qsizetype i = from + 1; i < to; i += cp936CharLength(t, i)) {
            if (t.at(i) == ']')
                close = i;
        }
        if (close >= 0) {
            const auto [nameFrom, nameTo] = trimmedRange(t, from + 1, close);
            line.kind = Line::Kind::Section;
            line.name = fromCp936(t.mid(nameFrom, nameTo - nameFrom));
            return line;
        }
    }
    // "=" (0x3D) is never the second byte of a double-byte character.
    const qsizetype eq = t.indexOf('=', from);
    if (eq < 0)
        return line;
    const auto [keyFrom, keyTo] = trimmedRange(t, from, eq);
    line.kind = Line::Kind::Entry;
    line.name = fromCp936(t.mid(keyFrom, keyTo - keyFrom));
    std::tie(line.valueFrom, line.valueTo) = trimmedRange(t, eq + 1, t.size());
    return line;
}

QList<Line> parseLines(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes.at(end - 1) == '\r')
            --end;
        lines.append(parseLine(bytes.mid(start, end - start)));
        start = next;
    }
    return lines;
}

// Names match without regard to the case of Latin letters, and of nothing else.
bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y - u'A' + u'a');
        if (x != y)
            return false;
    }
    return true;
}

// The lines [first, end) of the first section named `section`; first < 0
// when there is none.
std::pair<qsizetype, qsizetype> findSection(const QList<Line> &lines, QStringView section)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Kind::Section)
            continue;
        if (first >= 0)
            return {first, i};
        if (sameName(lines[i].name, section))
            first = i + 1;
    }
    return {first, lines.size()};
}

qsizetype findEntry(const QList<Line> &lines, std::pair<qsizetype, qsizetype> range, QStringView key)
{
    for (qsizetype i = range.first; i < range.second; ++i) {
        if (lines[i].kind == Line::Kind::Entry && sameName(lines[i].name, key))
            return i;
    }
    return -1;
}

QString valueOf(const QList<Line> &lines, QStringView section, QStringView key, const QString &defaultValue)
{
    const auto range = findSection(lines, section);
    if (range.first < 0)
        return defaultValue;
    const qsizetype i = findEntry(lines, range, key);
    if (i < 0)
        return defaultValue;
    const Line &line = lines[i];
    QByteArray value = line.text.mid(line.valueFrom, line.valueTo - line.valueFrom);
    if (value.size() > MaxSettingBytes) {
        qsizetype end = 0;
        while (end < value.size()) {
            const qsizetype n = cp936CharLength(value, end);
            if (end + n > MaxSettingBytes)
                break;
            end += n;
        }
        value.truncate(end);
    }
    return fromCp936(value);
}

// The bytes of the file; nothing when it is missing, or when it cannot be
// read (anything but a regular file, one too large): `problem` then says why.
QByteArray readFile(const QString &path, QString *problem = nullptr)
{
    QByteArray bytes;
    bool exists = false;
    if (Status s = ReadSmallFile(path, MaxSettingsFileBytes, bytes, exists); !s) {
        if (problem)
            *problem = s.message();
        return {};
    }
    return bytes;
}

} // namespace

QString ReadSetting(const QString &path, QStringView section, QStringView key, const QString &defaultValue)
{
    return valueOf(parseLines(readFile(path)), section, key, defaultValue);
}

Status WriteSettings(const QString &path, QStringView section, const SettingValues &values)
{
    auto fail = [&](const QString &why) {
        return Status::failure(QStringLiteral("无法保存设置文件 %1：%2").arg(QDir::toNativeSeparators(path), why));
    };

    // Every line is made before the file is touched: one value that cannot
    // be written refuses the whole batch.
    QList<QByteArray> entries;
    for (const auto &[key, value] : values) {
        QString text = value;
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        QString unmappable;
        const std::optional<QByteArray> bytes = toCp936(key + u'=' + text, &unmappable);
        if (!bytes)
            return fail(QStringLiteral("%1 的值中有字符“%2”，无法按中文编码（代码页 936）保存").arg(key, unmappable));
        entries.append(*bytes);
    }
    const std::optional<QByteArray> header = toCp936(u'[' + section.toString() + u']');
    if (!header)
        return fail(QStringLiteral("节名 %1 无法按代码页 936 保存").arg(section));

    // Only a regular file (or none) is read and replaced; a FIFO or device
    // is refused before it is opened, a link leads to the file it names, a
    // read-only file is refused. These failures name the file themselves.
    QString written;
    if (Status s = FileToWrite(path, written); !s)
        return s;
    QByteArray old;
    bool exists = false;
    if (Status s = ReadSmallFile(written, MaxSettingsFileBytes, old, exists); !s)
        return s;
    QList<Line> lines = parseLines(old);

    for (qsizetype k = 0; k < values.size(); ++k) {
        const QString &key = values[k].first;
        auto range = findSection(lines, section);
        if (range.first < 0) {
            lines.append(parseLine(*header));
            range = {lines.size(), lines.size()};
        }
        const qsizetype at = findEntry(lines, range, key);
        if (at >= 0) {
            lines[at] = parseLine(entries[k]);
            continue;
        }
        // After the section's last line that is not blank, so that blank
        // lines before the next section stay there.
        qsizetype insertAt = range.second;
        while (insertAt > range.first && isBlankLine(lines[insertAt - 1].text))
            --insertAt;
        lines.insert(insertAt, parseLine(entries[k]));
    }

    QByteArray out;
    for (const Line &line : std::as_const(lines)) {
        out += line.text;
        out += "\r\n";
    }

    return WriteFileSafely(path, out);
}

QString SettingsPath(const QString &folder, const SettingsTable &table)
{
    return QDir(folder).filePath(table.fileName.toString());
}

QStringList ReadSettingsFile(const QString &folder, const SettingsTable &table, QString *problem)
{
    if (problem)
        problem->clear();
    const QList<Line> lines = parseLines(readFile(SettingsPath(folder, table), problem));
    QStringList values;
    for (const SettingKey &key : table.keys)
        values.append(valueOf(lines, table.section, key.name, key.defaultValue.toString()));
    return values;
}

QString SettingsNotReadText(const SettingsTable &table, const QString &problem)
{
    return QStringLiteral("读不出%1，使用默认值：%2").arg(table.holds, problem);
}

Status WriteSettingsFile(const QString &folder, const SettingsTable &table, const QStringList &values)
{
    Q_ASSERT(values.size() == qsizetype(table.keys.size()));
    SettingValues batch;
    for (qsizetype i = 0; i < qsizetype(table.keys.size()); ++i)
        batch.append({table.keys[size_t(i)].name.toString(), values.value(i)});
    return WriteSettings(SettingsPath(folder, table), table.section, batch);
}

} // namespace prdx
