#include "orders/form3/Scrwd3.h"

#include "orders/common/OrderDefaultsMessages.h"
#include "orders/common/OrderEnterChain.h"
#include "orders/common/OrderWindowSteps.h"
#include "orders/common/OrderWriter.h"
#include "orders/common/PrintThenSave.h"
#include "orders/form3/Form3Page.h"
#include "orders/form3/Form3Rows.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowNames.h"
#include "platform/ui/WindowTable.h"
#include "reference/InitialsSearch.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString Title = QStringLiteral("生产任务单");
const QString PrintTitle = QStringLiteral("生产任务单打印");
const QString SearchBox = QStringLiteral("Text49");
const QString CustomerBox = QStringLiteral("Text42");
const QString NumberBox = QStringLiteral("Text25");
const QString StampBox = QStringLiteral("Text57");
const QString Grid = QStringLiteral("DataGrid1");

// Geometry of the rows, twips.
constexpr int RowTop = 3720;
constexpr int RowPitch = 360;
constexpr double Song = SongPoints;

} // namespace

Scrwd3::Scrwd3()
    : Form(window::Scrwd3)
    , m_customers(std::make_unique<WindowTable>())
    , m_rows(this, OrderFormThreeRows())
{
    setWindowTitle(QStringLiteral("生产任务单三"));
    buildLayout();
    m_rows.wire(RowCopy::NameAndDate);

    connect(button(QStringLiteral("Command10")), &QPushButton::clicked, this, &Scrwd3::searchCustomers);
    connect(control<DataGrid>(Grid), &DataGrid::rowChosen, this, [this] { loadOrderDefaults(); });
    connect(button(QStringLiteral("Command32")), &QPushButton::clicked, this, [this] {
        if (const Status s = storeOrder(); !s)
            TellOrderNotStored(s, Title);
    });
    connect(button(QStringLiteral("Command20")), &QPushButton::clicked, this, &Scrwd3::printOrder);
    connect(button(QStringLiteral("Command21")), &QPushButton::clicked, this, [this] { unloadForm(); });

    // Form one's chain: down the quantities through the next rows' copy
    // buttons to "打印(&P)", and the short chain of the unit boxes of rows 1
    // and 3. Row 5's unit box (Text18) keeps the focus, like the boxes off the chain.
    setEnterLinks(OrderRowEnterLinks(OrderFormThreeRows(), QStringLiteral("Command20")));
}

Scrwd3::~Scrwd3() = default;

void Scrwd3::buildLayout()
{
    setClientSizeTwips(11880, 8490);
    setBackColour(this, Qt::white);

    // The on-screen rules of the rows' table first, so that the controls lie over them.
    build({
        {Ctl::HLine, u"Line1", u"", 720, 3240, 9120, 15},
        {Ctl::VLine, u"Line2", u"", 3240, 3240, 15, 600},
        {Ctl::VLine, u"Line3", u"", 5400, 3240, 15, 600},
        {Ctl::VLine, u"Line4", u"", 6120, 3240, 15, 600},
        {Ctl::VLine, u"Line5", u"", 8040, 3240, 15, 600},
        {Ctl::VLine, u"Line6", u"", 8880, 3240, 15, 600},
        {Ctl::VLine, u"Line7", u"", 9840, 3240, 15, 600},
        {Ctl::VLine, u"Line8", u"", 1560, 3240, 15, 480},
        {Ctl::VLine, u"Line9", u"", 4680, 3240, 15, 480},
        {Ctl::VLine, u"Line10", u"", 720, 3240, 15, 3360},
    });
    // The cells of the row numbers, closed at the top of row 1 and below every row.
    for (int i = 0; i <= OrderFormThreeRowCount; ++i)
        buildControl(this,
                     {Ctl::HLine, QStringLiteral("Line%1").arg(11 + i), u"", 720, RowTop + RowPitch * i, 840, 15});

    build({
        {Ctl::Label, u"Label17", u"请输入客户名称简码", 840, 840, 2055, 255, Song},
        {Ctl::Text, u"Text49", u"", 3000, 720, 1815, 495},
        {Ctl::Button, u"Command10", u"开始查找(&F)", 4800, 720, 1335, 495, Song},
        {Ctl::Grid, u"DataGrid1", u"", 840, 1440, 2415, 1095},
        {Ctl::Text, u"Text46", u"", 3960, 1320, 4935, 495, 12, CtlFlag::CentreText},
        {Ctl::Label, u"Label19", u"生产任务单", 5880, 1920, 975, 255},
        {Ctl::Label, u"Label18", u"单号", 8040, 2280, 495, 255, Song},
        {Ctl::Text, u"Text25", u"", 8640, 2160, 1095, 375, Song},
        {Ctl::Date, u"DTPicker11", u"", 8400, 2760, 1455, 375, Song},
        {Ctl::Label, u"Label16", u"客户名称", 720, 2760, 975, 255, Song},
        {Ctl::Text, u"Text42", u"", 1800, 2640, 2775, 495, Song},
        {Ctl::Label, u"Label20", u"编号", 840, 3360, 495, 255, Song},
        {Ctl::Label, u"Label1", u"名称", 1800, 3360, 495, 255, Song},
        {Ctl::Label, u"Label2", u"规格", 3600, 3360, 495, 255, Song},
        {Ctl::Label, u"Label7", u"单位", 4800, 3360, 495, 255, Song},
        {Ctl::Label, u"Label3", u"数量", 5520, 3360, 495, 255, Song},
        {Ctl::Label, u"Label4", u"交货期", 6360, 3360, 735, 255, Song},
        {Ctl::Label, u"Label5", u"颜色", 8280, 3360, 495, 255, Song},
        {Ctl::Label, u"Label6", u"备注", 9000, 3360, 495, 255, Song},
    });

    m_rows.build(OrderFormThreeRowGeometry());

    build({
        {Ctl::Label, u"Label21", u"发单人", 7920, 6960, 735, 255, Song},
        {Ctl::Text, u"Text32", u"", 8880, 6960, 1335, 375, Song, CtlFlag::ReadOnly},
        {Ctl::Button, u"Command20", u"打印(&P)", 9960, 3000, 1215, 615, Song},
        {Ctl::Button, u"Command32", u"记录不打印", 9960, 3720, 1215, 615, Song},
        {Ctl::Button, u"Command21", u"退出(&X)", 9960, 4440, 1215, 615, Song},
        {Ctl::Text, u"Text39", u"", 0, 0, 1215, 375, Song, CtlFlag::Hidden},
        {Ctl::Text, u"Text57", u"", 0, 0, 1215, 375, Song, CtlFlag::Hidden},
    });
}

void Scrwd3::onLoad()
{
    m_customers->open(mainDatabasePath(), initialsVariantInfo(InitialsVariant::Customer).table);
    m_customers->bindGrid(control<DataGrid>(Grid), {{QStringLiteral("gsmc"), QStringLiteral("客户名称")}});
    // A last number that is not a number reads 0, so the window offers 1. A
    // table that cannot be read leaves its box empty and is told.
    m_defaults = ReadOrderDefaultsTelling(m_customers->database());
    loadOrderDefaults();
    box(NumberBox)->setText(NextOrderNumber(m_defaults.lastNumber));
    m_rows.setDates(services().clock->today());
}

void Scrwd3::loadOrderDefaults()
{
    ShowOrderDefaults(this, m_defaults);
    box(CustomerBox)->setText(m_customers->isOpen() ? m_customers->records().text(QStringLiteral("gsmc")) : QString());
}

void Scrwd3::onActivate()
{
    control<QDateEdit>(QStringLiteral("DTPicker11"))->setDate(services().clock->today());
}

void Scrwd3::searchCustomers()
{
    if (!m_customers->isOpen())
        return;
    InitialsSearchShowing(InitialsVariant::Customer, m_customers->records(), box(SearchBox),
                          button(QStringLiteral("Command1")), [this] { loadOrderDefaults(); });
}

OrderHeader Scrwd3::header() const
{
    OrderHeader h{box(NumberBox)->text(), box(QStringLiteral("Text32"))->text()};
    h.spare[0] = box(CustomerBox)->text();
    return h;
}

std::vector<OrderRow> Scrwd3::rows() const
{
    return m_rows.read();
}

Status Scrwd3::storeOrder()
{
    const Status s =
        SaveOrderRows(this, m_rows, m_customers->database(), OrderFormThreeLines(), header(), StampBox, NumberBox);
    // The customer stays for the next order; the code that found it goes.
    if (s)
        box(SearchBox)->clear();
    return s;
}

void Scrwd3::printOrder()
{
    PrintThenSave steps;
    steps.title = PrintTitle;
    steps.pages = [this] {
        OrderFormThreePage page;
        page.heading = box(QStringLiteral("Text46"))->text();
        page.orderNumber = box(NumberBox)->text();
        page.customer = box(CustomerBox)->text();
        page.issueDate = control<QDateEdit>(QStringLiteral("DTPicker11"))->date();
        page.issuer = box(QStringLiteral("Text32"))->text();
        page.rows = rows();
        return std::vector<PageItems>{OrderFormThreePageItems(page)};
    };
    steps.save = [this] { return storeOrder(); };
    (void)RunPrintThenSave(this, steps);
}

} // namespace prdx
