#pragma once

#include "orders/common/OrderLineTemplate.h"
#include "orders/common/OrderRowSet.h"
#include "orders/common/OrderRowsView.h"

namespace prdx {

struct PickerRouteTables;

inline constexpr int OrderFormSixRowCount = 10;

// The ten rows of order form six: product tags "生产任务单61" … "生产任务单6A",
// operator tags "61" … "6A".
const OrderRowSet &OrderFormSixRows();
// Where the rows stand and which cells they have; the row set names those cells only.
const OrderRowGeometry &OrderFormSixRowGeometry();

// The picker routes of order form six's rows.
void addForm6PickerRoutes(PickerRouteTables &tables);

// How order form six lays out the lines it stores.
const OrderLineTemplate &OrderFormSixLines();

} // namespace prdx
