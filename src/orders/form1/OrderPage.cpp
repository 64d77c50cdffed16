#include "orders/form1/OrderPage.h"

#include "common/Dates.h"
#include "platform/Printer.h"
#include "platform/Services.h"

namespace prdx {

namespace {

// The grid: one head row and ten order rows, 7 mm apart, from 15 mm to 195 mm across.
constexpr double GridLeft = 855;
constexpr double GridRight = 11115;
constexpr double GridTop = 2280;
constexpr double RowPitch = 399;
constexpr double CellInset = 57;
constexpr double HeadY = 2337;
constexpr double FirstRowTextY = GridTop + RowPitch + CellInset; // 2736
constexpr int HorizontalRules = OrderPageRowCount + 2;
constexpr double GridBottom = GridTop + RowPitch * (HorizontalRules - 1); // 6669
constexpr double TextSize = 12;
constexpr double HeadingSize = 14;

struct Column
{
    double rule; // its left rule
    const char16_t *head;
    double headX;
    double textX; // its row texts
};

// Left to right. The blanks inside the heads are printed as they are.
// clang-format off
constexpr Column Columns[] = {
    {855,  u"序号",               912,  1083},
    {1425, u"名\u3000\u3000称", 1767, 1482},
    {3135, u"规 \u3000 格",      3477, 3192},
    {4845, u"单 位",              4902, 4902},
    {5529, u"数 量",              5586, 5586},
    {6213, u"交 货 期",           6384, 6270},
    {7638, u"操作人",             7809, 7695},
    {8778, u"备      注",         9177, 8835},
};
// clang-format on

PageText text(double x, double y, const QString &value, double size = TextSize)
{
    return PageText{x, y, size, value, false};
}

double rowTextY(int row) // row 1 to 10
{
    return FirstRowTextY + RowPitch * (row - 1);
}

} // namespace

PageItems OrderPageItems(const OrderPageData &data, double yOffset)
{
    PageItems page;
    page.reserve(21 + 96);

    for (int k = 0; k < HorizontalRules; ++k) {
        const double y = GridTop + RowPitch * k;
        page.emplace_back(PageRule{GridLeft, y, GridRight, y});
    }
    for (const Column &c : Columns)
        page.emplace_back(PageRule{c.rule, GridTop, c.rule, GridBottom});
    page.emplace_back(PageRule{GridRight, GridTop, GridRight, GridBottom});

    page.emplace_back(text(3990, 855, data.heading, HeadingSize));
    page.emplace_back(text(4560, 1425, QStringLiteral("生产任务单")));
    page.emplace_back(text(855, 1995, QStringLiteral("单号：")));
    page.emplace_back(text(1710, 1995, data.orderNumber));
    page.emplace_back(text(8094, 1995, QStringLiteral("发单日期：")));
    page.emplace_back(text(9234, 1995, ShortDate(data.issueDate)));
    for (const Column &c : Columns)
        page.emplace_back(text(c.headX, HeadY, QString::fromUtf16(c.head)));
    // "10" is two digits wide and stands 1 mm further left than "1" to "9".
    for (int row = 1; row <= OrderPageRowCount; ++row)
        page.emplace_back(text(row < 10 ? 1083 : 1026, rowTextY(row), QString::number(row)));
    page.emplace_back(text(8151, 6840, QStringLiteral("发单人：")));
    page.emplace_back(text(9006, 6840, data.issuer));

    for (int row = 1; row <= OrderPageRowCount; ++row) {
        const OrderPageRow &r = data.rows.at(static_cast<size_t>(row - 1));
        const QString cells[] = {r.name, r.spec, r.unit, r.quantity, ShortDate(r.delivery), r.operatorName, r.remark};
        for (size_t i = 0; i < std::size(cells); ++i)
            page.emplace_back(text(Columns[i + 1].textX, rowTextY(row), cells[i]));
    }

    return yOffset == 0 ? page : ShiftedDown(page, yOffset);
}

Status PrintOrder(const OrderPageData &data, bool twoCopies)
{
    PrinterFactory *factory = services().printers;
    std::unique_ptr<Printer> printer = factory ? factory->create() : nullptr;
    if (!printer)
        return Status::failure(QStringLiteral("没有可用的打印机。"));

    // One document: both copies on one sheet, no new page between them.
    if (Status s = PlayPage(*printer, OrderPageItems(data)); !s)
        return s;
    if (twoCopies) {
        if (Status s = PlayPage(*printer, OrderPageItems(data, SecondCopyOffset)); !s)
            return s;
    }
    return printer->endDocument();
}

} // namespace prdx
