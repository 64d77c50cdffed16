#pragma once

#include "orders/common/OrderForm.h"

namespace prdx {

// Order form three (生产任务单三): an order of up to eight rows for one
// customer, with a colour on every row; printed without a question and then
// stored, or stored without printing. The customer search is the window's own.
const OrderFormDescription &OrderFormThree();

} // namespace prdx
