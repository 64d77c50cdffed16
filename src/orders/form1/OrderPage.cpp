#include "orders/form1/OrderPage.h"

#include "common/Dates.h"

namespace prdx {

namespace {

PageText text(double x, double y, const QString &value, double size = PagePoints)
{
    return PageText{x, y, size, value, false};
}

// The grid: one head row and ten order rows, 7 mm apart, from 15 mm to 195 mm
// across. The blanks inside the heads are printed as they are; some heads and
// the row numbers stand further right than their cells.
RuledTableLayout orderPageLayout(const OrderPageData &data)
{
    RuledTableLayout layout;
    layout.top = 2280;
    layout.right = 11115;
    layout.rows = OrderPageRowCount;
    // clang-format off
    layout.columns = {
        {855,  QStringLiteral("序号"),            912,  0},
        {1425, QStringLiteral("名\u3000\u3000称"), 1767, 1482},
        {3135, QStringLiteral("规 \u3000 格"),     3477, 3192},
        {4845, QStringLiteral("单 位"),            4902, 4902},
        {5529, QStringLiteral("数 量"),            5586, 5586},
        {6213, QStringLiteral("交 货 期"),         6384, 6270},
        {7638, QStringLiteral("操作人"),           7809, 7695},
        {8778, QStringLiteral("备      注"),       9177, 8835},
    };
    // clang-format on
    layout.rowNumberX = 1083;
    // "10" is two digits wide and stands 1 mm further left than "1" to "9".
    layout.twoDigitRowNumberX = 1026;
    layout.header = {
        text(3990, 855, data.heading, HeadingPoints),
        text(4560, 1425, QStringLiteral("生产任务单")),
        text(855, 1995, QStringLiteral("单号：")),
        text(1710, 1995, data.orderNumber),
        text(8094, 1995, QStringLiteral("发单日期：")),
        text(9234, 1995, ShortDate(data.issueDate)),
    };
    layout.footer = {
        text(8151, 6840, QStringLiteral("发单人：")),
        text(9006, 6840, data.issuer),
    };
    return layout;
}

} // namespace

PageItems OrderPageItems(const OrderPageData &data)
{
    std::vector<std::vector<QString>> cells;
    cells.reserve(data.rows.size());
    for (const OrderPageRow &r : data.rows)
        cells.push_back({r.name, r.spec, r.unit, r.quantity, ShortDate(r.delivery), r.operatorName, r.remark});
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
