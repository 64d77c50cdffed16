#include "orders/common/OrderPageLayout.h"

#include "common/Dates.h"

namespace prdx {

std::vector<QString> OrderRowPageCells(const OrderRow &r, RowDateColumn date)
{
    if (date == RowDateColumn::With)
        return {r.name, r.spec, r.unit, r.quantity, ShortDate(r.delivery), r.operatorName, r.remark};
    return {r.name, r.spec, r.unit, r.quantity, r.operatorName, r.remark};
}

PageText OrderPageText(double x, double y, const QString &value, double size)
{
    return PageText{x, y, size, value, false};
}

RuledColumn InsetOrderColumn(double rule, const QString &head)
{
    return RuledColumn{rule, head, rule + CellInset, rule + CellInset};
}

RuledTableLayout SharedOrderPageLayout(const QString &heading, const QString &orderNumber, const QString &issuer)
{
    RuledTableLayout layout;
    layout.pitch = OrderRowPitch;
    layout.top = 2280;
    layout.right = 11115;
    layout.rows = 10;
    // The blanks inside the heads are printed as they are; some heads and
    // the row numbers stand further right than their cells.
    // clang-format off
    layout.columns = {
        {855,  QStringLiteral("序号"),            912,  0},
        {1425, QStringLiteral("名\u3000\u3000称"), 1767, 1482},
        {3135, QStringLiteral("规 \u3000 格"),     3477, 3192},
        {4845, QStringLiteral("单 位"),            4902, 4902},
        {5529, QStringLiteral("数 量"),            5586, 5586},
    };
    // clang-format on
    layout.rowNumberX = 1083;
    // "10" is two digits wide and stands 1 mm further left than "1" to "9".
    layout.twoDigitRowNumberX = 1026;
    layout.header = {
        OrderPageText(3990, 855, heading, HeadingPoints),
        OrderPageText(4560, 1425, QStringLiteral("生产任务单")),
        OrderPageText(855, 1995, QStringLiteral("单号：")),
        OrderPageText(1710, 1995, orderNumber),
    };
    layout.footer = {
        OrderPageText(8151, 6840, QStringLiteral("发单人：")),
        OrderPageText(9006, 6840, issuer),
    };
    return layout;
}

QString OrderDocumentName(const QString &number)
{
    const QString n = number.trimmed();
    return n.isEmpty() ? QStringLiteral("生产任务单") : QStringLiteral("生产任务单 ") + n;
}

} // namespace prdx
