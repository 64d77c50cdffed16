#pragma once

#include "orders/common/OrderRowSet.h"

#include <QString>
#include <utility>
#include <vector>

namespace prdx {

// The Enter chain of an order window's rows: Enter in row 1's name moves the
// focus to its "..." product button, in each row's quantity to the next
// row's copy button, and in the last row's quantity to `last` (the print
// button), so that several lines of one item are entered by typing its name
// once. The unit boxes of rows 1 and 3 form a short chain of their own (row
// 1's unit to row 3's, row 3's to row 2's quantity); the other unit boxes
// keep the focus.
std::vector<std::pair<QString, QString>> OrderRowEnterLinks(const OrderRowSet &rows, const QString &last);

} // namespace prdx
