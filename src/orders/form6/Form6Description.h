#pragma once

#include "orders/common/OrderForm.h"

namespace prdx {

// Order form six (生产任务单六): a header with one delivery date for the
// whole order and ten entry rows, on the first page of a tab control. It
// saves the order as lines of scrwb after a question, or prints it and then
// saves it the same way.
const OrderFormDescription &OrderFormSix();

} // namespace prdx
