#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

namespace prdx {

// One line of table scrwb. The order windows add lines by column position,
// so byPosition() follows the table's 33 columns exactly.
struct OrderLineRecord
{
    static constexpr int ColumnCount = 33;
    static constexpr int SpareCount = 20;

    QString xtbh;                           // 0  save stamp, 14 digits
    QString bh;                             // 1  order number as typed
    QDate fdrq;                             // 2  issue date
    QString mc;                             // 3
    QString gg;                             // 4
    QString dw;                             // 5
    QString sl;                             // 6  quantity as typed
    QDate jhq;                              // 7  delivery date
    QString czr;                            // 8
    QString bz;                             // 9
    QString fdr;                            // 10
    std::optional<QDate> sjjhq;             // 11 actual delivery date; none while not delivered
    QString zt;                             // 12 status word
    std::array<QVariant, SpareCount> spare; // 13..32 bz1..bz20; a null QVariant stores no value

    // The spare columns filled with their own names, "bz1" … "bz20": the
    // readers of the table expect a text in each.
    static std::array<QVariant, SpareCount> spareNames();

    QVariantList byPosition() const;
};

} // namespace prdx
