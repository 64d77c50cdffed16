#include "orders/form1/OrderPage.h"

#include "common/Dates.h"
#include "orders/common/OrderPageLayout.h"

namespace prdx {

namespace {

// Form one's page: the shared order page with a delivery date in every row,
// the operator and the remark, and the issue date on the header line.
RuledTableLayout orderPageLayout(const OrderPageData &data)
{
    RuledTableLayout layout = SharedOrderPageLayout(data.heading, data.orderNumber, data.issuer);
    layout.rows = OrderPageRowCount;
    // clang-format off
    layout.columns.insert(layout.columns.end(), {
        {6213, QStringLiteral("交 货 期"),   6384, 6270},
        {7638, QStringLiteral("操作人"),     7809, 7695},
        {8778, QStringLiteral("备      注"), 9177, 8835},
    });
    // clang-format on
    layout.header.insert(layout.header.end(), {
                                                  OrderPageText(8094, 1995, QStringLiteral("发单日期：")),
                                                  OrderPageText(9234, 1995, ShortDate(data.issueDate)),
                                              });
    return layout;
}

} // namespace

PageItems OrderPageItems(const OrderPageData &data)
{
    std::vector<std::vector<QString>> cells;
    cells.reserve(data.rows.size());
    for (const OrderPageRow &r : data.rows)
        cells.push_back(OrderRowPageCells(r, RowDateColumn::With));
    return RuledTablePage(orderPageLayout(data), cells);
}

PageItems OrderPageTwoCopiesItems(const OrderPageData &data)
{
    // Both copies on one sheet, no new page between them.
    PageItems sheet = OrderPageItems(data);
    const PageItems lower = Shifted(sheet, 0, SecondCopyOffset);
    sheet.insert(sheet.end(), lower.begin(), lower.end());
    return sheet;
}

} // namespace prdx
