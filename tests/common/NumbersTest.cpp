#include "common/Numbers.h"

#include <QString>
#include <gtest/gtest.h>

namespace prdx {
namespace {

TEST(NumberValue, ReadsTheNumberAtTheStartOfAText)
{
    const std::pair<const char16_t *, double> cases[] = {
        {u"", 0},       {u"0", 0},       {u"0.0", 0},      {u"   ", 0},   {u"abc", 0},   {u"5件", 5},
        {u"0.5", 0.5},  {u"-1", -1},     {u"1 2", 12},     {u"41", 41},   {u"007", 7},   {u"12.5", 12.5},
        {u" +3e2x", 300}, {u"1e", 1},   {u"&H1F", 31},    {u"&o17", 15}, {u".5", 0.5},  {u"1.2.3", 1.2},
        {u"\t4\n2", 42}, {u"-", 0},      {u"e5", 0},
    };
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(NumberValue(QString::fromUtf16(text)), value) << QString::fromUtf16(text).toStdString();
}

TEST(StrictNumber, AcceptsOnlyAWholeDecimalNumber)
{
    EXPECT_EQ(StrictNumber(QStringLiteral(" 41 ")), 41.0);
    EXPECT_EQ(StrictNumber(QStringLiteral("-1.5e2")), -150.0);
    EXPECT_FALSE(StrictNumber(QString()));
    EXPECT_FALSE(StrictNumber(QStringLiteral("12a")));
    EXPECT_FALSE(StrictNumber(QStringLiteral("1 2")));
}

TEST(DecimalText, FifteenSignificantDigits)
{
    const std::pair<double, const char *> cases[] = {
        {42, "42"},          {13.5, "13.5"},          {0.1 + 1, "1.1"},    {999999999999999.0 + 1, "1E+15"},
        {-3, "-3"},          {0, "0"},                {1e-5, "1E-05"},     {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"}, {1.0 / 3, "0.333333333333333"}, {2.5e20, "2.5E+20"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(DecimalText(value).toStdString(), text);
}

} // namespace
} // namespace prdx
