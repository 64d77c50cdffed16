#include "common/Numbers.h"

#include <QtGlobal>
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

// strtod and printf follow the C library's locale, which Qt takes from the
// environment: a decimal-comma locale would read "0.5" as 0. from_chars and
// to_chars never look at the locale.
double parseDecimal(const std::string &number)
{
    double value = 0;
    const char *first = number.data();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as the largest number, too small as 0: never infinite.
        const bool negative = number.front() == '-';
        const auto ePos = number.find_first_of("eE");
        const bool tiny = ePos != std::string::npos && number.find('-', ePos) != std::string::npos;
        if (tiny)
            return 0;
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (ec != std::errc())
        return 0;
    return value;
}

double radixValue(const QString &digits, int radix)
{
    double value = 0;
    for (QChar c : digits) {
        if (isSkipped(c))
            continue;
        const int d = QString(c).toInt(nullptr, 16);
        const bool isDigit =
            (c >= u'0' && c <= u'9') || (radix == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
        if (!isDigit || d >= radix)
            break;
        value = value * radix + d;
        if (!std::isfinite(value))
            return std::numeric_limits<double>::max();
    }
    return value;
}

double readNumber(const QString &text, bool dExponent);

} // namespace

double NumberValue(const QString &text)
{
    return readNumber(text, false);
}

double LeadingNumber(const QString &text)
{
    return readNumber(text, true);
}

namespace {

double readNumber(const QString &text, bool dExponent)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!isSkipped(c))
            compact.append(asciiForm(c));
    }
    if (compact.size() >= 2 && compact.at(0) == u'&') {
        const QChar kind = compact.at(1).toUpper();
        if (kind == u'H')
            return radixValue(compact.mid(2), 16);
        if (kind == u'O')
            return radixValue(compact.mid(2), 8);
    }

    // Collect the longest prefix that forms a number; strtod then reads it in
    // the C locale.
    std::string number;
    int i = 0;
    const int n = int(compact.size());
    auto at = [&](int k) { return k < n ? compact.at(k) : QChar(); };
    if (at(i) == u'+' || at(i) == u'-')
        number += char(at(i++).unicode());
    bool digits = false;
    while (at(i).unicode() >= '0' && at(i).unicode() <= '9') {
        number += char(at(i++).unicode());
        digits = true;
    }
    if (at(i) == u'.') {
        number += '.';
        ++i;
        while (at(i).unicode() >= '0' && at(i).unicode() <= '9') {
            number += char(at(i++).unicode());
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (at(i) == u'e' || at(i) == u'E' || (dExponent && (at(i) == u'd' || at(i) == u'D'))) {
        int j = i + 1;
        std::string exponent = "e";
        if (at(j) == u'+' || at(j) == u'-')
            exponent += char(at(j++).unicode());
        bool expDigits = false;
        while (at(j).unicode() >= '0' && at(j).unicode() <= '9') {
            exponent += char(at(j++).unicode());
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    return parseDecimal(number);
}

} // namespace

bool StartsWithNumber(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!isSkipped(c))
            compact.append(asciiForm(c));
    }
    auto at = [&](qsizetype i) { return i < compact.size() ? compact.at(i) : QChar(); };
    auto isDigitOf = [](QChar c, int base) {
        if (c >= u'0' && c <= u'9')
            return c.unicode() - u'0' < base;
        return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    };
    if (at(0) == u'&') {
        const QChar kind = at(1).toUpper();
        if (kind == u'H')
            return isDigitOf(at(2), 16);
        if (kind == u'O')
            return isDigitOf(at(2), 8);
        return false;
    }
    qsizetype i = (at(0) == u'+' || at(0) == u'-') ? 1 : 0;
    if (at(i) == u'.')
        ++i;
    return isDigitOf(at(i), 10);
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
