/*
 * Checks the conversion of a print offset between the number shown in a box and the text stored in
 * settings. StoredOffset multiplies the shown reading by 57 and writes it as a plain decimal, or
 * refuses it. ShownOffset divides the stored reading by 57.
 */
#include "common/PrintOffset.h"

#include <QString>
#include <gtest/gtest.h>

namespace prdx {
namespace {

TEST(PrintOffset, StoredFromShown)
{
    // Reading stops where the number ends: "1,5" gives 1 × 57 = 57 and "12mm" gives 12 × 57 = 684.
    // The blank in "1 5" is skipped, giving 15 × 57 = 855.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"1.5", u"85.5"},
        {u"-2", u"-114"},
        {u"0.3", u"17.1"},
        {u"", u"0"},
        {u"abc", u"0"},
        {u"1,5", u"57"},
        {u"10", u"570"},
        {u"-2.5", u"-142.5"},
        {u"0.5", u"28.5"},
        {u"1 5", u"855"},
        {u"12mm", u"684"},
        {u"1.50", u"85.5"},
        // Plain decimals, never the exponent form.
        {u"1e20", u"5700000000000000000000"},
        {u"1D-4", u"0.0057"},
        {u"-1e-6", u"-0.000057"},
    };
    for (const auto &[shown, stored] : cases)
        EXPECT_EQ(StoredOffset(QString::fromUtf16(shown)).value_or(QStringLiteral("(refused)")),
                  QString::fromUtf16(stored))
            << QString::fromUtf16(shown).toStdString();
}

// An offset whose twips pass the largest number, or whose text would not fit
// in a settings value, cannot be stored; one just inside still can.
TEST(PrintOffset, TooLargeToStoreIsRefused)
{
    // 1e307 × 57 = 5.7e308, which passes the largest double. 1e253 × 57 is 57 and 253 zeros, 255
    // characters; -1e253 needs one more for its sign.
    for (const char16_t *shown : {u"1e400", u"-1e400", u"1e307", u"1e260", u"-1e253"})
        EXPECT_FALSE(StoredOffset(QString::fromUtf16(shown))) << QString::fromUtf16(shown).toStdString();
    const std::optional<QString> largest = StoredOffset(QStringLiteral("1e253"));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), 255);
    EXPECT_TRUE(largest->startsWith(QStringLiteral("57000")));
}

TEST(PrintOffset, ShownFromStored)
{
    // 100 / 57 is written to 15 significant digits as 1.75438596491228, and a stored D exponent is
    // read too.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"85.5", u"1.5"},
        {u"17.1", u"0.3"},
        {u"text61", u"0"},
        {u"", u"0"},
        {u"-114", u"-2"},
        {u"570", u"10"},
        {u"100", u"1.75438596491228"},
        {u"0", u"0"},
        {u"28.5", u"0.5"},
        {u"-142.5", u"-2.5"},
        {u"5.7e20", u"10000000000000000000"},
        {u"0.0005", u"0.0000087719298245614"},
        {u"-5.7D16", u"-1000000000000000"},
    };
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(ShownOffset(QString::fromUtf16(stored)), QString::fromUtf16(shown))
            << QString::fromUtf16(stored).toStdString();
}

} // namespace
} // namespace prdx
