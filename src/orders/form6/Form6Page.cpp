/*
 * Lays out order form six's printed page on top of the shared ruled order page: it sets the row
 * count, appends the operator and remark columns and the issue and delivery dates on the header
 * line, then turns each row into cells without a date column.
 */
#include "orders/form6/Form6Page.h"

#include "common/Dates.h"
#include "orders/common/OrderPageLayout.h"
#include "orders/form6/Form6Rows.h"

namespace prdx {

PageItems OrderFormSixPageItems(const OrderFormSixPage &page)
{
    RuledTableLayout layout = SharedOrderPageLayout(page.heading, page.orderNumber, page.issuer);
    layout.rows = OrderFormSixRowCount;
    // clang-format off
    layout.columns.insert(layout.columns.end(), {
        {6213, QStringLiteral("操作人"),     6384, 6441},
        {7638, QStringLiteral("备      注"), 9177, 8835},
    });
    // clang-format on
    layout.header.insert(layout.header.end(), {
                                                  OrderPageText(5814, 1995, QStringLiteral("发单日期：")),
                                                  OrderPageText(6954, 1995, ShortDate(page.issueDate)),
                                                  OrderPageText(8664, 1995, QStringLiteral("交货日期：")),
                                                  OrderPageText(9804, 1995, ShortDate(page.delivery)),
                                              });

    // One cell list for each given row; RuledTablePage places them into the layout's rows.
    std::vector<std::vector<QString>> cells;
    cells.reserve(page.rows.size());
    for (const OrderRow &r : page.rows)
        cells.push_back(OrderRowPageCells(r, RowDateColumn::Without));
    return RuledTablePage(layout, cells);
}

} // namespace prdx
