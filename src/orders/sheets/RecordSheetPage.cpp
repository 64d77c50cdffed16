#include "orders/sheets/RecordSheetPage.h"

#include "common/Dates.h"
#include "orders/common/OrderPageLayout.h"
#include "orders/common/OrderWriter.h"
#include "orders/sheets/ProductionNumber.h"

namespace prdx {

// clang-format off
const QString RecordSheetItemHeads = QStringLiteral(
    "       名称\u3000\u3000\u3000        \u3000          规格型号      \u3000\u3000\u3000        单位\u3000\u3000 \u3000数量  ");
// clang-format on

namespace {

// The grid, in twips on whole millimetres: eleven rows 7 mm apart between
// 15 and 195 mm across and 40 and 117 mm down.
constexpr double Left = 855;
constexpr double Right = 11115;
constexpr double Top = 2280;
constexpr int RowCount = 11;
constexpr double Bottom = Top + OrderRowPitch * RowCount; // 6669

// The rules that cross the rows, left to right: x and the rows they span.
struct Crossing
{
    double x;
    double top;
    double bottom;
};
constexpr Crossing Crossings[] = {
    {Left, Top, Bottom}, {1995, Top, 3078},    {4275, Top, 2679},    {5928, Top, 2679},    {8493, Top, Bottom},
    {9633, Top, 3876},   {Right, Top, Bottom}, {3420, 3078, Bottom}, {5985, 3876, Bottom},
};

// Where the texts of the lower rows start: the four cells of rows 5 to 11.
constexpr double CellX[] = {912, 3477, 6042, 8607};

double rowY(int row) // 1 to 11
{
    return Top + CellInset + OrderRowPitch * (row - 1);
}

PageText text(double x, double y, const QString &value, double size = PagePoints)
{
    return PageText{x, y, size, value, false};
}

} // namespace

PageItems RecordSheetPage(const RecordSheetCaptions &captions, const RecordSheet &sheet)
{
    PageItems page;
    page.reserve(64);
    page.emplace_back(text(3990, 855, sheet.heading, HeadingPoints));
    page.emplace_back(text(4560, 1425, QStringLiteral("生产任务记录表")));

    for (int k = 0; k <= RowCount; ++k)
        page.emplace_back(PageRule{Left, Top + OrderRowPitch * k, Right, Top + OrderRowPitch * k});
    for (const Crossing &c : Crossings)
        page.emplace_back(PageRule{c.x, c.top, c.x, c.bottom});

    // Rows 1 and 2: the order's header, its labels with the narrow colon.
    page.emplace_back(text(912, rowY(1), QStringLiteral("生产编号:")));
    page.emplace_back(text(2052, rowY(1), sheet.number));
    page.emplace_back(text(4332, rowY(1), QStringLiteral("生产部负责人:")));
    page.emplace_back(text(5985, rowY(1), sheet.person));
    page.emplace_back(text(8550, rowY(1), QStringLiteral("下单日期:")));
    page.emplace_back(text(9690, rowY(1), ShortDate(sheet.orderDate)));
    page.emplace_back(text(912, rowY(2), QStringLiteral("购货单位:")));
    page.emplace_back(text(2052, rowY(2), sheet.buyer));
    page.emplace_back(text(8550, rowY(2), QStringLiteral("交货日期:")));
    page.emplace_back(text(9690, rowY(2), ShortDate(sheet.deliveryDate)));

    // Rows 3 and 4: the item.
    page.emplace_back(text(912, rowY(3), RecordSheetItemHeads));
    page.emplace_back(text(912, rowY(4), sheet.name));
    page.emplace_back(text(4332, rowY(4), sheet.spec));
    page.emplace_back(text(8835, rowY(4), sheet.unit));
    page.emplace_back(text(9975, rowY(4), sheet.quantity));

    // Rows 5 and 6: the remark and the three columns, heads over values.
    for (size_t i = 0; i < captions.columnHeads.size() && i < std::size(CellX); ++i)
        page.emplace_back(text(CellX[i], rowY(5), captions.columnHeads[i]));
    page.emplace_back(text(CellX[0], rowY(6), sheet.remark));
    for (size_t i = 0; i < sheet.columns.size(); ++i)
        page.emplace_back(text(CellX[i + 1], rowY(6), sheet.columns[i]));

    // Rows 7 to 11: five component lines on the left, four on the right.
    for (size_t i = 0; i < sheet.components.size(); ++i) {
        const bool left = i < 5;
        const int row = 7 + int(left ? i : i - 5);
        page.emplace_back(text(CellX[left ? 0 : 2], rowY(row), captions.components[i]));
        page.emplace_back(text(CellX[left ? 1 : 3], rowY(row), sheet.components[i]));
    }
    return page;
}

OrderLineRecord RecordSheetLine(const RecordSheet &sheet, const QString &stampText)
{
    OrderLineRecord r;
    r.xtbh = StoredProductionNumber(stampText);
    r.bh = StoredProductionNumber(sheet.number);
    r.fdrq = sheet.orderDate;
    r.mc = sheet.name;
    r.gg = sheet.spec;
    r.dw = sheet.unit;
    r.sl = sheet.quantity;
    r.jhq = sheet.deliveryDate;
    r.czr = sheet.person;
    r.bz = sheet.remark;
    r.fdr = QStringLiteral("fdr");
    r.zt = QString::fromUtf16(NotDelivered);
    r.spare[0] = sheet.buyer;
    for (size_t i = 0; i < sheet.columns.size(); ++i)
        r.spare[1 + i] = sheet.columns[i];
    for (size_t i = 0; i < sheet.components.size(); ++i)
        r.spare[4 + i] = sheet.components[i];
    return r;
}

} // namespace prdx
