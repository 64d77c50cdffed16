#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace prdx {

// What an order's lines take from the window's header: the order number as
// typed (stored as text, "0012" stays "0012") and the issuer; on the windows
// that have them, the header's dates and the texts for the spare fields
// (a customer, a transport method …). The line template says which of them
// is stored where.
struct OrderHeader
{
    QString number;                  // 单号 → bh
    QString issuer;                  // 发单人 → fdr
    QDate issueDate{};               // the issue (purchase) date picker
    QDate delivery{};                // one delivery date for every row
    std::array<QString, 20> spare{}; // spare[i] for bz(i+1)
};

} // namespace prdx
