/*
 * Describes order form six as data: describe fills one OrderFormDescription with the window and
 * tab captions, the rules and controls of the header and the rest, the row geometry and row set
 * from Form6Rows, the line template, the print and save questions and a page builder. OrderFormSix
 * builds that description on its first call and gives every caller the same instance.
 */
#include "orders/form6/Form6Description.h"

#include "orders/form6/Form6Page.h"
#include "orders/form6/Form6Rows.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

// Short alias for the font size most controls in the tables below are given.
constexpr double Song = SongPoints;

OrderFormDescription describe()
{
    OrderFormDescription d;
    d.window = window::Scrwd6;
    d.caption = QStringLiteral("生产任务单六");
    // The tab control runs past the window's right and bottom edges.
    d.frame = {{Ctl::Tab, u"SSTab1", u"", 120, 120, 12000, 9000}};
    d.tab = QStringLiteral("SSTab1");
    d.tabPages = {QStringLiteral("生产任务单六"), QStringLiteral("Tab 1")};
    // Line1 runs from 240 to 9720 across the head of the table, and Line2 drops 4080 from 2280
    // down the left side; the other rules are 480 or 600 tall and mark only the head.
    d.rules = {
        {Ctl::HLine, u"Line1", u"", 240, 2280, 9480, 15}, {Ctl::VLine, u"Line2", u"", 240, 2280, 15, 4080},
        {Ctl::VLine, u"Line3", u"", 1080, 2280, 15, 480}, {Ctl::VLine, u"Line4", u"", 2760, 2280, 15, 600},
        {Ctl::VLine, u"Line5", u"", 3240, 2280, 15, 600}, {Ctl::VLine, u"Line6", u"", 5400, 2280, 15, 600},
        {Ctl::VLine, u"Line7", u"", 6120, 2280, 15, 600}, {Ctl::VLine, u"Line8", u"", 6960, 2280, 15, 600},
        {Ctl::VLine, u"Line9", u"", 9720, 2280, 15, 600}, {Ctl::VLine, u"Line10", u"", 4680, 2280, 15, 480},
    };
    // The same x as Line2, the left rule of the table.
    d.numberColumnLeft = 240;
    // clang-format off
    d.header = {
        {Ctl::Text,   u"Text46",     u"",           3000, 720,  4935, 495, 12, CtlFlag::CentreText},
        {Ctl::Label,  u"Label19",    u"生产任务单", 4920, 1320, 1215, 255, Song},
        {Ctl::Label,  u"Label18",    u"单号",       360,  1920, 495,  255, Song},
        {Ctl::Text,   u"Text25",     u"",           840,  1800, 1095, 375, Song},
        {Ctl::Label,  u"Label22",    u"发单日期：", 4560, 1920, 1095, 255, Song},
        {Ctl::Date,   u"DTPicker11", u"",           5760, 1800, 1455, 375, Song},
        {Ctl::Label,  u"Label4",     u"交货期：",   7320, 1920, 855,  255, Song},
        {Ctl::Date,   u"DTPicker1",  u"",           8280, 1800, 1455, 375, Song},
        {Ctl::Label,  u"Label20",    u"编号",       360,  2400, 495,  255, Song},
        {Ctl::Label,  u"Label1",     u"名称",       1320, 2400, 495,  255, Song},
        {Ctl::Label,  u"Label2",     u"规格",       3720, 2400, 495,  255, Song},
        {Ctl::Label,  u"Label7",     u"单位",       4920, 2400, 495,  255, Song},
        {Ctl::Label,  u"Label3",     u"数量",       5520, 2400, 495,  255, Song},
        {Ctl::Label,  u"Label5",     u"操作人",     6240, 2400, 735,  255, Song},
        {Ctl::Label,  u"Label6",     u"备注",       8040, 2400, 495,  255, Song},
    };
    d.rowGeometry = &OrderFormSixRowGeometry;
    d.rows = &OrderFormSixRows;
    // Rows copy their name from the row above, matching the 名称同上 caption of the copy buttons.
    d.copy = RowCopy::Name;
    d.rest = {
        {Ctl::Label,  u"Label21",   u"发单人",     7440, 6480, 735,  255, Song},
        {Ctl::Text,   u"Text32",    u"",           8400, 6480, 1335, 375, Song, CtlFlag::ReadOnly},
        {Ctl::Button, u"Command20", u"打印(&P)",   9960, 2520, 1215, 615, Song},
        {Ctl::Button, u"Command32", u"记录不打印", 9960, 3240, 1215, 615, Song},
        {Ctl::Button, u"Command21", u"退出(&X)",   9960, 3960, 1215, 615, Song},
        {Ctl::Text,   u"Text39",    u"",           9600, 840,  1215, 375, 12, CtlFlag::Hidden},
        {Ctl::Text,   u"Text63",    u"",           5280, 7080, 735,  375, 0, CtlFlag::Hidden},
    };
    // clang-format on
    d.deliveryBox = QStringLiteral("DTPicker1");
    // Text63, hidden in the rest table, holds the save stamp.
    d.stampBox = QStringLiteral("Text63");
    d.firstFocus = QStringLiteral("Text1");
    // Row 1 has no copy buttons: its remark box starts where they stand in the other rows.
    d.firstRemarkBox = QStringLiteral("Text6");
    // 7320 is where the operator copy button stands in the other rows; with a width of 2415 the
    // box ends at 9735, the same right edge as their remark boxes, 7800 + 1935.
    d.firstRemarkLeft = 7320;
    d.firstRemarkWidth = 2415;
    d.lines = &OrderFormSixLines;
    d.printQuestion = QStringLiteral("是否确认打印？");
    d.saveTitle = QStringLiteral("生产任务单加入");
    d.saveQuestion = QStringLiteral("是否确认加入？");
    // The product button of row 1.
    d.declineFocus = QStringLiteral("Command2");
    // The bool is ignored: each call yields one page made from the heading, the header's number,
    // dates and issuer, and the shown rows.
    d.pages = [](const ShownOrder &order, bool) {
        const OrderHeader &h = order.header;
        OrderFormSixPage page{order.heading, h.number, h.issueDate, h.delivery, h.issuer, order.rows};
        return std::vector<PageItems>{OrderFormSixPageItems(page)};
    };
    return d;
}

} // namespace

const OrderFormDescription &OrderFormSix()
{
    // A function-local static, so describe runs only on the first call and later calls return the
    // same object.
    static const OrderFormDescription d = describe();
    return d;
}

} // namespace prdx
