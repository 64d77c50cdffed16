/*
 * Keeps the one table of the 24 order-line columns, each with its caption, field, width in twips
 * and date flag. Both the grid's columns and the workbook's are built from it, in the same order,
 * so the export writes the columns the grid shows.
 */
#include "tracking/OrderLineColumns.h"

namespace prdx {

// A function-local static constexpr array, returned by reference, so every caller shares the same
// entries.
const std::array<OrderLineColumn, OrderLineColumnCount> &orderLineColumns()
{
    // clang-format off
    static constexpr std::array<OrderLineColumn, OrderLineColumnCount> Columns = {{
        {u"系统编号", u"xtbh", 1305, false},
        {u"编号", u"bh", 600, false},
        {u"发单日期", u"fdrq", 870, true},
        {u"名称", u"mc", 1005, false},
        {u"规格", u"gg", 1005, false},
        {u"单位", u"dw", 495, false},
        {u"数量", u"sl", 495, false},
        {u"交货期", u"jhq", 870, true},
        {u"操作人", u"czr", 795, false},
        {u"备注", u"bz", 1005, false},
        {u"发单人", u"fdr", 795, false},
        {u"实际交货期", u"sjjhq", 1005, true},
        {u"状态", u"zt", 795, false},
        {u"备注一", u"bz1", 1005, false},
        {u"备注二", u"bz2", 1005, false},
        {u"备注三", u"bz3", 1005, false},
        {u"备注四", u"bz4", 1515, false},
        {u"备注五", u"bz5", 1515, false},
        {u"备注六", u"bz6", 1515, false},
        {u"备注八", u"bz8", 1515, false},
        {u"备注九", u"bz9", 1515, false},
        {u"备注十", u"bz10", 1515, false},
        {u"备注十一", u"bz11", 1515, false},
        {u"备注14", u"bz14", 1515, false},
    }};
    // clang-format on
    return Columns;
}

QVector<GridColumn> orderLineGridColumns()
{
    QVector<GridColumn> out;
    out.reserve(OrderLineColumnCount);
    // Grid columns take the field before the caption and carry no width; the window sets widths
    // itself from this table.
    for (const OrderLineColumn &c : orderLineColumns())
        out.append({QString::fromUtf16(c.field), QString::fromUtf16(c.caption), c.isDate});
    return out;
}

QVector<XlsxColumn> orderLineExportColumns()
{
    QVector<XlsxColumn> out;
    out.reserve(OrderLineColumnCount);
    // Workbook columns take the caption before the field, the reverse of the grid's order.
    for (const OrderLineColumn &c : orderLineColumns())
        out.append({QString::fromUtf16(c.caption), QString::fromUtf16(c.field), 0, c.isDate});
    return out;
}

} // namespace prdx
