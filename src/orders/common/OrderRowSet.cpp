/*
 * Names the controls of an order window's entry rows by the shared numbering rule. OrderRowNamesOf
 * applies the rule to one row. MakeOrderRowSet calls it for rows 1 to count, clears the names of
 * cells the window does not declare, and then sets the picker tags.
 */
#include "orders/common/OrderRowSet.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

namespace prdx {

namespace {

// The unit boxes of rows 1 to 10: the numbers the rule leaves free.
constexpr std::array<int, MaxOrderRows> UnitBoxes = {4, 7, 11, 14, 18, 21, 28, 35, 42, 49};

QString text(int n)
{
    return QStringLiteral("Text%1").arg(n);
}

QString command(int n)
{
    return QStringLiteral("Command%1").arg(n);
}

} // namespace

OrderRowNames OrderRowNamesOf(int k)
{
    // k must lie in 1…MaxOrderRows because the unit box comes from a ten-entry table.
    Q_ASSERT(k >= 1 && k <= MaxOrderRows);
    OrderRowNames r;
    r.row = k;
    // Row 3 gets name Text15, spec Text16, quantity Text17, operator Text19, remark Text20 and
    // unit Text11 (UnitBoxes[2]).
    r.name = text(7 * k - 6);
    r.spec = text(7 * k - 5);
    r.unit = text(UnitBoxes[size_t(k - 1)]);
    r.quantity = text(7 * k - 4);
    r.delivery = QStringLiteral("DTPicker%1").arg(k);
    r.operatorName = text(7 * k - 2);
    r.remark = text(7 * k - 1);
    r.productButton = command(k + 1);
    if (k >= 2) {
        // Row 2's copy button is Command1, row 3's is Command12 and row 10's is Command19; the
        // operator copy buttons run from Command33 to Command41.
        r.copyButton = command(k == 2 ? 1 : k + 9);
        r.operatorCopyButton = command(k + 31);
    }
    r.operatorButton = command(k + 21);
    return r;
}

QString RowCharacter(int k)
{
    // Any k of 10 or more gives "A".
    return k < 10 ? QString::number(k) : QStringLiteral("A");
}

OrderRowSet MakeOrderRowSet(int count, const RowCells &cells, const RowTag &productTag, const RowTag &operatorTag)
{
    const auto has = [&cells](RowCell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); };
    const auto keep = [&has](QString &name, RowCell c) {
        if (!has(c))
            name.clear();
    };
    OrderRowSet rows;
    rows.reserve(size_t(count));
    for (int k = 1; k <= count; ++k) {
        OrderRowNames r = OrderRowNamesOf(k);
        keep(r.name, RowCell::Name);
        keep(r.productButton, RowCell::ProductButton);
        keep(r.spec, RowCell::Spec);
        keep(r.unit, RowCell::Unit);
        keep(r.quantity, RowCell::Quantity);
        keep(r.delivery, RowCell::Delivery);
        keep(r.copyButton, RowCell::CopyButton);
        keep(r.operatorName, RowCell::Operator);
        keep(r.operatorButton, RowCell::OperatorButton);
        keep(r.operatorCopyButton, RowCell::OperatorCopy);
        keep(r.remark, RowCell::Remark);
        // Tags depend on the cleared names, so they are set after the keep calls; a row that lost
        // its button gets no tag.
        if (productTag && !r.productButton.isEmpty())
            r.productTag = productTag(k);
        if (operatorTag && !r.operatorButton.isEmpty())
            r.operatorTag = operatorTag(k);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace prdx
