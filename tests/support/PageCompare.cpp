/*
 * Test helpers over a print page's item list, where each item is a PageRule or a PageText.
 * Comparison goes through describePageItem, so a mismatch prints both items as readable text. Only
 * the coordinates, the text, the size and the bold flag take part in the comparison.
 */
#include "support/PageCompare.h"

#include <gtest/gtest.h>

namespace prdx::test {

QString describePageItem(const PageItem &item)
{
    if (const auto *r = std::get_if<PageRule>(&item))
        return QStringLiteral("rule (%1,%2)-(%3,%4)").arg(r->x1).arg(r->y1).arg(r->x2).arg(r->y2);
    // Any item that is not a rule is read as text.
    const auto &t = std::get<PageText>(item);
    return QStringLiteral("text \"%1\" at (%2,%3) size %4%5")
        .arg(t.text)
        .arg(t.x)
        .arg(t.y)
        .arg(t.size)
        .arg(t.bold ? QStringLiteral(" bold") : QString());
}

void expectSamePageItems(const PageItems &actual, const PageItems &expected)
{
    // ASSERT stops the check at a size difference, before any item is compared.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(describePageItem(actual[i]), describePageItem(expected[i])) << "item " << i;
}

const PageText *findPageText(const PageItems &items, const QString &text)
{
    for (const PageItem &item : items) {
        // Only the first match is returned, so duplicates after it are not seen.
        if (const auto *t = std::get_if<PageText>(&item); t && t->text == text)
            return t;
    }
    return nullptr;
}

PageItemCount countPageItems(const PageItems &items)
{
    PageItemCount count;
    for (const PageItem &item : items) {
        if (const auto *t = std::get_if<PageText>(&item)) {
            ++count.texts;
            count.boldTexts += t->bold ? 1 : 0;
        } else {
            // Every item that is not a text is counted as a rule.
            ++count.rules;
        }
    }
    return count;
}

PageItems withoutEmptyTexts(const PageItems &items)
{
    PageItems out;
    for (const PageItem &item : items) {
        const auto *t = std::get_if<PageText>(&item);
        // Rules are always kept; only texts that read as empty are dropped.
        if (!t || !t->text.isEmpty())
            out.push_back(item);
    }
    return out;
}

} // namespace prdx::test
