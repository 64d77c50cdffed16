#include "orders/form3/Form3Page.h"

#include "common/Dates.h"
#include "orders/common/OrderPageLayout.h"
#include "orders/form3/Form3Rows.h"

namespace prdx {

namespace {

// The grid: a head row and eight order rows, 7 mm apart, from 15 mm to
// 195 mm across, its top at 54 mm so that the customer line fits above it.
// Every head, row number and cell text stands one inset inside its cell; the
// blanks inside the heads are printed as they are.
RuledTableLayout orderFormThreeLayout(const OrderFormThreePage &page)
{
    RuledTableLayout layout;
    layout.top = 3078;
    layout.right = 11115;
    layout.rows = OrderFormThreeRowCount;
    layout.columns = {
        InsetOrderColumn(855, QStringLiteral("序号")),    InsetOrderColumn(1425, QStringLiteral("名称")),
        InsetOrderColumn(3135, QStringLiteral(" 规 格")), InsetOrderColumn(4845, QStringLiteral("单 位")),
        InsetOrderColumn(5529, QStringLiteral("数 量")),  InsetOrderColumn(6213, QStringLiteral("交货期")),
        InsetOrderColumn(7638, QStringLiteral("颜色")),   InsetOrderColumn(8778, QStringLiteral("备注")),
    };
    layout.rowNumberX = 855 + CellInset;
    layout.header = {
        OrderPageText(3990, 855, page.heading, HeadingPoints),
        OrderPageText(4560, 1425, QStringLiteral("生产任务单")),
        OrderPageText(8094, 1995, QStringLiteral("编  号：")),
        OrderPageText(9234, 1995, page.orderNumber),
        OrderPageText(855, 2565, QStringLiteral("客户名称：")),
        OrderPageText(2280, 2565, page.customer),
        OrderPageText(8094, 2565, QStringLiteral("发单日期：")),
        OrderPageText(9234, 2565, ShortDate(page.issueDate)),
    };
    layout.footer = {
        OrderPageText(8151, 6840, QStringLiteral("发单人：")),
        OrderPageText(9006, 6840, page.issuer),
    };
    return layout;
}

} // namespace

PageItems OrderFormThreePageItems(const OrderFormThreePage &page)
{
    std::vector<std::vector<QString>> cells;
    cells.reserve(page.rows.size());
    for (const OrderRow &r : page.rows)
        cells.push_back(OrderRowPageCells(r, RowDateColumn::With));
    return RuledTablePage(orderFormThreeLayout(page), cells);
}

} // namespace prdx
