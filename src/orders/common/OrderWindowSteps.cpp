#include "orders/common/OrderWindowSteps.h"

#include "common/Dates.h"
#include "orders/common/OrderDefaultsMessages.h"
#include "orders/common/OrderRowsView.h"
#include "orders/common/OrderWriter.h"
#include "platform/Services.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace prdx {

void ShowOrderDefaults(Form *form, const OrderDefaults &defaults)
{
    form->box(QStringLiteral("Text39"))->setText(defaults.lastNumber);
    form->box(QStringLiteral("Text32"))->setText(defaults.firstPerson);
    form->box(QStringLiteral("Text46"))->setText(defaults.firstCompany);
}

OrderDefaults LoadOrderDefaults(Form *form, Database *db)
{
    OrderDefaults d = ReadOrderDefaultsTelling(db);
    ShowOrderDefaults(form, d);
    form->box(QStringLiteral("Text25"))->setText(NextOrderNumber(d.lastNumber));
    return d;
}

Status SaveOrderRows(Form *form, OrderRowsView &rows, Database *db, const OrderLineTemplate &lines,
                     const OrderHeader &header, const QString &stampBox, const QString &numberBox)
{
    return SaveOrderRows(form, rows, rows.read(), db, lines, header, stampBox, numberBox);
}

Status SaveOrderRows(Form *form, OrderRowsView &rows, const std::vector<OrderRow> &stored, Database *db,
                     const OrderLineTemplate &lines, const OrderHeader &header, const QString &stampBox,
                     const QString &numberBox)
{
    const QDateTime now = services().clock->now();
    form->box(stampBox)->setText(SaveStamp(now));
    const Status s =
        db ? WriteOrderLines(*db, lines, header, stored, now) : Status::failure(QStringLiteral("没有数据库连接"));
    if (!s)
        return s;
    rows.clear();
    QLineEdit *number = form->box(numberBox);
    number->setText(NextOrderNumber(number->text()));
    return {};
}

void TellOrderNotStored(const Status &failure, const QString &title)
{
    MessageBox::show(QStringLiteral("任务单未保存：") + failure.message(), title, Buttons::Ok, Icon::Critical);
}

} // namespace prdx
