/*
 * Adds decimal numbers exactly. Each term becomes significant digits times a power of ten, is
 * rescaled to the sum's common power, which is only ever lowered and never rises above 0, and is
 * added into a 128-bit integer. When that integer would overflow, or a term is too wide for it,
 * the amount moves into unbounded positive and negative digit strings. exact() merges the integer
 * and both strings into one signed reading, which value() and text() then render.
 */
#include "common/DecimalSum.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace prdx {

namespace {

// Wide holds signed units; Magnitude holds their absolute values, which can be one above Wide's
// largest value.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 Magnitude;

// The most digits a whole number of units may have: 10^38 - 1 lies below 2^127.
constexpr int MostDigits = 38;
// A sum of more significant digits is no plain decimal text.
constexpr int PlainDigits = 15;
// The powers of ten that a plain text's first digit may stand at.
constexpr qint64 HighestPlainPower = 14;
constexpr qint64 LowestPlainPower = -15;
// The power of ten of a double's largest number, and one below which a
// number is 0 to NumberValue.
constexpr qint64 LargestDoublePower = 308;
constexpr qint64 NegligiblePower = -400;

// 10^0 through 10^38, built at compile time; each fits in Wide because 10^38 is below 2^127.
constexpr std::array<Wide, MostDigits + 1> PowersOfTen = [] {
    std::array<Wide, MostDigits + 1> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

Magnitude magnitude(Wide units)
{
    // -(units + 1) + 1 also holds the smallest value, whose negation overflows.
    return units < 0 ? Magnitude(-(units + 1)) + 1 : Magnitude(units);
}

// Writes digits backwards from the end of the buffer; the do-while yields "0" for zero, and the 40
// chars hold the 39 digits of the largest unsigned 128-bit value.
std::string decimalDigits(Magnitude value)
{
    char buffer[MostDigits + 2];
    char *end = buffer + sizeof buffer;
    char *at = end;
    do {
        *--at = char('0' + int(value % 10));
        value /= 10;
    } while (value != 0);
    return std::string(at, end);
}

// A string of only zeros becomes empty, and the digit strings use empty to mean zero.
void dropLeadingZeros(std::string &digits)
{
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// sum += digits × 10^zeros, both as decimal digits, most significant first.
void addDigits(std::string &sum, std::string_view digits, size_t zeros)
{
    // One extra place takes a final carry. For sum "95", digits "7" and zeros 1: width 3, sum
    // "095", 9+7 gives 6 carry 1, then 0+1 gives 1, so the result is "165" = 95 + 70.
    const size_t width = std::max(sum.size(), digits.size() + zeros) + 1;
    sum.insert(0, width - sum.size(), '0');
    int carry = 0;
    for (size_t i = zeros; i < width && (carry || i < digits.size() + zeros); ++i) {
        char &d = sum[width - 1 - i];
        const size_t k = i - zeros;
        const int s = (d - '0') + (k < digits.size() ? digits[digits.size() - 1 - k] - '0' : 0) + carry;
        d = char('0' + s % 10);
        carry = s / 10;
    }
    dropLeadingZeros(sum);
}

// larger -= smaller, both without leading zeros and larger not below smaller.
void subtractDigits(std::string &larger, const std::string &smaller)
{
    // The precondition rules out a final borrow; equal inputs leave an empty string.
    int borrow = 0;
    for (size_t i = 0; i < larger.size() && (borrow || i < smaller.size()); ++i) {
        char &d = larger[larger.size() - 1 - i];
        int s = (d - '0') - (i < smaller.size() ? smaller[smaller.size() - 1 - i] - '0' : 0) - borrow;
        borrow = s < 0;
        d = char('0' + s + 10 * borrow);
    }
    dropLeadingZeros(larger);
}

bool lessThan(const std::string &a, const std::string &b)
{
    // Orders by numeric value only because neither string has leading zeros.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The largest number as digits and power, as NumberValue reads a number
// beyond a double's range.
NumberReading readingOf(double value)
{
    // The shortest scientific text of the double: 1.7976931348623157e+308 gives digits
    // "17976931348623157" and exponent 308 - 17 + 1 = 292.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // [-]d[.ddd]e[+-]xx
    const std::string_view text(buffer, size_t(written.ptr - buffer));
    NumberReading number;
    size_t at = 0;
    number.negative = text[0] == '-';
    at += number.negative;
    const size_t e = text.find('e');
    for (; at < e; ++at) {
        if (text[at] != '.')
            number.digits += text[at];
    }
    int exponent = 0;
    // The '+' is skipped because from_chars does not accept a leading plus.
    const char *first = text.data() + e + 1 + (text[e + 1] == '+');
    std::from_chars(first, text.data() + text.size(), exponent);
    number.exponent = exponent - qint64(number.digits.size()) + 1;
    return number;
}

} // namespace

void DecimalSum::add(const NumberReading &number)
{
    const NumberReading *term = &number;
    size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return; // 0 adds nothing
    // The power of the first significant digit: digits "001500" with exponent -2 (that is, 15)
    // give -2 + 4 - 1 = 1.
    const qint64 firstPower = number.exponent + qint64(number.digits.size() - first) - 1;
    if (firstPower < NegligiblePower)
        return;
    NumberReading largest;
    // A term whose first digit stands at 10^308 or above is swapped for the digits of ±DBL_MAX
    // only when its value() is ±DBL_MAX; otherwise it is added digit for digit.
    if (firstPower >= LargestDoublePower) {
        if (const double value = number.value(); std::abs(value) == std::numeric_limits<double>::max()) {
            largest = readingOf(value);
            term = &largest;
            first = 0;
        }
    }
    // The term as its significant digits times 10^power: 1500 is 15 × 10^2.
    const size_t last = term->digits.find_last_not_of('0');
    const std::string_view digits = std::string_view(term->digits).substr(first, last - first + 1);
    const qint64 power = term->exponent + qint64(term->digits.size() - 1 - last);

    // A sum that is zero, whether empty or cancelled out, may take a new power freely, since
    // rescaling zero changes nothing; the cap at 0 keeps 1500 as 1500 units of 10^0.
    if (m_units == 0 && m_positive.empty() && m_negative.empty())
        m_power = std::min<qint64>(power, 0);
    else if (power < m_power)
        lowerPower(power);
    const qint64 shift = power - m_power;
    // A term wider than 38 digits after shifting cannot be held in Wide, so it goes straight into
    // the digit string for its sign: "1" at shift 40 appends as 1 followed by 40 zeros.
    if (qint64(digits.size()) + shift > MostDigits) {
        addDigits(term->negative ? m_negative : m_positive, digits, size_t(shift));
        return;
    }
    Wide units = 0;
    for (char d : digits)
        units = units * 10 + (d - '0');
    units *= PowersOfTen[size_t(shift)];
    if (term->negative)
        units = -units;
    // On overflow the old units move into the strings and the term, which fits alone, starts the
    // integer afresh.
    if (Wide sum = 0; !__builtin_add_overflow(m_units, units, &sum)) {
        m_units = sum;
    } else {
        spill();
        m_units = units;
    }
}

void DecimalSum::lowerPower(qint64 power)
{
    const qint64 shift = m_power - power;
    Wide scaled = 0;
    // The shift test comes first so that PowersOfTen is never indexed past 38; zero units need no
    // scaling.
    if (m_units != 0 && (shift > MostDigits || __builtin_mul_overflow(m_units, PowersOfTen[size_t(shift)], &scaled))) {
        // Too large to scale: its digits are scaled with the others below.
        spill();
        scaled = 0;
    }
    m_units = scaled;
    // Empty strings stay empty, because padding them would give zeros with no leading digit and
    // break lessThan.
    for (std::string *digits : {&m_positive, &m_negative}) {
        if (!digits->empty())
            digits->append(size_t(shift), '0');
    }
    m_power = power;
}

void DecimalSum::spill()
{
    // The sign picks the string, and magnitude() covers Wide's smallest value.
    if (m_units != 0)
        addDigits(m_units > 0 ? m_positive : m_negative, decimalDigits(magnitude(m_units)), 0);
    m_units = 0;
}

// With no spilled digits the integer is the whole sum. Otherwise both sides are merged and the
// smaller subtracted from the larger: positive "5" and negative "12" give negative "7", and an
// exact zero gives "0".
NumberReading DecimalSum::exact() const
{
    NumberReading sum;
    sum.exponent = m_power;
    if (m_positive.empty() && m_negative.empty()) {
        sum.negative = m_units < 0;
        sum.digits = decimalDigits(magnitude(m_units));
        return sum;
    }
    std::string positive = m_positive;
    std::string negative = m_negative;
    if (m_units != 0)
        addDigits(m_units > 0 ? positive : negative, decimalDigits(magnitude(m_units)), 0);
    sum.negative = lessThan(positive, negative);
    if (sum.negative)
        std::swap(positive, negative);
    subtractDigits(positive, negative);
    sum.digits = positive.empty() ? std::string("0") : positive;
    return sum;
}

double DecimalSum::value() const
{
    return exact().value();
}

QString DecimalSum::text() const
{
    const NumberReading sum = exact();
    // Trailing zeros move into the power. Digits "2500" with exponent -3 give "25" at power -1,
    // whose first digit stands at 10^0, so the output is "2.5".
    const size_t last = sum.digits.find_last_not_of('0');
    if (last == std::string::npos)
        return QStringLiteral("0");
    const std::string digits = sum.digits.substr(0, last + 1);
    const qint64 power = sum.exponent + qint64(sum.digits.size() - 1 - last);
    const qint64 count = qint64(digits.size());
    const qint64 firstPower = power + count - 1;
    if (count > PlainDigits || firstPower > HighestPlainPower || firstPower < LowestPlainPower)
        return DecimalText(sum.value());

    std::string out;
    if (sum.negative)
        out += '-';
    if (power >= 0) {
        out += digits;
        out.append(size_t(power), '0');
    } else if (const qint64 whole = count + power; whole > 0) {
        out.append(digits, 0, size_t(whole));
        out += '.';
        out.append(digits, size_t(whole));
    } else {
        out += "0.";
        out.append(size_t(-whole), '0');
        out += digits;
    }
    // The text holds only a sign, digits and a point, so Latin-1 reads it exactly.
    return QString::fromLatin1(out.c_str());
}

} // namespace prdx
