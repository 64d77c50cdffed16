#pragma once

#include "orders/common/OrderLineTemplate.h"
#include "orders/common/OrderRowSet.h"
#include "orders/common/OrderRowsView.h"

namespace prdx {

struct PickerRouteTables;

inline constexpr int OrderFormThreeRowCount = 8;

// The eight rows of order form three: product tags "生产任务单31" …
// "生产任务单38"; the 7k−2 box holds the colour, and there is no operator picker.
const OrderRowSet &OrderFormThreeRows();
// Where the rows stand and which cells they have; the row set names those cells only.
const OrderRowGeometry &OrderFormThreeRowGeometry();

// The picker routes of order form three's rows.
void addForm3PickerRoutes(PickerRouteTables &tables);

// How order form three lays out the lines it stores.
const OrderLineTemplate &OrderFormThreeLines();

} // namespace prdx
