#pragma once

#include "orders/common/OrderRow.h"
#include "platform/PrintPage.h"
#include "platform/Status.h"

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

// The 21 rules and 96 texts of one order page, in printing order, every y
// increased by `yOffset` (0 for the page, SecondCopyOffset for the lower copy).
PageItems OrderPageItems(const OrderPageData &data, double yOffset = 0);

// One whole print action: a printer from services().printers, the page once
// (or twice on one sheet, the second copy SecondCopyOffset lower), then the
// end of the document. A failure aborts the document; the caller then saves
// nothing and shows the message.
[[nodiscard]] Status PrintOrder(const OrderPageData &data, bool twoCopies);

} // namespace prdx
