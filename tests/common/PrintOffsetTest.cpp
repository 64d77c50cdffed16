#include "common/PrintOffset.h"

#include <QString>
#include <gtest/gtest.h>

namespace prdx {
namespace {

TEST(PrintOffset, StoredFromShown)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"1.5", u"85.5"}, {u"-2", u"-114"}, {u"0.3", u"17.1"}, {u"", u"0"},
        {u"abc", u"0"},    {u"1,5", u"57"},  {u"10", u"570"},   {u"-2.5", u"-142.5"},
        {u"0.5", u"28.5"}, {u"1 5", u"855"}, {u"12mm", u"684"}, {u"1.50", u"85.5"},
    };
    for (const auto &[shown, stored] : cases)
        EXPECT_EQ(StoredOffset(QString::fromUtf16(shown)), QString::fromUtf16(stored))
            << QString::fromUtf16(shown).toStdString();
}

TEST(PrintOffset, ShownFromStored)
{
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
    };
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(ShownOffset(QString::fromUtf16(stored)), QString::fromUtf16(shown))
            << QString::fromUtf16(stored).toStdString();
}

} // namespace
} // namespace prdx
