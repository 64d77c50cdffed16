#include "orders/form3/Form3Page.h"

#include "common/Dates.h"
#include "orders/form3/Form3Rows.h"
#include "platform/Printer.h"
#include "platform/Services.h"

#include <iterator>

namespace prdx {

namespace {

// The table: a head band and eight row bands 7 mm apart, from 15 mm to 195 mm
// across, its top at 54 mm so that the customer line fits above it. Every
// head, row number and cell text stands 1 mm inside its cell.
constexpr double Top = 3078;
constexpr double Right = 11115;
constexpr double Pitch = 399;
constexpr double Inset = 57;
constexpr double HeadingSize = 14;
constexpr double TextSize = 12;

struct Column
{
    double rule; // its left rule
    const char16_t *head;
};

// Left to right; the blanks inside the heads are printed as they are.
constexpr Column Columns[] = {
    {855, u"序号"},   {1425, u"名称"},   {3135, u" 规 格"}, {4845, u"单 位"},
    {5529, u"数 量"}, {6213, u"交货期"}, {7638, u"颜色"},   {8778, u"备注"},
};
constexpr int Bands = OrderFormThreeRowCount + 1;

PageText text(double x, double y, const QString &value, double size = TextSize)
{
    return PageText{x, y, size, value, false};
}

double bandTextY(int band) // 0: the heads; k: row k
{
    return Top + Pitch * band + Inset;
}

} // namespace

PageItems OrderFormThreePageItems(const OrderFormThreePage &page)
{
    PageItems items;
    items.reserve(19 + 82);

    const double left = Columns[0].rule;
    const double bottom = Top + Pitch * Bands;
    for (int k = 0; k <= Bands; ++k)
        items.emplace_back(PageRule{left, Top + Pitch * k, Right, Top + Pitch * k});
    for (const Column &c : Columns)
        items.emplace_back(PageRule{c.rule, Top, c.rule, bottom});
    items.emplace_back(PageRule{Right, Top, Right, bottom});

    items.emplace_back(text(3990, 855, page.heading, HeadingSize));
    items.emplace_back(text(4560, 1425, QStringLiteral("生产任务单")));
    items.emplace_back(text(8094, 1995, QStringLiteral("编  号：")));
    items.emplace_back(text(9234, 1995, page.orderNumber));
    items.emplace_back(text(855, 2565, QStringLiteral("客户名称：")));
    items.emplace_back(text(2280, 2565, page.customer));
    items.emplace_back(text(8094, 2565, QStringLiteral("发单日期：")));
    items.emplace_back(text(9234, 2565, ShortDate(page.issueDate)));
    for (const Column &c : Columns)
        items.emplace_back(text(c.rule + Inset, bandTextY(0), QString::fromUtf16(c.head)));
    for (int row = 1; row <= OrderFormThreeRowCount; ++row)
        items.emplace_back(text(Columns[0].rule + Inset, bandTextY(row), QString::number(row)));
    items.emplace_back(text(8151, 6840, QStringLiteral("发单人：")));
    items.emplace_back(text(9006, 6840, page.issuer));

    for (int row = 1; row <= OrderFormThreeRowCount; ++row) {
        const OrderRow r = size_t(row - 1) < page.rows.size() ? page.rows[size_t(row - 1)] : OrderRow{};
        const QString cells[] = {r.name, r.spec, r.unit, r.quantity, ShortDate(r.delivery), r.operatorName, r.remark};
        for (size_t i = 0; i < std::size(cells); ++i)
            items.emplace_back(text(Columns[i + 1].rule + Inset, bandTextY(row), cells[i]));
    }
    return items;
}

Status PrintOrderFormThree(const OrderFormThreePage &page)
{
    PrinterFactory *factory = services().printers;
    std::unique_ptr<Printer> printer = factory ? factory->create() : nullptr;
    if (!printer)
        return Status::failure(QStringLiteral("没有可用的打印机。"));
    if (Status s = PlayPage(*printer, OrderFormThreePageItems(page)); !s)
        return s;
    return printer->endDocument();
}

} // namespace prdx
