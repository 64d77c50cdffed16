/*
 * Builds order form six's window control by control and runs its two ways of storing an order. The
 * constructor lays out the tab page, wires the ten rows to their copy buttons, connects the three
 * buttons and sets the Enter chain. onLoad opens the window's database, fills the defaults and
 * sets both dates. The save button and the print button both end in saveOrderLines, which hands
 * the header read from the boxes, the rows and the line template to SaveOrderRows. m_db is
 * assigned only in onLoad, so a save needs onLoad to have run first.
 */
#include "orders/form6/Scrwd6.h"

#include "orders/common/OrderDefaultsMessages.h"
#include "orders/common/OrderEnterChain.h"
#include "orders/common/OrderWindowSteps.h"
#include "orders/common/OrderWriter.h"
#include "orders/common/PrintThenSave.h"
#include "orders/form6/Form6Page.h"
#include "orders/form6/Form6Rows.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

// The tab control is found by this name when its pages are built.
const QString Tab = QStringLiteral("SSTab1");
// Titles of the question boxes; SaveTitle also heads the report of a failed save.
const QString SaveTitle = QStringLiteral("生产任务单加入");
const QString PrintTitle = QStringLiteral("生产任务单打印");
// The product button of row 1, where the focus goes when the user says No.
const QString FirstProductButton = QStringLiteral("Command2");

// Rows, twips on the tab page.
constexpr int RowTop = 2760;
// Boxes are 375 twips tall but rows stand 360 apart, so neighbouring rows' boxes overlap by 15
// twips, the thickness of the page's rules.
constexpr int RowPitch = 360;
constexpr int RowHeight = 375;
// Row 1 has no copy buttons: its remark box starts where they stand in the other rows.
constexpr int FirstRemarkLeft = 7320;
constexpr int FirstRemarkWidth = 2415;

} // namespace

// m_rows is built from the row set before the body runs. The body must call buildLayout before
// wire and connect, because button() and the row wiring find controls by name, and those controls
// exist only once the layout is built.
Scrwd6::Scrwd6()
    : Form(window::Scrwd6)
    , m_rows(this, OrderFormSixRows())
{
    setWindowTitle(QStringLiteral("生产任务单六"));
    buildLayout();
    m_rows.wire(RowCopy::Name);

    // Command32 is "记录不打印", which stores without printing; Command20 prints and then stores;
    // Command21 closes the window.
    connect(button(QStringLiteral("Command32")), &QPushButton::clicked, this, &Scrwd6::askAndSave);
    connect(button(QStringLiteral("Command20")), &QPushButton::clicked, this, &Scrwd6::printOrder);
    connect(button(QStringLiteral("Command21")), &QPushButton::clicked, this, &Scrwd6::unloadForm);

    // Form one's chain: down the quantities through the next rows' copy
    // buttons to "打印(&P)", and the short chain of the unit boxes of rows 1 and 3.
    setEnterLinks(OrderRowEnterLinks(OrderFormSixRows(), QStringLiteral("Command20")));
}

// Defined here rather than in the header because deleting through unique_ptr<Database> needs the
// complete type, and the header only forward-declares Database.
Scrwd6::~Scrwd6() = default;

void Scrwd6::buildLayout()
{
    // The tab's right edge at 120 + 12000 = 12120 and its bottom at 120 + 9000 = 9120 lie beyond
    // these 11880 and 8490.
    setClientSizeTwips(11880, 8490);
    // The tab control runs past the window's right and bottom edges.
    build({{Ctl::Tab, Tab, u"", 120, 120, 12000, 9000}});
    // Every control below is parented to this first page; the second page is created and left
    // empty.
    QWidget *page = buildTabPage(Tab, QStringLiteral("生产任务单六"));
    (void)buildTabPage(Tab, QStringLiteral("Tab 1"));

    // The rules on the page first, so that the controls lie over them.
    const std::initializer_list<ControlSpec> rules = {
        {Ctl::HLine, u"Line1", u"", 240, 2280, 9480, 15}, {Ctl::VLine, u"Line2", u"", 240, 2280, 15, 4080},
        {Ctl::VLine, u"Line3", u"", 1080, 2280, 15, 480}, {Ctl::VLine, u"Line4", u"", 2760, 2280, 15, 600},
        {Ctl::VLine, u"Line5", u"", 3240, 2280, 15, 600}, {Ctl::VLine, u"Line6", u"", 5400, 2280, 15, 600},
        {Ctl::VLine, u"Line7", u"", 6120, 2280, 15, 600}, {Ctl::VLine, u"Line8", u"", 6960, 2280, 15, 600},
        {Ctl::VLine, u"Line9", u"", 9720, 2280, 15, 600}, {Ctl::VLine, u"Line10", u"", 4680, 2280, 15, 480},
    };
    // Line2 runs down 4080 twips from 2280 to 6360, the foot of row ten.
    for (const ControlSpec &rule : rules)
        buildControl(page, rule);
    // Across the row-number column: under the heads and at the foot of every row.
    buildControl(page, {Ctl::HLine, u"Line11", u"", 240, 2760, 840, 15});
    // k from 1 to 10 gives Line12 to Line21 at 2760 + 360k; for example, k = 10 gives 6360, the
    // foot of row ten. With Line11 at 2760, these make eleven rules bounding ten rows.
    for (int k = 1; k <= OrderFormSixRowCount; ++k)
        buildControl(page, {Ctl::HLine, QStringLiteral("Line%1").arg(11 + k), u"", 240, 2760 + RowPitch * k, 840, 15});

    // clang-format off
    const std::initializer_list<ControlSpec> header = {
        {Ctl::Text,   u"Text46",     u"",           3000, 720,  4935, 495, 12, CtlFlag::CentreText},
        {Ctl::Label,  u"Label19",    u"生产任务单", 4920, 1320, 1215, 255, SongPoints},
        {Ctl::Label,  u"Label18",    u"单号",       360,  1920, 495,  255, SongPoints},
        {Ctl::Text,   u"Text25",     u"",           840,  1800, 1095, 375, SongPoints},
        {Ctl::Label,  u"Label22",    u"发单日期：", 4560, 1920, 1095, 255, SongPoints},
        {Ctl::Date,   u"DTPicker11", u"",           5760, 1800, 1455, 375, SongPoints},
        {Ctl::Label,  u"Label4",     u"交货期：",   7320, 1920, 855,  255, SongPoints},
        {Ctl::Date,   u"DTPicker1",  u"",           8280, 1800, 1455, 375, SongPoints},
        {Ctl::Label,  u"Label20",    u"编号",       360,  2400, 495,  255, SongPoints},
        {Ctl::Label,  u"Label1",     u"名称",       1320, 2400, 495,  255, SongPoints},
        {Ctl::Label,  u"Label2",     u"规格",       3720, 2400, 495,  255, SongPoints},
        {Ctl::Label,  u"Label7",     u"单位",       4920, 2400, 495,  255, SongPoints},
        {Ctl::Label,  u"Label3",     u"数量",       5520, 2400, 495,  255, SongPoints},
        {Ctl::Label,  u"Label5",     u"操作人",     6240, 2400, 735,  255, SongPoints},
        {Ctl::Label,  u"Label6",     u"备注",       8040, 2400, 495,  255, SongPoints},
    };
    // clang-format on
    for (const ControlSpec &c : header)
        buildControl(page, c);

    // Must come before the next line, which looks up Text6 among the boxes built here and replaces
    // the geometry the shared row geometry gave it.
    m_rows.build(OrderFormSixRowGeometry(), page);
    box(QStringLiteral("Text6"))->setGeometry(px(FirstRemarkLeft), px(RowTop), px(FirstRemarkWidth), px(RowHeight));

    // clang-format off
    const std::initializer_list<ControlSpec> rest = {
        {Ctl::Label,  u"Label21",   u"发单人",     7440, 6480, 735,  255, SongPoints},
        {Ctl::Text,   u"Text32",    u"",           8400, 6480, 1335, 375, SongPoints, CtlFlag::ReadOnly},
        {Ctl::Button, u"Command20", u"打印(&P)",   9960, 2520, 1215, 615, SongPoints},
        {Ctl::Button, u"Command32", u"记录不打印", 9960, 3240, 1215, 615, SongPoints},
        {Ctl::Button, u"Command21", u"退出(&X)",   9960, 3960, 1215, 615, SongPoints},
        {Ctl::Text,   u"Text39",    u"",           9600, 840,  1215, 375, 12, CtlFlag::Hidden},
        {Ctl::Text,   u"Text63",    u"",           5280, 7080, 735,  375, 0, CtlFlag::Hidden},
    };
    // clang-format on
    for (const ControlSpec &c : rest)
        buildControl(page, c);
}

// The database is opened first because loadOrderDefaults reads from m_db. Both dates start at
// today's date, and the focus starts in Text1.
void Scrwd6::onLoad()
{
    m_db = openWindowDatabase(mainDatabasePath());
    loadOrderDefaults();
    const QDate today = services().clock->today();
    control<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(today);
    control<QDateEdit>(QStringLiteral("DTPicker11"))->setDate(today);
    box(QStringLiteral("Text1"))->setFocus(Qt::OtherFocusReason);
}

void Scrwd6::loadOrderDefaults()
{
    // A new database offers 1 and an empty issuer.
    LoadOrderDefaults(this, m_db.get());
}

void Scrwd6::onActivate()
{
    // The issue date only; the delivery date stays as the user chose it.
    control<QDateEdit>(QStringLiteral("DTPicker11"))->setDate(services().clock->today());
}

// Text46, the centred title box, is not part of the header; printOrder reads it separately for the
// page.
OrderHeader Scrwd6::header() const
{
    OrderHeader h;
    h.number = box(QStringLiteral("Text25"))->text();
    h.issuer = box(QStringLiteral("Text32"))->text();
    h.issueDate = control<QDateEdit>(QStringLiteral("DTPicker11"))->date();
    h.delivery = control<QDateEdit>(QStringLiteral("DTPicker1"))->date();
    return h;
}

std::vector<OrderRow> Scrwd6::rows() const
{
    return m_rows.read();
}

// Both the question path and the print path call this, so an order is stored the same way
// whichever button was used. The hidden box Text63 is passed by name.
Status Scrwd6::saveOrderLines()
{
    return SaveOrderRows(this, m_rows, m_db.get(), OrderFormSixLines(), header(), QStringLiteral("Text63"));
}

// Any answer other than Yes stores nothing and puts the focus on row 1's product button. A
// successful save shows nothing here; only a failed Status is reported.
void Scrwd6::askAndSave()
{
    if (MessageBox::show(QStringLiteral("是否确认加入？"), SaveTitle, Buttons::YesNo, Icon::Question, 0) !=
        Answer::Yes) {
        button(FirstProductButton)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const Status s = saveOrderLines(); !s)
        TellOrderNotStored(s, SaveTitle);
}

// On a declined question the focus goes where askAndSave sends it on No. The pages step reads the
// boxes only when RunPrintThenSave calls it. The result of RunPrintThenSave is discarded here.
void Scrwd6::printOrder()
{
    PrintThenSave steps;
    steps.title = PrintTitle;
    steps.question = QStringLiteral("是否确认打印？");
    steps.declineFocus = FirstProductButton;
    steps.pages = [this] {
        const OrderHeader h = header();
        OrderFormSixPage page{
            box(QStringLiteral("Text46"))->text(), h.number, h.issueDate, h.delivery, h.issuer, rows()};
        return std::vector<PageItems>{OrderFormSixPageItems(page)};
    };
    // Reuses the window's single save, so printing stores exactly what the save button would.
    steps.save = [this] { return saveOrderLines(); };
    (void)RunPrintThenSave(this, steps);
}

} // namespace prdx
