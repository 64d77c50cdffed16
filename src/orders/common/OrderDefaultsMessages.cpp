/*
 * Turns the failed readings recorded in OrderDefaults into one message each, and pairs the reading
 * with the telling for windows whose connection may be missing.
 */
#include "orders/common/OrderDefaultsMessages.h"

#include "platform/Database.h"
#include "platform/ui/MessageBox.h"

namespace prdx {

void TellOrderDefaultsFailures(const OrderDefaults &d, IssuerShown issuer)
{
    const QString title = QStringLiteral("数据库错误");
    if (!d.numberRead)
        MessageBox::show(d.numberRead.message(), title, Buttons::Ok, Icon::Critical);
    // The personnel failure is told only when the window has an issuer box to leave empty.
    if (issuer == IssuerShown::Yes && !d.personRead)
        MessageBox::show(QStringLiteral("读不出人员名单，发单人空着：") + d.personRead.message(), title, Buttons::Ok,
                         Icon::Critical);
    if (!d.companyRead)
        MessageBox::show(QStringLiteral("读不出本公司设置，抬头空着：") + d.companyRead.message(), title, Buttons::Ok,
                         Icon::Critical);
}

OrderDefaults ReadOrderDefaultsTelling(Database *db, IssuerShown issuer)
{
    // No connection: no reading and no message, and the defaults come back default-constructed.
    if (!db)
        return {};
    const OrderDefaults d = ReadOrderDefaults(*db);
    TellOrderDefaultsFailures(d, issuer);
    return d;
}

} // namespace prdx
