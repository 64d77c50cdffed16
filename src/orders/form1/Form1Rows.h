#pragma once

#include "orders/common/OrderRowSet.h"
#include "orders/common/OrderRowsView.h"

namespace prdx {

struct PickerRouteTables;

inline constexpr int OrderFormOneRowCount = 10;

// The ten rows of order form one: product tags "生产任务单1" … "生产任务单10",
// operator tags "第一行" … "第十行".
const OrderRowSet &OrderFormOneRows();
// Where the rows stand and which cells they have; the row set names those cells only.
const OrderRowGeometry &OrderFormOneRowGeometry();

// The picker routes of order form one's rows.
void addForm1PickerRoutes(PickerRouteTables &tables);

} // namespace prdx
