#pragma once

#include "orders/common/OrderRowSet.h"
#include "reference/pickers/PickerRoute.h"

namespace prdx {

// What the product picker writes into a row: the name (picker box Text2),
// the specification as edited (Text7), the unit (Text3), on windows with a
// colour column the 7k−2 box (Text9, 备注二), and the remark (Text6), in this
// order; then the picker hides, keeping its search, and the focus goes to
// the row's quantity box. One route per row, under the row's product tag.
QList<PickerRoute> ProductRowRoutes(const QString &window, const OrderRowSet &rows, bool withColour);

// What the operator picker writes into a row: its name box into the row's
// operator box. The focus then goes to the row's remark box, except on row 1
// where it stays on the button; rows 1 to 3 hide the picker, later rows close it.
QList<PickerRoute> OperatorRowRoutes(const QString &window, const OrderRowSet &rows);

} // namespace prdx
