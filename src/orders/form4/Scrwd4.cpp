/*
 * Runs order form four's window: the first tab page takes a customer from a grid, a heading,
 * dates, transport and payment terms and rows of goods, and the second edits print offsets and a
 * font size. Loading reads the order defaults and the stored settings, and the settings in force
 * are kept in hidden boxes that printing reads instead of the visible ones. Whenever the grid's
 * current record changes through a choice, a search or a refresh, takeCurrentCustomer refills the
 * customer boxes. Printing hands a page builder and storeOrder to RunPrintThenSave, and storeOrder
 * clears the customer boxes only when the save succeeds.
 */
#include "orders/form4/Scrwd4.h"

#include "common/Dates.h"
#include "common/PrintOffset.h"
#include "common/SettingsTables.h"
#include "customers/CustomerRecord.h"
#include "orders/common/OrderDefaultsMessages.h"
#include "orders/common/OrderPageLayout.h"
#include "orders/common/OrderWindowSteps.h"
#include "orders/common/OrderWriter.h"
#include "orders/common/PrintThenSave.h"
#include "orders/form4/Form4Lines.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "reference/InitialsSearch.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace prdx {

namespace {

// Turns the char16_t literals of the tables below, whether control names or font sizes, into
// QStrings.
QString name(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Object names the lookups through at<>, box() and button() use; each must match a name given when
// the controls are built further down.
const QString Tab = QStringLiteral("SSTab1");
const QString Grid = QStringLiteral("DataGrid1");
const QString SearchBox = QStringLiteral("Text49");
const QString CustomerBox = QStringLiteral("Text42");
const QString TelephoneBox = QStringLiteral("Text2");
const QString AreaCodeBox = QStringLiteral("Text23");
const QString PhoneBox = QStringLiteral("Text28");
const QString TransportBox = QStringLiteral("Text9");
const QString PaymentBox = QStringLiteral("Text16");
const QString NumberBox = QStringLiteral("Text25");
const QString LastNumberBox = QStringLiteral("Text39");
const QString HeadingBox = QStringLiteral("Text46");
const QString StampBox = QStringLiteral("Text78");
const QString SizeBox = QStringLiteral("Combo1");
// Text77 is not built under this name: it is the extra box made on the last pass of the
// constructor's hidden-box loop.
const QString SizeInForce = QStringLiteral("Text77");
const QString PurchaseDate = QStringLiteral("DTPicker11");
const QString DeliveryDate = QStringLiteral("DTPicker1");
const QString PrintButton = QStringLiteral("Command20");
const QString PrintTitle = QStringLiteral("生产任务单打印");

// The offset boxes of the settings page in the order of their keys text61
// to text76, each with its place; the hidden box of key textN is `Text`N.
struct OffsetBox
{
    const char16_t *name;
    int left;
    int top;
};
// One entry per key from text61 to text76, so index i pairs the visible box here with
// hiddenOffsetBox(i); left and top are twips on the settings page, for example index 11, Text54,
// stands at 5040 by 1200 at the top of the second column.
constexpr OffsetBox OffsetBoxes[FormFourOffsetCount] = {
    {u"Text30", 2520, 1200}, {u"Text35", 3360, 1200}, {u"Text37", 3360, 1560}, {u"Text43", 2520, 1920},
    {u"Text44", 2520, 2280}, {u"Text45", 2520, 2640}, {u"Text47", 3360, 2640}, {u"Text48", 2520, 3000},
    {u"Text50", 2520, 3360}, {u"Text51", 2520, 3720}, {u"Text52", 2520, 4080}, {u"Text54", 5040, 1200},
    {u"Text55", 5040, 1560}, {u"Text57", 5040, 1920}, {u"Text58", 5040, 2280}, {u"Text59", 5040, 2640},
};

// Index 0 gives Text61 and index 15 gives Text76; the constructor also calls it with the count
// itself, which gives Text77.
QString hiddenOffsetBox(int i)
{
    return QStringLiteral("Text%1").arg(61 + i);
}

// The offsets of the settings page: what the user types, what is in force,
// and the name a message gives each.
std::vector<PrintOffsetBox> offsetBoxes()
{
    // Built in OffsetBoxes order, so entry i is the typed box, hidden box and caption of offset i,
    // the same index order settingsInForce reads back.
    std::vector<PrintOffsetBox> boxes;
    for (int i = 0; i < FormFourOffsetCount; ++i)
        boxes.push_back({name(OffsetBoxes[i].name), hiddenOffsetBox(i), FormFourOffsetCaption(i)});
    return boxes;
}

// The option buttons and the term box each writes its caption into.
constexpr std::pair<const char16_t *, const char16_t *> TermOptions[] = {
    {u"Option1", u"Text9"}, {u"Option2", u"Text9"}, {u"Option3", u"Text16"}, {u"Option4", u"Text16"}};

// The font sizes the size box offers.
constexpr const char16_t *FontSizes[] = {u"6",  u"8",  u"9",  u"10", u"11", u"12", u"14", u"16", u"18",
                                         u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};

// Rows, twips from the tab control's corner.
constexpr int RowTop = 4560;
// Each row band starts 360 twips below the last while its boxes are 375 tall, so neighbouring rows
// overlap by 15 twips, the thickness of one rule.
constexpr int RowPitch = 360;
constexpr int RowHeight = 375;

} // namespace

// Members are built in declaration order; m_settings gets the offset boxes and a saver for the
// extra size value, and that lambda looks controls up only when it runs, after the constructor has
// built them.
Scrwd4::Scrwd4()
    : Form(window::Scrwd4)
    , m_rows(this, OrderFormFourRows())
    , m_settings(this, Scrwd4Settings, offsetBoxes(),
                 {{SizeBox},
                  [this] {
                      // A typed size is the size in force once saved.
                      const QString size = at<QComboBox>(SizeBox)->currentText();
                      // The hidden size box changes before the value is returned, so the next
                      // print uses the new size without another readSettings.
                      at<QLineEdit>(SizeInForce)->setText(size);
                      // Kept as the one value after the offsets; readSettings reads it back at
                      // index FormFourOffsetCount.
                      return QStringList{size};
                  },
                  true})
{
    setWindowTitle(QStringLiteral("生产任务单四"));
    // The client area, 11880 by 8490 twips, is smaller than the 12000 by 9000 tab control, which
    // therefore runs past the right and bottom edges.
    setClientSizeTwips(11880, 8490);
    build({{Ctl::Tab, u"SSTab1", u"", 0, 0, 12000, 9000, SongPoints}});
    // Both pages must exist before the hidden boxes, the Enter chain and the connections below,
    // all of which look controls up by name.
    buildOrderPage(buildTabPage(Tab, QStringLiteral("生产任务单(四)打印")));
    buildSettingsPage(buildTabPage(Tab, QStringLiteral("生产任务单(四)打印设置")));

    // The values the window holds but never shows: the last stored number,
    // the current customer's area code and telephone, the settings in force
    // and the stamp of the last save.
    QStringList hidden{LastNumberBox, AreaCodeBox, PhoneBox, StampBox};
    // The bound is inclusive: passes 0 to 15 make Text61 to Text76 for the offsets in force, and
    // the last pass, with i equal to the count, makes Text77, the size in force.
    for (int i = 0; i <= FormFourOffsetCount; ++i)
        hidden.append(hiddenOffsetBox(i));
    for (const QString &h : hidden) {
        // Built on the window itself rather than on a tab page, so these boxes belong to neither
        // page.
        buildControl(this, {Ctl::Text, h, u"", 0, 0, 1215, 375, 0, CtlFlag::Hidden});
        // Keyboard focus never lands on a box the user cannot see.
        box(h)->setFocusPolicy(Qt::NoFocus);
    }

    // Enter walks the rows left to right, row after row, to "打印(&P)".
    QStringList chain;
    // Five boxes per row, in column order; two rows would give ten boxes and then the print
    // button.
    for (const OrderRowNames &r : m_rows.rows())
        chain << r.name << r.unit << r.quantity << r.operatorName << r.remark;
    chain << PrintButton;
    setEnterChain(chain);
    // These links follow OffsetBoxes order where the box numbers jump: Text45 goes on to Text47,
    // passing over Text46, the heading box of the order page, and Text59, the last offset, goes on
    // to the size box.
    addEnterLink(QStringLiteral("Text45"), QStringLiteral("Text47"));
    addEnterLink(QStringLiteral("Text52"), QStringLiteral("Text54"));
    addEnterLink(QStringLiteral("Text59"), SizeBox);

    // Command10 searches by initials, Command1 reads the customers again, Command21 closes the
    // window, Command3 unlocks the settings page and Command4 saves it.
    connect(button(QStringLiteral("Command10")), &QPushButton::clicked, this, &Scrwd4::search);
    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &Scrwd4::refresh);
    connect(button(PrintButton), &QPushButton::clicked, this, &Scrwd4::print);
    connect(button(QStringLiteral("Command21")), &QPushButton::clicked, this, [this] { unloadForm(); });
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { m_settings.setEnabled(true); });
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, [this] { (void)m_settings.save(); });
    // Every rowChosen from the grid reruns takeCurrentCustomer, which refills the customer,
    // heading and telephone boxes.
    connect(at<DataGrid>(Grid), &DataGrid::rowChosen, this, &Scrwd4::takeCurrentCustomer);
    // Clicking an option copies its caption into its term box, for example Option2 puts 快递 into
    // Text9; text typed into the box later is left alone by the options.
    for (const auto &[option, term] : TermOptions) {
        auto *o = at<QRadioButton>(name(option));
        // The term box name is converted once, when the connection is made, and captured by value
        // together with the button.
        connect(o, &QRadioButton::clicked, this, [this, o, t = name(term)] { box(t)->setText(o->text()); });
    }
}

Scrwd4::~Scrwd4() = default;

void Scrwd4::buildOrderPage(QWidget *page)
{
    // The rules of the row table's head first, so that the controls lie over them.
    buildControls(page, {
                            {Ctl::HLine, u"Line1", u"", 120, 4080, 6840, 15},
                            {Ctl::VLine, u"Line2", u"", 120, 4080, 15, 2640},
                            {Ctl::VLine, u"Line3", u"", 960, 4080, 15, 480},
                            {Ctl::VLine, u"Line4", u"", 2760, 4080, 15, 480},
                            {Ctl::VLine, u"Line5", u"", 4440, 4080, 15, 600},
                            {Ctl::VLine, u"Line6", u"", 5160, 4080, 15, 600},
                            {Ctl::VLine, u"Line7", u"", 6000, 4080, 15, 600},
                            {Ctl::VLine, u"Line8", u"", 6960, 4080, 15, 600},
                        });
    // Seven short rules at 4560, 4920 and so on down to 6720 mark off the number cells of six row
    // bands; the last one, 4560 + 6 × 360 = 6720, meets the foot of Line2, which runs from 4080
    // for 2640.
    for (int k = 0; k < 7; ++k)
        buildControl(page, {Ctl::HLine, QStringLiteral("Line%1").arg(9 + k), u"", 120, RowTop + RowPitch * k, 840, 15});

    // Text9 starts as 汽运 and Text16 as 款到发货, the captions of Option1 and Option3, so the terms
    // have values before any option is clicked.
    buildControls(page, {
                            {Ctl::Label, u"Label17", u"请输入客户名称简码", 240, 720, 2055, 255, SongPoints},
                            {Ctl::Text, u"Text49", u"", 2400, 600, 1815, 495},
                            {Ctl::Button, u"Command10", u"开始查找(&F)", 4200, 600, 1335, 495, SongPoints},
                            {Ctl::Button, u"Command1", u"刷新(&R)", 5520, 600, 975, 495, SongPoints},
                            {Ctl::Grid, u"DataGrid1", u"", 120, 1320, 3375, 1095, SongPoints},
                            {Ctl::Text, u"Text46", u"", 3600, 1200, 4935, 495, 12, CtlFlag::CentreText},
                            {Ctl::Label, u"Label19", u"生产任务单", 5520, 1800, 1215, 255, SongPoints},
                            {Ctl::Label, u"Label18", u"单号", 7440, 2160, 495, 255, SongPoints},
                            {Ctl::Text, u"Text25", u"", 8040, 2040, 1095, 375, SongPoints},
                            {Ctl::Label, u"Label16", u"客户名称", 240, 2880, 975, 255, SongPoints},
                            {Ctl::Text, u"Text42", u"", 1320, 2760, 2775, 495, SongPoints},
                            {Ctl::Label, u"Label14", u"采购时间", 4200, 2880, 855, 375, SongPoints},
                            {Ctl::Date, u"DTPicker11", u"", 5040, 2760, 1455, 375, SongPoints},
                            {Ctl::Label, u"Label15", u"运输方式", 6720, 2880, 975, 375, SongPoints},
                            {Ctl::Text, u"Text9", u"汽运", 7680, 2760, 1215, 375, SongPoints},
                            {Ctl::Option, u"Option1", u"汽运", 9000, 2760, 975, 375},
                            {Ctl::Option, u"Option2", u"快递", 9720, 2760, 975, 375},
                            {Ctl::Label, u"Label7", u"采购商电话", 120, 3600, 1095, 255, SongPoints},
                            {Ctl::Text, u"Text2", u"", 1320, 3480, 2775, 495, SongPoints},
                            {Ctl::Label, u"Label4", u"交货时间", 4200, 3600, 855, 255, SongPoints},
                            {Ctl::Date, u"DTPicker1", u"", 5040, 3480, 1455, 375, SongPoints},
                            {Ctl::Label, u"Label22", u"付款方式", 6720, 3480, 855, 375, SongPoints},
                            {Ctl::Text, u"Text16", u"款到发货", 7680, 3480, 1215, 375, SongPoints},
                            {Ctl::Option, u"Option3", u"款到发货", 9000, 3480, 735, 375},
                            {Ctl::Option, u"Option4", u"货到付款", 9720, 3480, 735, 375},
                            {Ctl::Label, u"Label20", u"编号", 240, 4200, 615, 255, SongPoints},
                            {Ctl::Label, u"Label1", u"材料/规格/型号", 1080, 4200, 1575, 255, SongPoints},
                            {Ctl::Label, u"Label2", u"加工明细", 3120, 4200, 975, 255, SongPoints},
                            {Ctl::Label, u"Label3", u"数量", 4560, 4200, 495, 255, SongPoints},
                            {Ctl::Label, u"Label5", u"单价", 5400, 4200, 495, 255, SongPoints},
                            {Ctl::Label, u"Label6", u"备注", 6240, 4200, 495, 255, SongPoints},
                        });

    using Cell = OrderRowGeometry::Cell;
    // Each cell starts on a column rule and ends 15 twips past the next one: the name box runs 960
    // to 2775 against Line3 and Line4 at 960 and 2760, and the remark box runs 6000 to 6975
    // against Line7 and Line8.
    OrderRowGeometry rows;
    rows.top = RowTop;
    rows.pitch = RowPitch;
    rows.height = RowHeight;
    rows.boxFont = SongPoints;
    // 材料/规格/型号, 加工明细 (the unit box), 数量, 单价 (the 7k−2 box), 备注.
    rows.cells = {{Cell::Name, 960, 1815},
                  {Cell::Unit, 2760, 1695},
                  {Cell::Quantity, 4440, 735},
                  {Cell::Operator, 5160, 855},
                  {Cell::Remark, 6000, 975}};
    // The row-number label goes into the number column at x 360, 60 twips below the row's top.
    rows.beforeRow = [](QWidget *surface, int row, int top) {
        buildControl(surface, {Ctl::Label, QStringLiteral("Label%1").arg(7 + row), QString::number(row), 360, top + 60,
                               255, 255, SongPoints});
    };
    // The constructor's Enter chain reads the row names from m_rows afterwards, so the boxes must
    // be built here first.
    m_rows.build(rows, page);

    // Command20 is the print button the Enter chain ends on.
    buildControls(page, {
                            {Ctl::Button, u"Command20", u"打印(&P)", 7200, 3960, 1215, 615, SongPoints},
                            {Ctl::Button, u"Command21", u"退出(&X)", 7200, 5400, 1215, 615, SongPoints},
                        });
}

void Scrwd4::buildSettingsPage(QWidget *page)
{
    // Rules and captions of the offset table: one row per printed field from 客户名称 to 备注 plus the
    // 字号 row, with the 左右 and 上下 column heads.
    buildControls(page, {
                            {Ctl::HLine, u"Line16", u"", 1440, 840, 4440, 15},
                            {Ctl::HLine, u"Line17", u"", 1440, 1200, 4440, 15},
                            {Ctl::HLine, u"Line18", u"", 1440, 1560, 4440, 15},
                            {Ctl::HLine, u"Line19", u"", 1440, 1920, 3600, 15},
                            {Ctl::HLine, u"Line20", u"", 1440, 2280, 3600, 15},
                            {Ctl::HLine, u"Line21", u"", 1440, 2640, 3600, 15},
                            {Ctl::HLine, u"Line22", u"", 1440, 3000, 3600, 15},
                            {Ctl::HLine, u"Line23", u"", 1440, 3360, 1080, 15},
                            {Ctl::HLine, u"Line24", u"", 1440, 3720, 1080, 15},
                            {Ctl::HLine, u"Line25", u"", 1440, 4080, 1080, 15},
                            {Ctl::HLine, u"Line26", u"", 1440, 4440, 1080, 15},
                            {Ctl::HLine, u"Line27", u"", 1440, 4800, 2760, 15},
                            {Ctl::VLine, u"Line28", u"", 1440, 840, 15, 3960},
                            {Ctl::VLine, u"Line29", u"", 4200, 1920, 15, 2880},
                            {Ctl::VLine, u"Line30", u"", 5880, 840, 15, 360},
                            {Ctl::Label, u"Label23", u"左右", 2640, 960, 495, 255, SongPoints},
                            {Ctl::Label, u"Label24", u"上下", 3480, 960, 495, 255, SongPoints},
                            {Ctl::Label, u"Label25", u"上下", 5160, 960, 735, 255, SongPoints},
                            {Ctl::Label, u"Label26", u"客户名称", 1560, 1320, 855, 255, SongPoints},
                            {Ctl::Label, u"Label27", u"电话", 1680, 1680, 735, 255, SongPoints},
                            {Ctl::Label, u"Label28", u"采购时间", 1560, 2040, 975, 255, SongPoints},
                            {Ctl::Label, u"Label29", u"运输方式", 1560, 2400, 975, 255, SongPoints},
                            {Ctl::Label, u"Label30", u"材料", 1680, 2760, 735, 255, SongPoints},
                            {Ctl::Label, u"Label31", u"加工明细", 1560, 3120, 975, 255, SongPoints},
                            {Ctl::Label, u"Label32", u"数量", 1560, 3480, 855, 255, SongPoints},
                            {Ctl::Label, u"Label33", u"单价", 1560, 3840, 495, 255, SongPoints},
                            {Ctl::Label, u"Label34", u"备注", 1560, 4200, 975, 255, SongPoints},
                            {Ctl::Label, u"Label35", u"字号", 1560, 4560, 495, 255, SongPoints},
                            {Ctl::Label, u"Label36", u"二", 4680, 1320, 255, 255, SongPoints},
                            {Ctl::Label, u"Label37", u"三", 4680, 1680, 255, 255, SongPoints},
                            {Ctl::Label, u"Label38", u"四", 4680, 2040, 255, 255, SongPoints},
                            {Ctl::Label, u"Label39", u"五", 4680, 2400, 255, 375, SongPoints},
                            {Ctl::Label, u"Label40", u"六", 4680, 2760, 255, 375, SongPoints},
                        });
    // Made in their Tab order.
    for (const OffsetBox &b : OffsetBoxes)
        buildControl(page, {Ctl::Text, b.name, u"", b.left, b.top, 855, 375, SongPoints});
    // Combo1, the size box, sits in the 字号 row below the last offset; Command3 and Command4 are
    // the buttons connected in the constructor.
    buildControls(page, {
                            {Ctl::Combo, u"Combo1", u"", 2520, 4440, 1575, 330, SongPoints},
                            {Ctl::Button, u"Command3", u"修改", 6720, 3600, 1335, 615, SongPoints},
                            {Ctl::Button, u"Command4", u"保存(&S)", 6720, 4560, 1335, 615, SongPoints},
                        });
    auto *size = at<QComboBox>(SizeBox);
    // Editable, so a size outside FontSizes can be typed.
    size->setEditable(true);
    // A typed size is the size in force once saved; it never joins the list.
    size->setInsertPolicy(QComboBox::NoInsert);
}

void Scrwd4::onLoad()
{
    auto *size = at<QComboBox>(SizeBox);
    // The list is filled before readSettings, at the end of this method, clears the selection and
    // writes the stored size as edit text.
    for (const char16_t *s : FontSizes)
        size->addItem(name(s));

    m_customers.open(mainDatabasePath(), CustomersTable::Name);
    // Only the gsmc column is shown in the grid, headed 客户名称.
    m_customers.bindGrid(at<DataGrid>(Grid), {{QStringLiteral("gsmc"), QStringLiteral("客户名称")}});

    // A table that cannot be read leaves its box empty and is said; the
    // window has no issuer, so the personnel list is not its concern.
    const OrderDefaults d = ReadOrderDefaultsTelling(m_customers.database(), IssuerShown::No);
    // Both are cached because loadOrderDefaults writes them into their boxes again on every change
    // of customer, not only now.
    m_lastNumber = d.lastNumber;
    m_company = d.firstCompany;
    // Must follow the two assignments above: it writes m_lastNumber into LastNumberBox, which the
    // next line reads.
    takeCurrentCustomer();
    // The new order number is derived from the last stored one.
    at<QLineEdit>(NumberBox)->setText(NextPlainOrderNumber(at<QLineEdit>(LastNumberBox)->text()));
    // The delivery date is set to today only here, while onActivate resets the purchase date on
    // every call.
    at<QDateEdit>(DeliveryDate)->setDate(services().clock->today());
    // Runs last, so the size in force is set before any print.
    readSettings();
}

void Scrwd4::onActivate()
{
    // Each call overwrites a purchase date the user picked earlier with today.
    at<QDateEdit>(PurchaseDate)->setDate(services().clock->today());
}

void Scrwd4::loadOrderDefaults()
{
    // Rewritten from the cached load values each time, so a heading edited by hand is reset when
    // another customer is taken.
    at<QLineEdit>(LastNumberBox)->setText(m_lastNumber);
    at<QLineEdit>(HeadingBox)->setText(m_company);
    // With no open table or no current record, all three customer boxes are emptied instead of
    // keeping the previous customer.
    const bool any = m_customers.isOpen() && m_customers.records().hasCurrent();
    const auto field = [this, any](const QString &column) {
        return any ? m_customers.records().text(column) : QString();
    };
    at<QLineEdit>(AreaCodeBox)->setText(field(QStringLiteral("dhqh")));
    at<QLineEdit>(PhoneBox)->setText(field(QStringLiteral("dh")));
    at<QLineEdit>(CustomerBox)->setText(field(QStringLiteral("gsmc")));
}

void Scrwd4::takeCurrentCustomer()
{
    loadOrderDefaults();
    // Without any customer there is no telephone to join, not even the dash.
    const bool any = m_customers.isOpen() && m_customers.records().hasCurrent();
    // Built from the hidden boxes loadOrderDefaults has just filled: area code 010 and number 1234
    // give 010-1234.
    at<QLineEdit>(TelephoneBox)
        ->setText(any ? at<QLineEdit>(AreaCodeBox)->text() + u'-' + at<QLineEdit>(PhoneBox)->text() : QString());
}

void Scrwd4::search()
{
    // Nothing happens while the table is not connected; takeCurrentCustomer is passed as the
    // callback that refreshes the boxes.
    if (!m_customers.connected())
        return;
    InitialsSearchShowing(InitialsVariant::Customer, m_customers.records(), at<QLineEdit>(SearchBox),
                          at<QPushButton>(QStringLiteral("Command1")), [this] { takeCurrentCustomer(); });
}

void Scrwd4::refresh()
{
    // The boxes are refilled after the read because the current record may have changed.
    m_customers.readAgain();
    takeCurrentCustomer();
}

void Scrwd4::readSettings()
{
    // The list holds the offsets first and the size after them; value() gives an empty string when
    // the list is shorter, so a missing size leaves both size boxes empty.
    const QStringList stored = m_settings.read();
    const QString size = stored.value(FormFourOffsetCount);
    at<QLineEdit>(SizeInForce)->setText(size);
    auto *sizeBox = at<QComboBox>(SizeBox);
    // With no item selected, the edit text can show the stored size even when it is not in
    // FontSizes, such as 13.
    sizeBox->setCurrentIndex(-1);
    sizeBox->setEditText(size);
}

FormFourPrintSettings Scrwd4::settingsInForce() const
{
    // Read from the hidden boxes, so offsets that were typed but not saved are not used in
    // printing.
    QStringList offsets;
    for (int i = 0; i < FormFourOffsetCount; ++i)
        offsets.append(at<QLineEdit>(hiddenOffsetBox(i))->text());
    return FormFourSettingsOf(offsets, at<QLineEdit>(SizeInForce)->text());
}

FormFourPageData Scrwd4::pageData() const
{
    FormFourPageData page;
    page.customer = at<QLineEdit>(CustomerBox)->text();
    page.purchaseDate = at<QDateEdit>(PurchaseDate)->date();
    page.transport = at<QLineEdit>(TransportBox)->text();
    page.telephone = at<QLineEdit>(TelephoneBox)->text();
    page.deliveryDate = at<QDateEdit>(DeliveryDate)->date();
    page.payment = at<QLineEdit>(PaymentBox)->text();
    // Copies as many rows as both sides have: rows of page.rows beyond the shown ones keep their
    // defaults, and extra shown rows are dropped.
    const std::vector<OrderRow> shown = m_rows.read();
    for (size_t r = 0; r < page.rows.size() && r < shown.size(); ++r) {
        const OrderRow &row = shown[r];
        // operatorName, the box under 单价 on this form, takes the fourth place.
        page.rows[r] = {row.name, row.unit, row.quantity, row.operatorName, row.remark};
    }
    return page;
}

OrderHeader Scrwd4::header() const
{
    // The second field stays empty because this window has no issuer box.
    OrderHeader h{at<QLineEdit>(NumberBox)->text(), QString()};
    h.issueDate = at<QDateEdit>(PurchaseDate)->date();
    h.delivery = at<QDateEdit>(DeliveryDate)->date();
    // Customer, transport, payment and telephone travel in spare slots 0, 3, 4 and 5; slots 1 and
    // 2 keep what the constructor gave them.
    h.spare[0] = at<QLineEdit>(CustomerBox)->text();
    h.spare[3] = at<QLineEdit>(TransportBox)->text();
    h.spare[4] = at<QLineEdit>(PaymentBox)->text();
    h.spare[5] = at<QLineEdit>(TelephoneBox)->text();
    return h;
}

std::vector<OrderRow> Scrwd4::rows() const
{
    // Each row passes through FormFourStoredRow, so what is stored can differ from what pageData
    // prints.
    std::vector<OrderRow> stored;
    for (const OrderRow &r : m_rows.read())
        stored.push_back(FormFourStoredRow(r));
    return stored;
}

Status Scrwd4::storeOrder()
{
    // NextPlainOrderNumber is the same rule onLoad uses to derive a number from the last stored
    // one.
    const Status s = SaveOrderRows(this, m_rows, rows(), m_customers.database(), OrderFormFourLines(), header(),
                                   StampBox, NumberBox, NextPlainOrderNumber);
    if (!s)
        return s;
    // The customer and its details go with the stored order.
    for (const QString &b : {CustomerBox, TransportBox, PaymentBox, TelephoneBox})
        at<QLineEdit>(b)->clear();
    return {};
}

void Scrwd4::print()
{
    // No question: the page goes to the printer at once, and the order is
    // stored once its document has ended.
    PrintThenSave steps;
    steps.title = PrintTitle;
    // The document is named after the number in the box at the moment of the click.
    steps.document = OrderDocumentName(at<QLineEdit>(NumberBox)->text());
    // The page is built only when the steps call this lambda, from the boxes and hidden settings
    // as they are then.
    steps.pages = [this] { return std::vector<PageItems>{FormFourPageItems(pageData(), settingsInForce())}; };
    // If storeOrder fails, everything stays as typed.
    steps.save = [this] { return storeOrder(); };
    (void)RunPrintThenSave(this, steps);
}

} // namespace prdx
