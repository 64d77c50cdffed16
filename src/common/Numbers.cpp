#include "common/Numbers.h"

#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace prdx {

namespace {

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

double radixValue(const QString &digits, int radix)
{
    double value = 0;
    for (QChar c : digits) {
        if (isSkipped(c))
            continue;
        const int d = QString(c).toInt(nullptr, 16);
        const bool isDigit = (c >= u'0' && c <= u'9') || (radix == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
        if (!isDigit || d >= radix)
            break;
        value = value * radix + d;
    }
    return value;
}

} // namespace

double NumberValue(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!isSkipped(c))
            compact.append(c);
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
    if (at(i) == u'e' || at(i) == u'E') {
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
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

std::optional<double> StrictNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::string s = t.toStdString();
    for (char c : s) {
        const bool allowed = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        if (!allowed)
            return std::nullopt;
    }
    char *end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString DecimalText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    // buffer: [-]d.dddddddddddddde[+-]xx
    std::string s(buffer);
    const auto ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    const int exponent = std::atoi(s.c_str() + ePos + 1);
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

    std::string out;
    if (exponent >= 15 || exponent < -4) {
        out = digitsOnly.substr(0, 1);
        if (digitsOnly.size() > 1)
            out += "." + digitsOnly.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + digitsOnly;
    } else {
        const size_t intDigits = size_t(exponent) + 1;
        if (digitsOnly.size() <= intDigits) {
            out = digitsOnly + std::string(intDigits - digitsOnly.size(), '0');
        } else {
            out = digitsOnly.substr(0, intDigits) + "." + digitsOnly.substr(intDigits);
        }
    }
    if (negative)
        out.insert(0, "-");
    return QString::fromLatin1(out.c_str());
}

} // namespace prdx
