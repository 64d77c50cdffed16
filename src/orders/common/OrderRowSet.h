#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace prdx {

// The cells an order window's rows may have, in no particular order.
enum class RowCell
{
    Name,
    ProductButton, // "..." to the product picker
    Spec,
    Unit,
    Quantity,
    Delivery,       // date picker
    CopyButton,     // rows 2 and on
    Operator,       // the 7k−2 box
    OperatorButton, // "..." to the operator picker
    OperatorCopy,   // rows 2 and on: "同上", the operator of the row above
    Remark,
};
using RowCells = std::vector<RowCell>;

// The controls of entry row k (from 1) of an order window, by name. Every
// order window names its row boxes by one rule: 名称 `Text` 7k−6, 规格 7k−5,
// 数量 7k−4, 操作人 (颜色, 单价 on some windows) 7k−2 and 备注 7k−1; the unit
// boxes fill the numbers the rule leaves free and are listed. The buttons
// follow one numbering on every window: "..." to the product picker
// `Command` k+1, the copy button of rows 2 and on `Command1`, `Command12` …,
// "..." to the operator picker k+21, the operator's copy button k+31.
struct OrderRowNames
{
    int row = 0; // 1-based
    QString name;
    QString spec;
    QString unit;
    QString quantity;
    QString delivery; // date picker
    QString operatorName;
    QString remark;
    QString productButton;
    QString copyButton; // empty on row 1
    QString operatorButton;
    QString operatorCopyButton; // empty on row 1
    QString productTag;         // the product picker's heading for this row
    QString operatorTag;        // the operator picker's heading for this row

    // The six text boxes in the order name, spec, unit, quantity, operator, remark.
    QStringList textBoxes() const { return {name, spec, unit, quantity, operatorName, remark}; }
};

// The rows as many as the unit boxes allow.
inline constexpr int MaxOrderRows = 10;

// The names of row k (1 … MaxOrderRows) by the rule, every cell named; the
// tags are left empty.
OrderRowNames OrderRowNamesOf(int k);

// The character that stands for row k in a tag: "1" … "9", then "A" for row 10.
QString RowCharacter(int k);

using OrderRowSet = std::vector<OrderRowNames>;
using RowTag = std::function<QString(int row)>;

// Rows 1 … count named by the rule, each with the picker tags given for it.
// Only the cells a window declares are named: the rule also names controls
// a window does not have in its rows, and on some windows those names
// belong to other controls (a print button, a header date), which must
// never be taken for a row's. A tag function may be empty: the rows then
// have no such tag.
OrderRowSet MakeOrderRowSet(int count, const RowCells &cells, const RowTag &productTag = {},
                            const RowTag &operatorTag = {});

} // namespace prdx
