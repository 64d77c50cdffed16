#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace prdx {

// Code page 936 (GBK), the encoding of the settings files and the basis of the
// initials code. Whole texts are converted in one go, both ways.

// The text that code page 936 bytes spell. Bytes that spell no character
// (a lone lead byte, an invalid pair) each read as U+FFFD, so any bytes at
// all give a text.
QString fromCp936(const QByteArray &bytes);

// The code page 936 bytes of a text, or nothing when some character of it has
// no code page 936 form; `unmappable` then receives the first such character.
// Nothing is ever replaced by "?".
std::optional<QByteArray> toCp936(const QString &text, QString *unmappable = nullptr);

// The length in bytes of the code page 936 character that starts at `pos`:
// 2 for a lead byte (0x81 to 0xFE) that has a byte after it, else 1.
inline qsizetype cp936CharLength(const QByteArray &bytes, qsizetype pos)
{
    const auto b = uchar(bytes.at(pos));
    return (b >= 0x81 && b <= 0xFE && pos + 1 < bytes.size()) ? 2 : 1;
}

} // namespace prdx
