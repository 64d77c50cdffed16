#pragma once

#include "reference/pickers/PickerRoute.h"

#include <span>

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

// Sets the routes that the window group `group` gives the pickers, in place
// of what it gave before (registering again changes nothing). The pickers
// look routes up in the order the groups first registered.
void setPickerRoutes(const QString &group, PickerRouteTables routes);

// The route tables of the pickers: which caller control receives which picker
// box for each context tag.
const QList<PickerRoute> &productPickerRoutes();
const QList<PickerRoute> &operatorPickerRoutes();
const QList<PickerRoute> &unitPickerRoutes();
const QList<PickerRoute> &namePickerRoutes();
// The company picker xzgsmc: its own table, whatever other pickers do with the same tag.
const QList<PickerRoute> &companyPickerRoutes();

// A row of the product picker's table: the caller's boxes for the product's
// name, specification, unit, colour and remark, and the box that gets the
// focus. nullptr: the route has no such box. Every product route only hides
// the picker, so that it keeps its search.
struct ProductRouteRow
{
    const char16_t *tag;
    QString window;
    const char16_t *name;   // gets Text2 (品名)
    const char16_t *spec;   // gets Text7 (规格, as edited)
    const char16_t *unit;   // gets Text3 (单位)
    const char16_t *colour; // gets Text9 (备注二)
    const char16_t *remark; // gets Text6 (备注)
    const char16_t *focus;
};

// A row of a one-column picker's table: the target is emptied, then gets Text1.
struct ListRouteRow
{
    const char16_t *tag;
    QString window;
    const char16_t *target;
    const char16_t *focus; // nullptr: no move
    PickerEnd end;
};

QList<PickerRoute> ProductRoutes(std::span<const ProductRouteRow> rows);
QList<PickerRoute> ListRoutes(std::span<const ListRouteRow> rows);

} // namespace prdx
