#pragma once

#include "orders/common/OrderLineTemplate.h"
#include "orders/common/OrderRow.h"
#include "orders/common/OrderRowSet.h"

namespace prdx {

inline constexpr int OrderFormFourRowCount = 6;

// The six rows of order form four: 材料/规格/型号 `Text` 7k−6, 加工明细 in
// the unit box (Text4, Text7 …), 数量 7k−4, 单价 7k−2, 备注 7k−1. The rows
// have no specification box, no date and no buttons: those names belong to
// other controls of the window.
const OrderRowSet &OrderFormFourRows();

// How order form four lays out the lines it stores once its order is
// printed: status "已打印", the purchase and delivery dates of the header,
// the day of the save as actual delivery date, "备用" for operator and
// issuer, the customer, transport, payment and telephone in bz1, bz4, bz5
// and bz6, and row 1 with every later row that holds something: a printed
// row is never lost because of what its first box says.
const OrderLineTemplate &OrderFormFourLines();

// Order form four's columns stand in other fields of a line: its row as the
// rows view reads it (the unit-list box holds 加工明细, the quantity box 数量,
// the 7k−2 box 单价) turned into the row the writer stores (加工明细 → gg,
// 数量 → dw, 单价 → sl).
OrderRow FormFourStoredRow(const OrderRow &shown);

} // namespace prdx
