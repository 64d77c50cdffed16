#pragma once

#include "orders/common/OrderRow.h"
#include "platform/PrintPage.h"

#include <QDate>
#include <QString>
#include <vector>

namespace prdx {

// What order form six prints: the window's controls at the moment of printing.
struct OrderFormSixPage
{
    QString heading;            // Text46, the own company's name as the user left it
    QString orderNumber;        // Text25, as typed
    QDate issueDate;            // DTPicker11
    QDate delivery;             // DTPicker1, the one delivery date of every line
    QString issuer;             // Text32
    std::vector<OrderRow> rows; // the ten rows; a missing row prints empty
};

// The 20 rules and 87 texts of order form six's page, in printing order: the
// shared ruled order page without a delivery-date column, the operator in
// its place, the remark reaching to the right edge, and the issue and
// delivery dates once on the header line.
PageItems OrderFormSixPageItems(const OrderFormSixPage &page);

} // namespace prdx
