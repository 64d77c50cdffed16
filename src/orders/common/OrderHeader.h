#pragma once

#include <QString>

namespace prdx {

// What an order's lines take from the window's header: the order number as
// typed (stored as text, "0012" stays "0012") and the issuer.
struct OrderHeader
{
    QString number; // 单号 → bh
    QString issuer; // 发单人 → fdr
};

} // namespace prdx
