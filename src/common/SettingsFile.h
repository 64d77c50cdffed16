#pragma once

#include "common/Status.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <utility>

namespace prdx {

// Settings files: small INI files in code page 936 with CR LF lines, read and
// written by our own code (QSettings writes UTF-8 with escapes and matches
// keys by case). Section and key names match without regard to the case of
// Latin letters; the first matching section, and in it the first matching
// key, is the one read and the one replaced.

// The most bytes of code page 936 text that a value read keeps; a longer
// value is cut on a character boundary.
inline constexpr qsizetype MaxSettingBytes = 255;

// The largest settings file that is read; a larger one is no settings file
// of ours, and reading it would only hold the window up.
inline constexpr qint64 MaxSettingsFileBytes = 1024 * 1024;

// The value of `key` in `section` of the file at `path`, without the blanks
// and tabs at either end. A missing file, section or key gives `defaultValue`
// (a key present with nothing after its "=" gives ""). Nothing is created and
// nothing is reported: a file that cannot be read (anything but a regular
// file, or one larger than MaxSettingsFileBytes) counts as missing.
QString ReadSetting(const QString &path, QStringView section, QStringView key, const QString &defaultValue);

// Keys and their values, in the order they are written.
using SettingValues = QList<std::pair<QString, QString>>;

// Writes every key of `values` into `section` of the file at `path` as one
// safe replacement of the whole file (WriteFileSafely: a temporary file in
// the same folder renamed over it, so on any failure the old file keeps
// every byte; a link's target is written and the link stays; permissions
// stay). A folder, FIFO or device is refused unopened, and so is a file
// larger than MaxSettingsFileBytes, whose content could not be kept. Other lines,
// sections, comments and the order of keys stay; a present key's line is
// replaced where it stands, a missing key is added at the end of its section,
// a missing section at the end of the file. Every line is written ending in
// CR LF. A CR or LF in a value is written as a blank. A character without a
// code page 936 form refuses the whole write. The message of a failure names
// the file and the reason.
[[nodiscard]] Status WriteSettings(const QString &path, QStringView section, const SettingValues &values);

// One key of a settings file and the value it reads as when it is missing.
struct SettingKey
{
    QStringView name;
    QStringView defaultValue;
};

// A settings file of the program: its name in the program's folder, its one
// section, its keys in the order they are written, and what it holds in the
// user's words ("打印设置").
struct SettingsTable
{
    QStringView fileName;
    QStringView section;
    std::span<const SettingKey> keys;
    QStringView holds;
};

// The path of the table's file in `folder`.
QString SettingsPath(const QString &folder, const SettingsTable &table);

// The value of every key of the table, in the table's order, read from the
// table's file in `folder` in one reading (defaults as ReadSetting gives them).
// A file that is there but cannot be read gives every default, and
// `problem` (when given) says why; otherwise it is emptied.
QStringList ReadSettingsFile(const QString &folder, const SettingsTable &table, QString *problem = nullptr);

// What a window tells when its settings file could not be read and it uses
// the defaults: "读不出打印设置，使用默认值：" and the reason.
QString SettingsNotReadText(const SettingsTable &table, const QString &problem);

// Writes every key of the table, `values` in the table's order, as one
// replacement of the file (as WriteSettings does).
[[nodiscard]] Status WriteSettingsFile(const QString &folder, const SettingsTable &table, const QStringList &values);

} // namespace prdx
