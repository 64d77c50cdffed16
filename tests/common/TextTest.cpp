/*
 * Checks that WithoutOuterBlanks trims only spaces at both ends.
 */
#include "common/Text.h"

#include <gtest/gtest.h>

namespace prdx {
namespace {

TEST(WithoutOuterBlanks, RemovesOnlyOrdinaryBlanksAtBothEnds)
{
    // Ideographic spaces stay at both ends, a leading tab stays, and inner blanks stay.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"  张三  ", u"张三"}, {u"   ", u""}, {u"", u""}, {u"a b", u"a b"}, {u"\u3000甲\u3000", u"\u3000甲\u3000"},
        {u"\t乙 ", u"\t乙"},
    };
    for (const auto &[typed, kept] : cases)
        EXPECT_EQ(WithoutOuterBlanks(QString::fromUtf16(typed)), QString::fromUtf16(kept));
}

} // namespace
} // namespace prdx
