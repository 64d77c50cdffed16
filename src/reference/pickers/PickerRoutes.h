#pragma once

#include "reference/pickers/PickerRoute.h"

namespace prdx {

// The route tables of the pickers: which caller control receives which picker
// box for each context tag.
const QList<PickerRoute> &productPickerRoutes();
const QList<PickerRoute> &operatorPickerRoutes();
const QList<PickerRoute> &unitPickerRoutes();
const QList<PickerRoute> &namePickerRoutes();

} // namespace prdx
