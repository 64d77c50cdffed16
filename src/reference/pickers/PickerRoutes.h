#pragma once

#include "reference/pickers/PickerRoute.h"

namespace prdx {

// The route tables of all pickers while they are put together: each window
// group adds the routes of its own rows.
struct PickerRouteTables
{
    QList<PickerRoute> product;
    QList<PickerRoute> operators;
    QList<PickerRoute> units;
    QList<PickerRoute> names;
    QList<PickerRoute> companies;
};

// The route tables of the pickers: which caller control receives which picker
// box for each context tag.
const QList<PickerRoute> &productPickerRoutes();
const QList<PickerRoute> &operatorPickerRoutes();
const QList<PickerRoute> &unitPickerRoutes();
const QList<PickerRoute> &namePickerRoutes();
// The company picker xzgsmc: its own table, whatever other pickers do with the same tag.
const QList<PickerRoute> &companyPickerRoutes();

} // namespace prdx
