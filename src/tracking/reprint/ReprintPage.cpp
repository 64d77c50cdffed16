#include "tracking/reprint/ReprintPage.h"

#include "orders/common/OrderPageLayout.h"

namespace prdx {

namespace {

// The grid of order form one's page: a head row and ten rows, 7 mm apart,
// from 15 mm to 195 mm across. Every head and row number stands one inset
// inside its cell, like the cells; the blanks inside the heads are printed
// as they are.
RuledTableLayout reprintLayout(const ReprintPageData &data)
{
    RuledTableLayout layout;
    layout.top = 2280;
    layout.right = 11115;
    layout.rows = ReprintRowCount;
    layout.columns = {
        InsetOrderColumn(855, QStringLiteral("序号")),    InsetOrderColumn(1425, QStringLiteral("名称")),
        InsetOrderColumn(3135, QStringLiteral(" 规 格")), InsetOrderColumn(4845, QStringLiteral("单 位")),
        InsetOrderColumn(5529, QStringLiteral("数 量")),  InsetOrderColumn(6213, QStringLiteral("交货期")),
        InsetOrderColumn(7638, QStringLiteral("操作人")), InsetOrderColumn(8778, QStringLiteral("备注")),
    };
    layout.rowNumberX = 855 + CellInset;
    layout.header = {
        OrderPageText(3990, 855, data.heading, HeadingPoints),
        OrderPageText(3990, 1425, QStringLiteral("生产任务单")),
        OrderPageText(855, 1995, QStringLiteral("编号：")),
        OrderPageText(1710, 1995, data.orderNumber),
        OrderPageText(8094, 1995, QStringLiteral("发单日期：")),
        OrderPageText(9234, 1995, data.issueDate),
    };
    layout.footer = {
        OrderPageText(8151, 6840, QStringLiteral("发单人：")),
        OrderPageText(9006, 6840, data.issuer),
    };
    return layout;
}

} // namespace

PageItems ReprintPageItems(const ReprintPageData &data)
{
    std::vector<std::vector<QString>> cells;
    cells.reserve(data.rows.size());
    for (const ReprintRow &r : data.rows)
        cells.push_back({r.name, r.spec, r.unit, r.quantity, r.delivery, r.operatorName, r.remark});
    return RuledTablePage(reprintLayout(data), cells);
}

} // namespace prdx
