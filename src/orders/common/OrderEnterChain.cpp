/*
 * Builds (from, to) pairs of control names for the Enter chain. It gives none for zero rows, and
 * the unit links appear only when there are at least three rows.
 */
#include "orders/common/OrderEnterChain.h"

namespace prdx {

std::vector<std::pair<QString, QString>> OrderRowEnterLinks(const OrderRowSet &rows, const QString &last)
{
    std::vector<std::pair<QString, QString>> links;
    if (rows.empty())
        return links;
    links.emplace_back(rows.front().name, rows.front().productButton);
    // With 3 rows, quantity 1 leads to row 2's copy button, quantity 2 to row 3's, and quantity 3
    // to last.
    for (size_t i = 0; i < rows.size(); ++i)
        links.emplace_back(rows[i].quantity, i + 1 < rows.size() ? rows[i + 1].copyButton : last);
    if (rows.size() >= 3) {
        links.emplace_back(rows[0].unit, rows[2].unit);
        links.emplace_back(rows[2].unit, rows[1].quantity);
    }
    return links;
}

} // namespace prdx
