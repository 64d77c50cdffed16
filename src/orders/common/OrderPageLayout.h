#pragma once

#include "orders/common/OrderRow.h"
#include "platform/PrintPage.h"

#include <QString>

namespace prdx {

// The distance between two neighbouring rules of a ruled order table (7 mm).
inline constexpr double OrderRowPitch = RuledRowPitch;
// The size of an order page's heading, the company's name.
inline constexpr double HeadingPoints = 14;

// The ruled order page the order forms share, in twips: a head row and ten
// order rows 7 mm apart from 40 mm down, from 15 mm to 195 mm across; the
// columns from the row number to the quantity; above the table the heading
// (the own company's name, 14 points), the title "生产任务单" and "单号："
// with the order number; below it "发单人：" with the issuer. A form appends
// its own columns and the rest of its header line.
RuledTableLayout SharedOrderPageLayout(const QString &heading, const QString &orderNumber, const QString &issuer);

// What a printed order goes by in the print queue: "生产任务单 0012", or
// "生产任务单" without a number.
QString OrderDocumentName(const QString &number);

// One text of an order page, in the pages' size unless told.
PageText OrderPageText(double x, double y, const QString &value, double size = PagePoints);

// What a row prints in its cells, left to right: name, specification, unit,
// quantity, the row's delivery date where the page has a date column, the
// 7k−2 box (operator or colour) and the remark.
enum class RowDateColumn
{
    Without,
    With
};
std::vector<QString> OrderRowPageCells(const OrderRow &row, RowDateColumn date);

// A column whose head and cells both start one inset inside its left rule,
// as on the pages whose heads stand where their cells do.
RuledColumn InsetOrderColumn(double rule, const QString &head);

} // namespace prdx
