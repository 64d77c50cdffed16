#pragma once

#include "common/Status.h"
#include "orders/common/OrderDefaults.h"
#include "orders/common/OrderHeader.h"
#include "orders/common/OrderLineTemplate.h"
#include "orders/common/OrderRow.h"
#include "orders/common/OrderWriter.h"

#include <QString>
#include <vector>

namespace prdx {

class Database;
class Form;
class OrderRowsView;

// The save of an order window's rows, after "记录不打印" and at the end of
// "打印(&P)": the save stamp into the hidden `stampBox`, the lines in one
// transaction, then the rows emptied and the number after the shown one in
// `numberBox`. On a failure nothing is stored, every box stays as typed and
// the failure is returned.
[[nodiscard]] Status SaveOrderRows(Form *form, OrderRowsView &rows, Database *db, const OrderLineTemplate &lines,
                                   const OrderHeader &header, const QString &stampBox,
                                   const QString &numberBox = QStringLiteral("Text25"));
// How the number box advances after a save: NextOrderNumber, or
// NextPlainOrderNumber for the forms whose numbers are plain decimals.
using NextNumberRule = QString (*)(const QString &number);
// The same, storing `stored` for the rows shown: a window whose columns
// stand in other fields of a line hands its rows as they are to be stored.
[[nodiscard]] Status SaveOrderRows(Form *form, OrderRowsView &rows, const std::vector<OrderRow> &stored, Database *db,
                                   const OrderLineTemplate &lines, const OrderHeader &header, const QString &stampBox,
                                   const QString &numberBox, NextNumberRule next = NextOrderNumber);

// Tells that the order was not stored, and why, under `title`.
void TellOrderNotStored(const Status &failure, const QString &title);

} // namespace prdx
