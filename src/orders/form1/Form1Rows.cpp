#include "orders/form1/Form1Rows.h"

#include "orders/common/OrderRowRoutes.h"
#include "platform/ui/WindowNames.h"
#include "reference/pickers/PickerRoutes.h"

namespace prdx {

namespace {
const QString &Window = window::Scrwd1;
}

const OrderRowSet &OrderFormOneRows()
{
    static const OrderRowSet rows = MakeOrderRowSet(
        OrderFormOneRowCount, [](int k) { return QStringLiteral("生产任务单%1").arg(k); },
        [](int k) {
            static const char16_t *const Ordinals[] = {u"第一行", u"第二行", u"第三行", u"第四行", u"第五行",
                                                       u"第六行", u"第七行", u"第八行", u"第九行", u"第十行"};
            return QString::fromUtf16(Ordinals[k - 1]);
        });
    return rows;
}

void addForm1PickerRoutes(PickerRouteTables &tables)
{
    tables.product += ProductRowRoutes(Window, OrderFormOneRows(), false);
    tables.operators += OperatorRowRoutes(Window, OrderFormOneRows());
}

} // namespace prdx
