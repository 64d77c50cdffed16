/*
 * Describes order form three as data for OrderForm: caption, white background, table rules, header
 * controls, row geometry and row set, trailing controls, stored-line template and page builder.
 * describe fills one OrderFormDescription, and OrderFormThree keeps it in a function-local static
 * that is built on the first call and shared by every later caller. The page builder maps the
 * shown order onto an OrderFormThreePage and takes the customer from the header's first spare
 * field.
 */
#include "orders/form3/Form3Description.h"

#include "orders/form3/Form3Page.h"
#include "orders/form3/Form3Rows.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

// Short alias so that the entry tables below stay aligned.
constexpr double Song = SongPoints;

OrderFormDescription describe()
{
    OrderFormDescription d;
    d.window = window::Scrwd3;
    d.caption = QStringLiteral("生产任务单三");
    d.backColour = QColor(Qt::white);
    // The table's top rule lies at y 3240 from x 720. Line10 runs 3360 twips down the left edge,
    // and Line8 and Line9 are 120 shorter than the other column rules.
    d.rules = {
        {Ctl::HLine, u"Line1", u"", 720, 3240, 9120, 15}, {Ctl::VLine, u"Line2", u"", 3240, 3240, 15, 600},
        {Ctl::VLine, u"Line3", u"", 5400, 3240, 15, 600}, {Ctl::VLine, u"Line4", u"", 6120, 3240, 15, 600},
        {Ctl::VLine, u"Line5", u"", 8040, 3240, 15, 600}, {Ctl::VLine, u"Line6", u"", 8880, 3240, 15, 600},
        {Ctl::VLine, u"Line7", u"", 9840, 3240, 15, 600}, {Ctl::VLine, u"Line8", u"", 1560, 3240, 15, 480},
        {Ctl::VLine, u"Line9", u"", 4680, 3240, 15, 480}, {Ctl::VLine, u"Line10", u"", 720, 3240, 15, 3360},
    };
    // Matches the x of Line1 and Line10, the table's left border.
    d.numberColumnLeft = 720;
    // clang-format off
    d.header = {
        {Ctl::Label,  u"Label17",    u"请输入客户名称简码", 840,  840,  2055, 255, Song},
        {Ctl::Text,   u"Text49",     u"",                   3000, 720,  1815, 495},
        {Ctl::Button, u"Command10",  u"开始查找(&F)",       4800, 720,  1335, 495, Song},
        {Ctl::Grid,   u"DataGrid1",  u"",                   840,  1440, 2415, 1095},
        {Ctl::Text,   u"Text46",     u"",                   3960, 1320, 4935, 495, 12, CtlFlag::CentreText},
        {Ctl::Label,  u"Label19",    u"生产任务单",         5880, 1920, 975,  255},
        {Ctl::Label,  u"Label18",    u"单号",               8040, 2280, 495,  255, Song},
        {Ctl::Text,   u"Text25",     u"",                   8640, 2160, 1095, 375, Song},
        {Ctl::Date,   u"DTPicker11", u"",                   8400, 2760, 1455, 375, Song},
        {Ctl::Label,  u"Label16",    u"客户名称",           720,  2760, 975,  255, Song},
        {Ctl::Text,   u"Text42",     u"",                   1800, 2640, 2775, 495, Song},
        {Ctl::Label,  u"Label20",    u"编号",               840,  3360, 495,  255, Song},
        {Ctl::Label,  u"Label1",     u"名称",               1800, 3360, 495,  255, Song},
        {Ctl::Label,  u"Label2",     u"规格",               3600, 3360, 495,  255, Song},
        {Ctl::Label,  u"Label7",     u"单位",               4800, 3360, 495,  255, Song},
        {Ctl::Label,  u"Label3",     u"数量",               5520, 3360, 495,  255, Song},
        {Ctl::Label,  u"Label4",     u"交货期",             6360, 3360, 735,  255, Song},
        {Ctl::Label,  u"Label5",     u"颜色",               8280, 3360, 495,  255, Song},
        {Ctl::Label,  u"Label6",     u"备注",               9000, 3360, 495,  255, Song},
    };
    // Function pointers, so the geometry and row set are built only when the form calls them.
    d.rowGeometry = &OrderFormThreeRowGeometry;
    d.rows = &OrderFormThreeRows;
    d.copy = RowCopy::NameAndDate;
    // Text39 and Text57 sit hidden at 0,0; Text57 is the stamp box named below.
    d.rest = {
        {Ctl::Label,  u"Label21",   u"发单人",     7920, 6960, 735,  255, Song},
        {Ctl::Text,   u"Text32",    u"",           8880, 6960, 1335, 375, Song, CtlFlag::ReadOnly},
        {Ctl::Button, u"Command20", u"打印(&P)",   9960, 3000, 1215, 615, Song},
        {Ctl::Button, u"Command32", u"记录不打印", 9960, 3720, 1215, 615, Song},
        {Ctl::Button, u"Command21", u"退出(&X)",   9960, 4440, 1215, 615, Song},
        {Ctl::Text,   u"Text39",    u"",           0,    0,    1215, 375, Song, CtlFlag::Hidden},
        {Ctl::Text,   u"Text57",    u"",           0,    0,    1215, 375, Song, CtlFlag::Hidden},
    };
    // clang-format on
    d.stampBox = QStringLiteral("Text57");
    d.lines = &OrderFormThreeLines;
    // The bool is ignored, so either print choice yields the same single page.
    d.pages = [](const ShownOrder &order, bool) {
        const OrderHeader &h = order.header;
        // spare[0] holds the customer, which Scrwd3::header copies from Text42.
        OrderFormThreePage page{order.heading, h.number, h.spare[0], h.issueDate, h.issuer, order.rows};
        return std::vector<PageItems>{OrderFormThreePageItems(page)};
    };
    return d;
}

} // namespace

const OrderFormDescription &OrderFormThree()
{
    // C++11 makes this initialisation thread-safe and runs describe only once.
    static const OrderFormDescription d = describe();
    return d;
}

} // namespace prdx
