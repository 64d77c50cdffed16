/*
 * Pins down how text becomes a number and back. NumberValue reads the number at the start of a
 * text; it skips blanks and takes &H, &O, full-width forms and an E exponent. LeadingNumber reads
 * the same way and also takes D. StrictNumber accepts only one whole decimal number. DecimalText
 * and PlainDecimalText write 15 significant digits; only the first switches to exponent form. The
 * system locale changes none of this.
 */
#include "common/Numbers.h"

#include <QString>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace prdx {
namespace {

TEST(NumberValue, ReadsTheNumberAtTheStartOfAText)
{
    // Blanks, tabs and newlines inside are skipped, so "1 2" gives 12. Reading stops at the first
    // character that cannot continue the number: "1.2.3" gives 1.2 and "1e" gives 1. Text without
    // a number gives 0.
    const std::pair<const char16_t *, double> cases[] = {
        {u"", 0},      {u"0", 0},     {u"0.0", 0},  {u"   ", 0},     {u"abc", 0},     {u"5件", 5},      {u"0.5", 0.5},
        {u"-1", -1},   {u"1 2", 12},  {u"41", 41},  {u"007", 7},     {u"12.5", 12.5}, {u" +3e2x", 300}, {u"1e", 1},
        {u"&H1F", 31}, {u"&o17", 15}, {u".5", 0.5}, {u"1.2.3", 1.2}, {u"\t4\n2", 42}, {u"-", 0},        {u"e5", 0},
    };
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(NumberValue(QString::fromUtf16(text)), value) << QString::fromUtf16(text).toStdString();
}

// The settings files and record sheets also take D for the exponent; order
// quantities do not.
TEST(LeadingNumber, TakesEOrDForTheExponent)
{
    // The second value is LeadingNumber's and the third is NumberValue's. "1D3" gives 1000 to the
    // first but 1 to the second, which stops at the D; the full-width D behaves the same.
    const std::tuple<const char16_t *, double, double> cases[] = {
        {u"1D3", 1000, 1}, {u"1d-2", 0.01, 1}, {u"2.5E1", 25, 25}, {u"85.5", 85.5, 85.5},
        {u"2D", 2, 2},     {u"D3", 0, 0},      {u"text61", 0, 0},  {u"１Ｄ２", 100, 1},
    };
    for (const auto &[text, leading, value] : cases) {
        const QString t = QString::fromUtf16(text);
        EXPECT_DOUBLE_EQ(LeadingNumber(t), leading) << t.toStdString();
        EXPECT_DOUBLE_EQ(NumberValue(t), value) << t.toStdString();
    }
}

TEST(StrictNumber, AcceptsOnlyAWholeDecimalNumber)
{
    // Blanks around the number are allowed but blanks inside it are not, so "1 2" is refused where
    // NumberValue gives 12.
    EXPECT_EQ(StrictNumber(QStringLiteral(" 41 ")), 41.0);
    EXPECT_EQ(StrictNumber(QStringLiteral("-1.5e2")), -150.0);
    EXPECT_FALSE(StrictNumber(QString()));
    EXPECT_FALSE(StrictNumber(QStringLiteral("12a")));
    EXPECT_FALSE(StrictNumber(QStringLiteral("1 2")));
}

TEST(DecimalText, FifteenSignificantDigits)
{
    // 1 + 0.1 prints as 1.1 because only 15 significant digits are written. 1e15 and 1e-5 take the
    // exponent form, while 123456789012345 and 0.0001 stay plain.
    const std::pair<double, const char *> cases[] = {
        {42, "42"},
        {13.5, "13.5"},
        {0.1 + 1, "1.1"},
        {999999999999999.0 + 1, "1E+15"},
        {-3, "-3"},
        {0, "0"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.333333333333333"},
        {2.5e20, "2.5E+20"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(DecimalText(value).toStdString(), text);
}

TEST(PlainDecimalText, FifteenSignificantDigitsWithoutExponent)
{
    // Digits past the fifteenth become zeros: 123456789012345678 rounds to 123456789012346, padded
    // to 123456789012346000.
    const std::pair<double, const char *> cases[] = {
        {42, "42"},
        {13.5, "13.5"},
        {999999999999999.0 + 1, "1000000000000000"},
        {2.5e20, "250000000000000000000"},
        {-1.5e16, "-15000000000000000"},
        {1e-5, "0.00001"},
        {-8.771929824561403e-06, "-0.0000087719298245614"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "123456789012346000"},
        {0, "0"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(PlainDecimalText(value).toStdString(), text);
}

TEST(NumberValue, ReadsFullWidthDigitsPointAndSigns)
{
    const std::pair<const char16_t *, double> cases[] = {
        {u"５", 5}, {u"１２", 12}, {u"０．５", 0.5}, {u"－３", -3}, {u"＋７件", 7}, {u"１ｅ２", 100}, {u"＆Ｈ１Ｆ", 31},
    };
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(NumberValue(QString::fromUtf16(text)), value) << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(StrictNumber(QString::fromUtf16(u"１２．５")), 12.5);
}

// Every reading is finite, and every text written reads back as the number.
TEST(Numbers, EdgesStayFiniteAndRoundTrip)
{
    // Each text overflows a double. 256 hex F's are about 16^256 = 2^1024 and 342 octal 7's about
    // 8^342 = 2^1026, both past the largest double, as are 1e999 and 400 nines.
    const QString values[] = {
        QStringLiteral("&H") + QString(256, u'F'),
        QStringLiteral("&O") + QString(342, u'7'),
        QStringLiteral("1e999"),
        QStringLiteral("-1e999"),
        QStringLiteral("1e-999"),
        QString(400, u'9'),
    };
    for (const QString &text : values) {
        const double value = NumberValue(text);
        EXPECT_TRUE(std::isfinite(value)) << text.left(20).toStdString();
        EXPECT_TRUE(std::isfinite(NumberValue(DecimalText(value + 1)))) << text.left(20).toStdString();
    }
    EXPECT_FALSE(StrictNumber(QStringLiteral("1e999")));
    EXPECT_FALSE(StrictNumber(QStringLiteral("+-3")));
    for (double value : {DBL_MAX, -DBL_MAX, DBL_MIN, 1e300, 123.456, -0.001}) {
        const double back = NumberValue(DecimalText(value));
        EXPECT_TRUE(std::isfinite(back)) << value;
        // Fifteen written digits bring a number back within one part in 10^14.
        EXPECT_NEAR(back / value, 1.0, 1e-14) << DecimalText(value).toStdString();
    }
}

// Under a decimal-comma locale numbers are read and written as everywhere
// else. The whole suite also runs once under such a locale (see the tests'
// CMakeLists); this case holds on its own.
TEST(Numbers, IgnoreTheSystemLocale)
{
    // This is copied because the next setlocale call may overwrite the string it returns.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        FAIL() << "the locale de_DE.UTF-8 is missing: run scripts/install-deps.sh";
    const QString text13 = DecimalText(13.5);
    const double half = NumberValue(QStringLiteral("0.5"));
    const auto strict = StrictNumber(QStringLiteral("2.25"));
    const QString next = DecimalText(NumberValue(QStringLiteral("41")) + 1.2);
    // The results were kept so the locale goes back before the checks and later tests run under
    // their own locale.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(text13, QStringLiteral("13.5"));
    EXPECT_EQ(half, 0.5);
    EXPECT_EQ(strict, 2.25);
    EXPECT_EQ(next, QStringLiteral("42.2"));
}

} // namespace
} // namespace prdx
