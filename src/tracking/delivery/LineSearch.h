#pragma once

#include "platform/RecordSetModel.h"
#include "tables/OrderLinesTable.h"

#include <QString>
#include <QVector>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace prdx {

class DataGrid;
class WindowTable;

// The order table that the search, delivery and correction windows read.
inline const QString &OrderLineTable = OrderLinesTable::Name;

// Grid columns of the order lines, by field, with the captions and date
// forms that the query window's grid uses for them.
QVector<GridColumn> OrderLineGridColumns(std::initializer_list<const char16_t *> fields);

// Sizes the grid's columns in the proportions of the query window's widths
// for the same fields, so that together they fill the grid and every column
// shows without scrolling.
void FitOrderLineColumns(DataGrid *grid);

enum class LineSearchOutcome
{
    Found,
    NothingFoundYes, // the box is emptied; every line is shown again
    NothingFoundNo,  // the boxes stay; every line is shown again
    Refused,         // told; every line is shown again
};

// Makes the lines that meet `criteria` the table's record set, the first
// current. A search the database refuses is told ("查询失败：" and the reason),
// and so is nothing found: `question` is asked under `title` (Yes/No,
// question icon); Yes empties `box` and puts the focus into it, and with
// either answer every line is shown again. Without a connection (already
// told at opening) nothing happens.
LineSearchOutcome SearchOrderLines(WindowTable &table, const OrderLineCriteria &criteria, QLineEdit *box,
                                   const QString &question, const QString &title);

// 刷新: empties `box`, puts the focus into it and shows every line again.
void ShowEveryOrderLine(WindowTable &table, QLineEdit *box);

} // namespace prdx
