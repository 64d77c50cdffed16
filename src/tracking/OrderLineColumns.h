#pragma once

#include "platform/RecordSetModel.h"
#include "platform/XlsxWriter.h"

#include <QString>
#include <array>

namespace prdx {

// One column of the order lines as the query window's grid shows them and
// its export writes them.
struct OrderLineColumn
{
    const char16_t *caption;
    const char16_t *field; // of the order lines
    int width;             // twips
    bool isDate;           // a stored date, shown as yyyy/M/d
};

inline constexpr int OrderLineColumnCount = 24;

// The 24 columns in their order. bz7, bz12, bz13 and bz15 to bz20 are not
// among them; the captions jump from "备注六" to "备注八" and end with "备注14".
const std::array<OrderLineColumn, OrderLineColumnCount> &orderLineColumns();

// The same columns for a grid.
QVector<GridColumn> orderLineGridColumns();

// The same columns for a workbook: the export writes what the grid shows.
QVector<XlsxColumn> orderLineExportColumns();

} // namespace prdx
