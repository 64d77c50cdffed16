/*
 * Builds, once, the description that OrderForm uses to lay out and run order form one. It holds
 * the ruled lines, the header and the remaining controls with their positions, fonts and flags,
 * and the row layout and row set from Form1Rows. It also holds callbacks for the line template
 * used on save and for the printed pages. OrderFormOne returns the same static instance on every
 * call, built on first use.
 */
#include "orders/form1/Form1Description.h"

#include "orders/form1/Form1Rows.h"
#include "orders/form1/OrderPage.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

constexpr double Song = SongPoints;

OrderFormDescription describe()
{
    OrderFormDescription d;
    d.window = window::Scrwd1;
    d.caption = QStringLiteral("生产任务单一");
    d.backColour = QColor(0xE0, 0xE0, 0xE0);
    d.resizable = true;
    // Each entry is kind, name, caption, then left, top, width and height. Line1 runs from 720 to
    // 10200 (720 + 9480), where Line7 stands, and Line10 is the left edge from the same top.
    d.rules = {
        {Ctl::HLine, u"Line1", u"", 720, 1800, 9480, 15},  {Ctl::VLine, u"Line2", u"", 3240, 1800, 15, 600},
        {Ctl::VLine, u"Line3", u"", 5400, 1800, 15, 600},  {Ctl::VLine, u"Line4", u"", 6120, 1800, 15, 600},
        {Ctl::VLine, u"Line5", u"", 8040, 1800, 15, 600},  {Ctl::VLine, u"Line6", u"", 9240, 1800, 15, 600},
        {Ctl::VLine, u"Line7", u"", 10200, 1800, 15, 600}, {Ctl::VLine, u"Line8", u"", 1560, 1800, 15, 480},
        {Ctl::VLine, u"Line9", u"", 4680, 1800, 15, 480},  {Ctl::VLine, u"Line10", u"", 720, 1800, 15, 4080},
    };
    // Matches the left edge of Line1 and Line10.
    d.numberColumnLeft = 720;
    // clang-format off
    d.header = {
        {Ctl::Text,  u"Text46",     u"",           3480, 600,  4935, 495, 12, CtlFlag::CentreText},
        {Ctl::Label, u"Label19",    u"生产任务单", 5400, 1200, 1215, 255, Song},
        {Ctl::Label, u"Label18",    u"单号",       840,  1440, 495,  255, Song},
        {Ctl::Text,  u"Text25",     u"",           1320, 1320, 1095, 375, Song},
        {Ctl::Label, u"Label22",    u"发单日期：", 7560, 1440, 975,  255},
        {Ctl::Date,  u"DTPicker11", u"",           8640, 1320, 1455, 375, Song},
        {Ctl::Label, u"Label20",    u"编号",       840,  1920, 495,  255, Song},
        {Ctl::Label, u"Label1",     u"名称",       1800, 1920, 615,  255, Song},
        {Ctl::Label, u"Label2",     u"规格",       3600, 1920, 495,  255, Song},
        {Ctl::Label, u"Label7",     u"单位",       4800, 1920, 495,  255, Song},
        {Ctl::Label, u"Label3",     u"数量",       5520, 1920, 495,  255, Song},
        {Ctl::Label, u"Label4",     u"交货期",     6360, 1920, 735,  255, Song},
        {Ctl::Label, u"Label5",     u"操作人",     8160, 1920, 855,  255, Song},
        {Ctl::Label, u"Label6",     u"备注",       9360, 1920, 735,  255, Song},
    };
    d.rowGeometry = &OrderFormOneRowGeometry;
    d.rows = &OrderFormOneRows;
    // Matches the rows' copy button, captioned "名日同上".
    d.copy = RowCopy::NameAndDate;
    d.rest = {
        {Ctl::Label,  u"Label21",   u"发单人",     8040,  6360, 735,  255, Song},
        {Ctl::Text,   u"Text32",    u"",           8880,  6240, 1335, 375, Song, CtlFlag::ReadOnly},
        {Ctl::Button, u"Command20", u"打印(&P)",   10440, 2280, 1215, 615},
        {Ctl::Button, u"Command32", u"记录不打印", 10440, 3000, 1215, 615},
        {Ctl::Button, u"Command21", u"退出(&X)",   10440, 3840, 1215, 615},
        {Ctl::Button, u"Command33", u"A4打两份",   10440, 4800, 1215, 615},
        {Ctl::Text,   u"Text39",    u"Text39",     10080, 360,  1215, 375, 12, CtlFlag::Hidden},
        {Ctl::Text,   u"Text63",    u"Text63",     7080,  6480, 615,  270, Song, CtlFlag::Hidden},
    };
    // clang-format on
    d.stampBox = QStringLiteral("Text63");
    d.firstFocus = QStringLiteral("Text1");
    // A function-local static, so the reference stays valid after the lambda returns; it is the
    // default template, as OrderFormOneLines also uses.
    d.lines = []() -> const OrderLineTemplate & {
        static const OrderLineTemplate plain;
        return plain;
    };
    d.twoCopiesButton = QStringLiteral("Command33");
    d.printQuestion = QStringLiteral("是否确认打印？");
    // The product button of row 1.
    d.declineFocus = QStringLiteral("Command2");
    // Copies as many rows as both the page's ten and the order hold; page rows beyond the order's
    // keep their default, empty values. Either choice gives a single page, with the second copy on
    // the same sheet.
    d.pages = [](const ShownOrder &order, bool twoCopies) {
        OrderPageData page;
        page.heading = order.heading;
        page.orderNumber = order.header.number;
        page.issueDate = order.header.issueDate;
        page.issuer = order.header.issuer;
        for (size_t i = 0; i < page.rows.size() && i < order.rows.size(); ++i)
            page.rows[i] = order.rows[i];
        return std::vector<PageItems>{twoCopies ? OrderPageTwoCopiesItems(page) : OrderPageItems(page)};
    };
    return d;
}

} // namespace

const OrderFormDescription &OrderFormOne()
{
    // Built on the first call and kept for the program's life, so references to it and to its
    // parts stay valid.
    static const OrderFormDescription d = describe();
    return d;
}

} // namespace prdx
