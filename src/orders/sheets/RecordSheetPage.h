#pragma once

#include "orders/common/OrderLineRecord.h"
#include "platform/PrintPage.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace prdx {

// A production record sheet as its window holds it when printing: the
// twenty entry boxes, the two dates and the heading, exactly as typed.
struct RecordSheet
{
    QString heading;                     // the company line, or the firm's fixed name
    QString number;                      // 生产编号 (Text1)
    QString person;                      // 生产部负责人 (Text2)
    QDate orderDate;                     // 下单日期 (DTPicker1)
    QString buyer;                       // 购货单位 (Text3)
    QDate deliveryDate;                  // 交货日期 (DTPicker2)
    QString name;                        // 名称 (Text4)
    QString spec;                        // 规格型号 (Text5)
    QString unit;                        // 单位 (Text6)
    QString quantity;                    // 数量 (Text7)
    QString remark;                      // 备注 or 特殊要求 (Text8)
    std::array<QString, 3> columns{};    // the three columns beside the remark (Text9 to Text11)
    std::array<QString, 9> components{}; // the nine component lines (Text12 to Text20)
};

// The texts a sheet prints around its values.
struct RecordSheetCaptions
{
    // The fifth row: one text across the row from its left cell, or four,
    // one for each cell (the remark's and the three columns').
    std::vector<QString> columnHeads;
    // The captions of the nine component lines.
    std::array<QString, 9> components{};
};

// The heads of the item row, one text whose blanks place 名称, 规格型号,
// 单位 and 数量 over their cells.
extern const QString RecordSheetItemHeads;

// The printed sheet, in printing order: the heading and the title, the 21
// rules of the grid (twelve across, top to bottom, then nine down), then
// every text of the grid row by row, the component lines of the left half
// before those of the right half.
PageItems RecordSheetPage(const RecordSheetCaptions &captions, const RecordSheet &sheet);

// The one order line a sheet is stored as. `stampText` is the text whose
// leading number goes into xtbh; the production number goes into bh, both
// as StoredProductionNumber gives them. The spare fields after the twelve
// values stay without value.
OrderLineRecord RecordSheetLine(const RecordSheet &sheet, const QString &stampText);

} // namespace prdx
