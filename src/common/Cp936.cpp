#include "common/Cp936.h"

#include <cerrno>
#include <iconv.h>

namespace prdx {

namespace {

// One converter per direction and thread, opened on first use: opening one
// per call would dominate the cost of coding a long import character by
// character.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as it can, appending to `out`; `consumed`
    // tells how many input bytes were used. False when it stopped before the
    // end, at bytes or a character it cannot convert.
    bool convert(const char *in, size_t inSize, QByteArray &out, size_t &consumed)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *inPtr = const_cast<char *>(in);
        size_t inLeft = inSize;
        char buffer[1024];
        bool whole = true;
        while (inLeft > 0) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const int err = errno;
            out.append(buffer, outPtr - buffer);
            if (rc == size_t(-1) && err != E2BIG) {
                whole = false;
                break;
            }
        }
        consumed = inSize - inLeft;
        return whole;
    }

private:
    iconv_t m_cd;
};

Converter &decoder()
{
    thread_local Converter c("UTF-8", "CP936");
    return c;
}

Converter &encoder()
{
    thread_local Converter c("CP936", "UTF-8");
    return c;
}

// A lead byte and a byte that can follow one.
bool isPair(const QByteArray &bytes, qsizetype pos)
{
    if (cp936CharLength(bytes, pos) != 2)
        return false;
    const auto trail = uchar(bytes.at(pos + 1));
    return trail >= 0x40 && trail != 0x7F && trail != 0xFF;
}

} // namespace

QString fromCp936(const QByteArray &bytes)
{
    Converter &conv = decoder();
    if (!conv.valid())
        return QString::fromLatin1(bytes);
    QByteArray utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        size_t consumed = 0;
        const bool whole = conv.convert(bytes.constData() + pos, size_t(bytes.size() - pos), utf8, consumed);
        pos += qsizetype(consumed);
        if (whole)
            break;
        // A pair that spells nothing is skipped whole, a lone byte alone; the
        // reading goes on after it.
        utf8.append("\xEF\xBF\xBD");
        pos += isPair(bytes, pos) ? 2 : 1;
    }
    return QString::fromUtf8(utf8);
}

std::optional<QByteArray> toCp936(const QString &text, QString *unmappable)
{
    if (unmappable)
        unmappable->clear();
    // A surrogate without its partner has no form anywhere; UTF-8 conversion
    // would quietly turn it into "?".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            if (unmappable)
                *unmappable = QString(c);
            return std::nullopt;
        }
    }
    Converter &conv = encoder();
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    if (!conv.valid()) {
        if (unmappable)
            *unmappable = text.left(1);
        return std::nullopt;
    }
    out.reserve(utf8.size());
    size_t consumed = 0;
    if (conv.convert(utf8.constData(), size_t(utf8.size()), out, consumed))
        return out;
    if (unmappable) {
        // The character at the point where the conversion stopped.
        const QString rest = QString::fromUtf8(utf8.mid(qsizetype(consumed)));
        const qsizetype n = rest.size() > 1 && rest.at(0).isHighSurrogate() && rest.at(1).isLowSurrogate() ? 2 : 1;
        *unmappable = rest.left(n);
    }
    return std::nullopt;
}

} // namespace prdx
