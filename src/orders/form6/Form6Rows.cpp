#include "orders/form6/Form6Rows.h"

#include "orders/common/OrderRowRoutes.h"
#include "platform/ui/WindowNames.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

namespace {
const QString &Window = window::Scrwd6;
}

const OrderRowSet &OrderFormSixRows()
{
    static const OrderRowSet rows = MakeOrderRowSet(
        OrderFormSixRowCount, [](int k) { return QStringLiteral("生产任务单6") + RowCharacter(k); },
        [](int k) { return QStringLiteral("6") + RowCharacter(k); });
    return rows;
}

void addForm6PickerRoutes(PickerRouteTables &tables)
{
    tables.product += ProductRowRoutes(Window, OrderFormSixRows(), false);
    tables.operators += OperatorRowRoutes(Window, OrderFormSixRows());
}

const OrderLineTemplate &OrderFormSixLines()
{
    static const OrderLineTemplate lines = [] {
        OrderLineTemplate t;
        // One delivery date for the whole order, from the header. A row
        // left without a quantity is skipped, not the end of the order: the
        // filled rows under it are stored too.
        t.delivery = OrderLineTemplate::DeliveryDate::Header;
        t.storedRows = OrderLineTemplate::StoredRows::SkipZeroQuantity;
        return t;
    }();
    return lines;
}

} // namespace prdx
