#pragma once

#include "common/Status.h"
#include "orders/common/OrderRow.h"
#include "platform/PrintPage.h"

#include <QDate>
#include <QString>
#include <array>

namespace prdx {

inline constexpr int OrderPageRowCount = 10;
// The second copy of "A4打两份" lies this much lower on the same sheet.
inline constexpr double SecondCopyOffset = 7700;

// One order row as the window holds it when printing.
using OrderPageRow = OrderRow;

// What the order page prints: the window's controls at the moment of printing.
struct OrderPageData
{
    QString heading;     // Text46, the own company's name
    QString orderNumber; // Text25, as typed
    QDate issueDate;     // DTPicker11
    QString issuer;      // Text32
    std::array<OrderPageRow, OrderPageRowCount> rows;
};

// The 21 rules and 96 texts of one order page, in printing order.
PageItems OrderPageItems(const OrderPageData &data);
// The sheet of "A4打两份": the page, then the same page SecondCopyOffset lower.
PageItems OrderPageTwoCopiesItems(const OrderPageData &data);

} // namespace prdx
