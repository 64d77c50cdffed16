#pragma once

#include "platform/PrintPage.h"

#include <QString>

namespace prdx::test {

// One item as readable text: "rule (x1,y1)-(x2,y2)" or "text "…" at (x,y) size n".
QString describePageItem(const PageItem &item);
// Compares two lists item by item, naming the first items that differ.
void expectSamePageItems(const PageItems &actual, const PageItems &expected);
// The first text of the list that reads `text`, or nullptr.
const PageText *findPageText(const PageItems &items, const QString &text);
// How many rules, texts and bold texts a list holds.
struct PageItemCount
{
    int rules = 0;
    int texts = 0;
    int boldTexts = 0;
};
PageItemCount countPageItems(const PageItems &items);
// The items without the empty texts: what a printer receives as printed.
PageItems withoutEmptyTexts(const PageItems &items);

} // namespace prdx::test
