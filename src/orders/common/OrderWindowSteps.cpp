/*
 * Saves an order window's rows. It stamps the save time into a box and writes the lines; on
 * success it empties the rows and advances the order number. TellOrderNotStored reports a failed
 * save.
 */
#include "orders/common/OrderWindowSteps.h"

#include "common/Dates.h"
#include "orders/common/OrderRowsView.h"
#include "orders/common/OrderWriter.h"
#include "platform/Services.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace prdx {

Status SaveOrderRows(Form *form, OrderRowsView &rows, Database *db, const OrderLineTemplate &lines,
                     const OrderHeader &header, const QString &stampBox, const QString &numberBox)
{
    // The rows as shown are the ones stored, and the number advances by the default
    // NextOrderNumber rule.
    return SaveOrderRows(form, rows, rows.read(), db, lines, header, stampBox, numberBox);
}

Status SaveOrderRows(Form *form, OrderRowsView &rows, const std::vector<OrderRow> &stored, Database *db,
                     const OrderLineTemplate &lines, const OrderHeader &header, const QString &stampBox,
                     const QString &numberBox, NextNumberRule next)
{
    // One clock reading serves both the stamp and the lines, so they carry the same time.
    const QDateTime now = services().clock->now();
    form->box(stampBox)->setText(SaveStamp(now));
    const Status s = AddOrderLines(db, OrderLines(lines, header, stored, now));
    if (!s)
        return s;
    // The rows are cleared and the number advanced only after a successful insert.
    rows.clear();
    QLineEdit *number = form->box(numberBox);
    number->setText(next(number->text()));
    return {};
}

void TellOrderNotStored(const Status &failure, const QString &title)
{
    MessageBox::show(QStringLiteral("任务单未保存：") + failure.message(), title, Buttons::Ok, Icon::Critical);
}

} // namespace prdx
