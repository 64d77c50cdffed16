#pragma once

#include "orders/common/OrderRow.h"
#include "platform/PrintPage.h"

#include <QDate>
#include <QString>
#include <vector>

namespace prdx {

// What order form three's page prints: the window's controls at the click.
struct OrderFormThreePage
{
    QString heading;     // Text46, the own company's name
    QString orderNumber; // Text25, as typed
    QString customer;    // Text42
    QDate issueDate;     // DTPicker11
    QString issuer;      // Text32
    // The eight rows as shown; the 7k−2 box (operatorName) holds the colour.
    // Missing rows print as empty ones.
    std::vector<OrderRow> rows;
};

// The 19 rules and 82 texts of the page, in printing order: the rules, the
// header, the column heads, the row numbers, the issuer, then every row's
// cells left to right. Every row is printed, filled or not.
PageItems OrderFormThreePageItems(const OrderFormThreePage &page);

} // namespace prdx
