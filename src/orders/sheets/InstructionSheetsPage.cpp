#include "orders/sheets/InstructionSheetsPage.h"

#include <cmath>
#include <limits>
#include <span>

namespace prdx {

namespace {

// A printed text: a fixed caption, or the text of the named box.
enum class From
{
    Caption,
    Box
};

struct SheetText
{
    double x;
    double y;
    double points;
    From from;
    const char16_t *text;
};

constexpr double Title1 = FirstSheetTitlePoints;
constexpr double Title2 = SecondSheetTitlePoints;
constexpr double Body = SheetPoints;
constexpr From C = From::Caption;
constexpr From B = From::Box;

// The first sheet: a frame of six rows 513 twips (9 mm) apart from y 1026
// to 4104, x 570 to 11400. Its inner rules lie on tenths of a millimetre
// (multiples of 5.7 twips); a text stands 57 twips right of a rule on a
// whole millimetre and 5.7 twips right of one on a tenth.
constexpr PageRule FirstSheetRules[] = {
    {570, 1026, 11400, 1026},     {570, 1539, 11400, 1539},     {570, 2052, 11400, 2052},
    {570, 2565, 11400, 2565},     {570, 3078, 11400, 3078},     {570, 3591, 11400, 3591},
    {570, 4104, 11400, 4104},     {570, 1026, 570, 4104},       {1140, 2052, 1140, 3591},
    {1425, 1026, 1425, 2052},     {2462.4, 2052, 2462.4, 3078}, {2889.9, 1026, 2889.9, 2052},
    {3032.4, 2052, 3032.4, 3078}, {3744.9, 1026, 3744.9, 2052}, {4354.8, 2052, 4354.8, 3078},
    {4924.8, 2052, 4924.8, 3078}, {5819.7, 1026, 5819.7, 2052}, {6247.2, 1026, 6247.2, 3591},
    {6817.2, 2052, 6817.2, 3078}, {1995, 3591, 1995, 4104},     {8139.6, 1026, 8139.6, 3078},
    {8749.5, 1026, 8749.5, 3078}, {9604.5, 2052, 9604.5, 3078}, {10459.5, 2052, 10459.5, 3078},
    {11400, 1026, 11400, 4104},
};

constexpr SheetText FirstSheetTexts[] = {
    {4560, 228, Title1, C, u"二楼打粉生产指令单"},
    // Rows 1 and 2: four labels, each followed by its value.
    {627, 1083, Body, C, u"胶料名称"},
    {1482, 1083, Body, B, u"Text1"},
    {2895.6, 1083, Body, C, u"颜料"},
    {3750.6, 1083, Body, B, u"Text8"},
    {5825.4, 1083, Body, C, u"锅数"},
    {6252.9, 1083, Body, B, u"Text14"},
    {8145.3, 1083, Body, C, u"序号"},
    {8755.2, 1083, Body, B, u"Text10"},
    {627, 1596, Body, C, u"牌号"},
    {1482, 1596, Body, B, u"Text3"},
    {2895.6, 1596, Body, C, u"生产机号"},
    {3750.6, 1596, Body, B, u"Text20"},
    {5825.4, 1596, Body, C, u"油稳"},
    {6252.9, 1596, Body, B, u"Text16"},
    {8145.3, 1596, Body, C, u"粉稳"},
    {8755.2, 1596, Body, B, u"Text9"},
    // Rows 3 and 4, column by column: the numbered entries, then the fillers.
    {627, 2109, Body, C, u"1号"},
    {1197, 2109, Body, B, u"Text4"},
    {627, 2622, Body, C, u"2号"},
    {1197, 2622, Body, B, u"Text11"},
    {2468.1, 2109, Body, C, u"3号"},
    {3038.1, 2109, Body, B, u"Text17"},
    {2468.1, 2622, Body, C, u"4号"},
    {3038.1, 2622, Body, B, u"Text22"},
    {4360.5, 2109, Body, C, u"5号"},
    {4930.5, 2109, Body, B, u"Text5"},
    {4360.5, 2622, Body, C, u"6号"},
    {4930.5, 2622, Body, B, u"Text12"},
    {6252.9, 2109, Body, C, u"7号"},
    {6822.9, 2109, Body, B, u"Text18"},
    {6252.9, 2622, Body, C, u"8号"},
    {6822.9, 2622, Body, B, u"Text23"},
    {8145.3, 2109, Body, C, u"重钙"},
    {8755.2, 2109, Body, B, u"Text25"},
    {8145.3, 2622, Body, C, u"轻钙"},
    {8755.2, 2622, Body, B, u"Text36"},
    {9610.2, 2109, Body, C, u"纳米钙"},
    {10465.2, 2109, Body, B, u"Text37"},
    {9610.2, 2622, Body, C, u"滑石粉"},
    {10465.2, 2622, Body, B, u"Text38"},
    // Row 5: "温度/时间" stands inside the value cell of "小料", with no rule before it.
    {627, 3135, Body, C, u"小料"},
    {1197, 3135, Body, B, u"Text7"},
    {5215.5, 3135, Body, C, u"温度/时间"},
    {6252.9, 3135, Body, B, u"Text39"},
    // Row 6.
    {627, 3648, Body, C, u"生产事项备注"},
    {2052, 3648, Body, B, u"Text19"},
};

// The second sheet: a frame of three rows from y 4845 to 6384, its title
// 228 twips below the first sheet's bottom rule. Everything lies on whole
// millimetres.
constexpr PageRule SecondSheetRules[] = {
    {570, 4845, 11400, 4845}, {570, 5358, 11400, 5358},   {570, 5871, 11400, 5871},   {570, 6384, 11400, 6384},
    {570, 4845, 570, 6384},   {1425, 4845, 1425, 6384},   {3420, 4845, 3420, 5871},   {4275, 4845, 4275, 5358},
    {6270, 4845, 6270, 5358}, {7125, 4845, 7125, 5358},   {8550, 4845, 8550, 5358},   {9405, 4845, 9405, 5358},
    {4560, 5358, 4560, 5871}, {5700, 5358, 5700, 5871},   {6840, 5358, 6840, 5871},   {7980, 5358, 7980, 5871},
    {9120, 5358, 9120, 5871}, {10260, 5358, 10260, 5871}, {11400, 4845, 11400, 6384},
};

constexpr SheetText SecondSheetTexts[] = {
    {4560, 4332, Title2, C, u"一楼生产车间指令单"},
    {627, 4902, Body, C, u"胶料品名"},
    {1482, 4902, Body, B, u"Text26"},
    {3477, 4902, Body, C, u"生产包数"},
    {4332, 4902, Body, B, u"Text28"},
    {6327, 4902, Body, C, u"颜色"},
    {7182, 4902, Body, B, u"Text27"},
    {8607, 4902, Body, C, u"包装袋"},
    {9462, 4902, Body, B, u"Text29"},
    // Seven die-head temperatures, each at the start of its own 20 mm cell.
    {627, 5415, Body, C, u"机器温度"},
    {1482, 5415, Body, C, u"模头℃"},
    {3477, 5415, Body, B, u"Text40"},
    {4617, 5415, Body, B, u"Text41"},
    {5757, 5415, Body, B, u"Text42"},
    {6897, 5415, Body, B, u"Text43"},
    {8037, 5415, Body, B, u"Text44"},
    {9177, 5415, Body, B, u"Text45"},
    {10317, 5415, Body, B, u"Text46"},
    {627, 5928, Body, C, u"注意事项"},
    {1482, 5928, Body, B, u"Text30"},
};

void addSheet(PageItems &page, std::span<const PageRule> rules, std::span<const SheetText> texts,
              const std::function<QString(const QString &)> &boxText)
{
    for (const PageRule &rule : rules)
        page.emplace_back(rule);
    for (const SheetText &t : texts) {
        const QString text = QString::fromUtf16(t.text);
        page.emplace_back(PageText{t.x, t.y, t.points, t.from == From::Box ? boxText(text) : text, true});
    }
}

} // namespace

PageItems InstructionSheetsPage(const std::function<QString(const QString &)> &boxText)
{
    PageItems page;
    page.reserve(std::size(FirstSheetRules) + std::size(FirstSheetTexts) + std::size(SecondSheetRules) +
                 std::size(SecondSheetTexts));
    addSheet(page, FirstSheetRules, FirstSheetTexts, boxText);
    addSheet(page, SecondSheetRules, SecondSheetTexts, boxText);
    return page;
}

std::optional<std::int32_t> WholeTwipsOffset(double twips)
{
    if (!std::isfinite(twips))
        return std::nullopt;
    double whole = std::round(twips); // halves away from zero ...
    if (std::fabs(twips - std::trunc(twips)) == 0.5)
        whole = 2 * std::round(twips / 2); // ... except that a half goes to the even neighbour
    if (whole < double(std::numeric_limits<std::int32_t>::min()) ||
        whole > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

} // namespace prdx
