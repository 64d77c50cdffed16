/*
 * Holds helpers shared by the order-line windows: building grid columns from the shared column
 * list, fitting their widths to the grid, running a search with its messages, and showing every
 * line again.
 */
#include "tracking/delivery/LineSearch.h"

#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowTable.h"
#include "tracking/OrderLineColumns.h"

#include <QLineEdit>

namespace prdx {

QVector<GridColumn> OrderLineGridColumns(std::initializer_list<const char16_t *> fields)
{
    QVector<GridColumn> out;
    // Output order follows `fields`; a field missing from orderLineColumns gives no column.
    for (const char16_t *field : fields) {
        const QString name = QString::fromUtf16(field);
        for (const OrderLineColumn &c : orderLineColumns()) {
            if (name == QString::fromUtf16(c.field))
                out.append({name, QString::fromUtf16(c.caption), c.isDate});
        }
    }
    return out;
}

void FitOrderLineColumns(DataGrid *grid)
{
    // Room for the row selectors, the frame and a vertical scroll bar.
    constexpr int Margin = 450;
    const QVector<GridColumn> &columns = grid->recordModel()->columns();
    QVector<int> widths;
    int sum = 0;
    for (const GridColumn &g : columns) {
        // A field with no listed width gets 1005 as its relative weight.
        int width = 1005;
        for (const OrderLineColumn &c : orderLineColumns()) {
            if (g.field == QString::fromUtf16(c.field))
                width = c.width;
        }
        widths.append(width);
        sum += width;
    }
    // An empty grid would sum to zero and divide by it below.
    if (sum <= 0)
        return;
    // Example, if TwipsPerPixel were 15: a 800-pixel grid gives 12000 − 450 = 11550 twips; widths
    // summing to 9000 scale by about 1.28, so a 1005 column becomes about 1290 twips before px
    // converts it.
    const double scale = double(grid->width() * TwipsPerPixel - Margin) / sum;
    for (int i = 0; i < widths.size(); ++i)
        grid->setColumnWidth(i, px(widths[i] * scale));
}

LineSearchOutcome SearchOrderLines(WindowTable &table, const OrderLineCriteria &criteria, QLineEdit *box,
                                   const QString &question, const QString &title)
{
    if (!table.connected())
        return LineSearchOutcome::Refused;
    const Selection search = OrderLinesTable::Matching(criteria);
    Status s;
    {
        // The wait cursor is scoped to setSource alone, so it is gone before any message box
        // appears.
        const WaitCursor wait;
        s = table.records().setSource(search.where, search.params);
    }
    if (!s) {
        MessageBox::show(QStringLiteral("查询失败：") + s.message(), QStringLiteral("数据库错误"), Buttons::Ok,
                         Icon::Critical);
        // After a refused search the table rereads every line instead of keeping a half-set
        // source.
        table.readAgain();
        return LineSearchOutcome::Refused;
    }
    // Whether anything was found is known from the first rows: a selection
    // still loading has them, one that found none was read whole. So the
    // search returns as soon as the first screen shows.
    if (table.records().loadedCount() > 0)
        return LineSearchOutcome::Found;
    const bool again = MessageBox::show(question, title, Buttons::YesNo, Icon::Question) == Answer::Yes;
    if (again) {
        box->clear();
        box->setFocus(Qt::OtherFocusReason);
    }
    table.readAgain();
    return again ? LineSearchOutcome::NothingFoundYes : LineSearchOutcome::NothingFoundNo;
}

void ShowEveryOrderLine(WindowTable &table, QLineEdit *box)
{
    box->clear();
    box->setFocus(Qt::OtherFocusReason);
    const WaitCursor wait;
    table.readAgain();
}

} // namespace prdx
