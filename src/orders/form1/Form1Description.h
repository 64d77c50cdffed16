#pragma once

#include "orders/common/OrderForm.h"

namespace prdx {

// Order form one (生产任务单一): a header and ten entry rows, saved as lines
// of scrwb without printing, or after printing once or twice on one sheet.
const OrderFormDescription &OrderFormOne();

} // namespace prdx
