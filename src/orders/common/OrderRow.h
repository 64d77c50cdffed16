#pragma once

#include <QDate>
#include <QString>

namespace prdx {

// One entry row of an order as the window holds it: texts exactly as typed
// (the quantity too; only its number value decides anything) and the
// delivery date of the row's date picker.
struct OrderRow
{
    QString name;         // 名称 → mc
    QString spec;         // 规格 → gg
    QString unit;         // 单位 → dw
    QString quantity;     // 数量 → sl
    QDate delivery;       // 交货期 → jhq
    QString operatorName; // 操作人 → czr
    QString remark;       // 备注 → bz
};

} // namespace prdx
