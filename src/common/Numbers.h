#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>

namespace prdx {

// The number that the beginning of a text spells. Blanks, tabs and line
// feeds are skipped wherever they stand; "&H" and "&O" start a hexadecimal
// or octal whole number; a text that spells no number reads 0. No text is
// refused: quantities are typed freely ("5件" reads 5).
double NumberValue(const QString &text);

// A number as NumberValue reads it, before it becomes a double: what the
// text spells is exactly (negative ? -1 : 1) × digits × 10^exponent, so that
// a sum of such numbers can be exact ("12.50" is 1250 × 10^-2, "1.5E3" is
// 15 × 10^2, "&H10" is 16 × 10^0). A text that spells no number has no digits.
struct NumberReading
{
    bool negative = false;
    std::string digits; // ASCII decimal digits as typed, the point left out
    qint64 exponent = 0;
    // The double that NumberValue gives for it: too large reads as the
    // largest number, too small as 0, never infinite.
    double value() const;
};

// The one reading of a number behind NumberValue (and, with `dExponent`,
// LeadingNumber): both are ReadNumber(text).value().
NumberReading ReadNumber(const QString &text, bool dExponent = false);

// NumberValue as the settings files and the record sheets read numbers: the
// exponent may also be written with D ("1D3" is 1000).
double LeadingNumber(const QString &text);

// Whether NumberValue finds a number at the beginning of a text rather than
// reading 0 for want of one: after blanks, an optional sign and then a digit,
// or a point and a digit, or "&H" or "&O" and a digit of that base. Full-width
// digits and signs count as NumberValue counts them.
bool StartsWithNumber(const QString &text);

// Strict reading: the whole text (blanks around it allowed) must be a decimal
// number, with optional sign, point and exponent. Anything else is no number.
std::optional<double> StrictNumber(const QString &text);

// A number as plain decimal text with at most 15 significant digits: no
// leading blank, a point only where there is a fraction, and the exponent
// form ("1E+15", "1E-05") for very large or very small values.
QString DecimalText(double value);

// DecimalText never in the exponent form: 2.5E+20 is written
// "250000000000000000000" and 1E-05 "0.00001". The windows whose boxes and
// settings files hold plain decimals only write numbers so.
QString PlainDecimalText(double value);

} // namespace prdx
