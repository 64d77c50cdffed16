#include "common/Numbers.h"

#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace prdx {

namespace {

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// What a Chinese input method types in full-width mode reads as its ASCII
// form: digits, point, signs and exponent letters.
QChar asciiForm(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 0xFF10 && u <= 0xFF19) || u == 0xFF0E || u == 0xFF0B || u == 0xFF0D || u == 0xFF45 || u == 0xFF25 ||
        u == 0xFF06 || u == 0xFF28 || u == 0xFF48 || u == 0xFF2F || u == 0xFF4F || (u >= 0xFF21 && u <= 0xFF26) ||
        (u >= 0xFF41 && u <= 0xFF46))
        return QChar(char16_t(u - 0xFEE0));
    if (u == 0x2212) // the minus sign
        return QChar(u'-');
    return c;
}

// A typed exponent is held within this bound: beyond it any number is far
// out of a double's range, whatever its digits.
constexpr qint64 ExponentBound = qint64(1) << 40;
// Beyond these powers of ten of its first digit a number is no double: it
// reads as the largest number or as 0.
constexpr qint64 LargestPower = 400;

// The characters of a text that a number is read from: blanks skipped
// wherever they stand, full-width forms read as their ASCII forms.
class Characters
{
public:
    explicit Characters(const QString &text)
        : m_at(text.constData())
        , m_end(text.constData() + text.size())
    {
    }
    // The next character, or 0 at the end of the text.
    char16_t peek()
    {
        while (m_at != m_end && isSkipped(*m_at))
            ++m_at;
        return m_at == m_end ? 0 : asciiForm(*m_at).unicode();
    }
    // Goes past the character peek() gave.
    void next() { ++m_at; }

private:
    const QChar *m_at;
    const QChar *m_end;
};

bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a digit of base 8 or 16, or -1.
int radixDigit(char16_t c, int radix)
{
    int d = -1;
    if (isDecimalDigit(c))
        d = c - u'0';
    else if (radix == 16 && c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
    else if (radix == 16 && c >= u'A' && c <= u'F')
        d = c - u'A' + 10;
    return d < radix ? d : -1;
}

// A whole number after "&H" or "&O", as its decimal digits; none without a
// digit of its base. Beyond 64 bits it is only as exact as a double can hold
// it; beyond a double, the largest.
NumberReading radixNumber(Characters &in, int radix)
{
    quint64 exact = 0;
    bool overflow = false;
    double approximate = 0;
    if (radixDigit(in.peek(), radix) < 0)
        return {};
    for (int d; (d = radixDigit(in.peek(), radix)) >= 0; in.next()) {
        overflow = overflow || exact > (std::numeric_limits<quint64>::max() - quint64(d)) / quint64(radix);
        exact = exact * quint64(radix) + quint64(d);
        approximate = approximate * radix + d;
        if (!std::isfinite(approximate))
            approximate = std::numeric_limits<double>::max();
    }
    NumberReading number;
    char buffer[400];
    const auto written = overflow ? std::to_chars(buffer, buffer + sizeof buffer, approximate, std::chars_format::fixed)
                                  : std::to_chars(buffer, buffer + sizeof buffer, exact);
    number.digits.assign(buffer, written.ptr);
    return number;
}

} // namespace

NumberReading ReadNumber(const QString &text, bool dExponent)
{
    Characters in(text);
    if (in.peek() == u'&') {
        in.next();
        const char16_t kind = in.peek();
        const int radix = kind == u'H' || kind == u'h' ? 16 : kind == u'O' || kind == u'o' ? 8 : 0;
        if (radix == 0)
            return {};
        in.next();
        return radixNumber(in, radix);
    }

    // The longest beginning that forms a number: sign, digits, point,
    // digits, and an exponent that counts only with its digits.
    NumberReading number;
    if (const char16_t sign = in.peek(); sign == u'+' || sign == u'-') {
        number.negative = sign == u'-';
        in.next();
    }
    for (char16_t c; isDecimalDigit(c = in.peek()); in.next())
        number.digits += char(c);
    qint64 fraction = 0;
    if (in.peek() == u'.') {
        in.next();
        for (char16_t c; isDecimalDigit(c = in.peek()); in.next(), ++fraction)
            number.digits += char(c);
    }
    if (number.digits.empty())
        return {};
    qint64 exponent = 0;
    if (const char16_t e = in.peek(); e == u'e' || e == u'E' || (dExponent && (e == u'd' || e == u'D'))) {
        in.next();
        bool negative = false;
        if (const char16_t sign = in.peek(); sign == u'+' || sign == u'-') {
            negative = sign == u'-';
            in.next();
        }
        for (char16_t c; isDecimalDigit(c = in.peek()); in.next())
            exponent = std::min(exponent * 10 + (c - u'0'), ExponentBound);
        if (negative)
            exponent = -exponent;
    }
    number.exponent = exponent - fraction;
    return number;
}

double NumberReading::value() const
{
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return negative ? -0.0 : 0.0;
    const double largest = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    // The power of ten of the first digit that is not 0.
    const qint64 power = exponent + qint64(digits.size() - first) - 1;
    if (power > LargestPower)
        return largest;
    if (power < -LargestPower)
        return 0;
    // from_chars never looks at the locale, as strtod would: a
    // decimal-comma locale would read "0.5" as 0. A quantity's few digits
    // are written on the stack.
    const size_t count = digits.size() - first;
    char shortText[64];
    std::string longText;
    char *text = shortText;
    if (count + 24 > sizeof shortText) {
        longText.resize(count + 24);
        text = longText.data();
    }
    char *at = text;
    if (negative)
        *at++ = '-';
    at = std::copy(digits.begin() + qsizetype(first), digits.end(), at);
    *at++ = 'e';
    at = std::to_chars(at, at + 22, exponent).ptr;
    double value = 0;
    const auto [end, ec] = std::from_chars(text, at, value);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        return power > 0 ? largest : 0;
    return ec == std::errc() ? value : 0;
}

double NumberValue(const QString &text)
{
    return ReadNumber(text).value();
}

double LeadingNumber(const QString &text)
{
    return ReadNumber(text, true).value();
}

bool StartsWithNumber(const QString &text)
{
    return !ReadNumber(text).digits.empty();
}

std::optional<double> StrictNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar &c : t)
        c = asciiForm(c);
    std::string s;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == 'e' || u == 'E';
        if (!allowed)
            return std::nullopt;
        s += char(u);
    }
    const char *first = s.data();
    if (*first == '+' && s.size() > 1 && s[1] != '-' && s[1] != '+')
        ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// Both decimal texts: 15 significant digits, and the exponent form for very
// large or very small values where `exponentForm` allows it.
QString decimalText(double value, bool exponentForm)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    // Rounding up to 15 digits can pass the largest number; such a text
    // would read back as infinity. Round toward zero instead.
    if (double back = 0; std::from_chars(buffer, written.ptr, back).ec != std::errc() || !std::isfinite(back))
        written = std::to_chars(buffer, buffer + sizeof buffer, std::nextafter(value, 0.0) * (1 - 1e-15),
                                std::chars_format::scientific, 14);
    // buffer: [-]d.dddddddddddddde[+-]xx
    const std::string s(buffer, written.ptr);
    const auto ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    int exponent = 0;
    {
        const char *e = s.c_str() + ePos + 1;
        if (*e == '+')
            ++e;
        std::from_chars(e, s.c_str() + s.size(), exponent);
    }
    const bool negative = mantissa[0] == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digitsOnly;
    for (char c : mantissa) {
        if (c != '.')
            digitsOnly += c;
    }
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0')
        digitsOnly.pop_back();

    // Built by appending only: GCC 12 warns falsely (-Wrestrict) on prepending
    // to a std::string in an optimised build.
    std::string out;
    if (negative)
        out += '-';
    if (exponentForm && (exponent >= 15 || exponent < -4)) {
        out += digitsOnly.front();
        if (digitsOnly.size() > 1) {
            out += '.';
            out.append(digitsOnly, 1);
        }
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        out.append(size_t(-exponent - 1), '0');
        out += digitsOnly;
    } else {
        const size_t intDigits = size_t(exponent) + 1;
        if (digitsOnly.size() <= intDigits) {
            out += digitsOnly;
            out.append(intDigits - digitsOnly.size(), '0');
        } else {
            out.append(digitsOnly, 0, intDigits);
            out += '.';
            out.append(digitsOnly, intDigits);
        }
    }
    return QString::fromLatin1(out.c_str());
}

} // namespace

QString DecimalText(double value)
{
    return decimalText(value, true);
}

QString PlainDecimalText(double value)
{
    return decimalText(value, false);
}

} // namespace prdx
