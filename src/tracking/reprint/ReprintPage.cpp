#include "tracking/reprint/ReprintPage.h"

namespace prdx {

namespace {

PageText text(double x, double y, const QString &value, double size = PagePoints)
{
    return PageText{x, y, size, value, false};
}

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
    const auto column = [](double rule, const QString &head) {
        return RuledColumn{rule, head, rule + CellInset, rule + CellInset};
    };
    layout.columns = {
        column(855, QStringLiteral("序号")),    column(1425, QStringLiteral("名称")),
        column(3135, QStringLiteral(" 规 格")), column(4845, QStringLiteral("单 位")),
        column(5529, QStringLiteral("数 量")),  column(6213, QStringLiteral("交货期")),
        column(7638, QStringLiteral("操作人")), column(8778, QStringLiteral("备注")),
    };
    layout.rowNumberX = 855 + CellInset;
    layout.header = {
        text(3990, 855, data.heading, HeadingPoints),   text(3990, 1425, QStringLiteral("生产任务单")),
        text(855, 1995, QStringLiteral("编号：")),      text(1710, 1995, data.orderNumber),
        text(8094, 1995, QStringLiteral("发单日期：")), text(9234, 1995, data.issueDate),
    };
    layout.footer = {
        text(8151, 6840, QStringLiteral("发单人：")),
        text(9006, 6840, data.issuer),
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
