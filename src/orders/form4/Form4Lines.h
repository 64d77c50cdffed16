#pragma once

#include "orders/common/OrderLineTemplate.h"
#include "orders/common/OrderRow.h"

namespace prdx {

// How order form four lays out the lines it stores once its order is
// printed: status "已打印", the purchase and delivery dates of the header,
// the day of the save as actual delivery date, "备用" for operator and
// issuer, the customer, transport, payment and telephone in bz1, bz4, bz5
// and bz6, and rows up to the first whose material does not begin with a
// number other than 0.
const OrderLineTemplate &OrderFormFourLines();

// Order form four's columns stand in other fields of a line: its row as the
// rows view reads it (the unit-list box holds 加工明细, the quantity box 数量,
// the 7k−2 box 单价) turned into the row the writer stores (加工明细 → gg,
// 数量 → dw, 单价 → sl).
OrderRow FormFourStoredRow(const OrderRow &shown);

} // namespace prdx
