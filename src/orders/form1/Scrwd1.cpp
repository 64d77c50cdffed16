/*
 * Builds order form one's window: the ruled header, the entry rows drawn by an OrderRowsView, and
 * four buttons that store without printing, print once, print two copies, or close. onLoad opens
 * the window's own database connection, fills the defaults and dates the rows today; onActivate
 * puts today into the issue date each time the window comes forward. Storing goes through
 * SaveOrderRows with the header read from Text25 and Text32. Printing builds one page from the
 * controls and hands printing and the later store to RunPrintThenSave. storeOrder uses m_db, so no
 * button may store before onLoad has run.
 */
#include "orders/form1/Scrwd1.h"

#include "orders/common/OrderDefaultsMessages.h"
#include "orders/common/OrderEnterChain.h"
#include "orders/common/OrderWindowSteps.h"
#include "orders/common/OrderWriter.h"
#include "orders/common/PrintThenSave.h"
#include "orders/form1/Form1Rows.h"
#include "orders/form1/OrderPage.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/WindowNames.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

// Title captions the message that reports a failed store; PrintTitle heads the print-then-save
// steps.
const QString Title = QStringLiteral("生产任务单");
const QString PrintTitle = QStringLiteral("生产任务单打印");

// Geometry of the rows, twips.
constexpr int RowTop = 2280;
// The number column's short rules stand at RowTop + RowPitch·i, so rule 0 is at 2280 and rule 10
// at 2280 + 3600 = 5880.
constexpr int RowPitch = 360;
// Most labels and boxes take this size; an entry built without a size gets the builder's own.
constexpr double RowFont = SongPoints;

} // namespace

// buildLayout runs before the rows are wired and the buttons connected, because button() looks
// controls up by name and they must already exist.
Scrwd1::Scrwd1()
    : Form(window::Scrwd1)
    , m_rows(this, OrderFormOneRows())
{
    setWindowTitle(QStringLiteral("生产任务单一"));
    buildLayout();
    m_rows.wire(RowCopy::NameAndDate);

    // Command32 stores without printing; a failed Status goes to the user under Title, and the
    // window keeps what was typed.
    connect(button(QStringLiteral("Command32")), &QPushButton::clicked, this, [this] {
        if (const Status s = storeOrder(); !s)
            TellOrderNotStored(s, Title);
    });
    // Both print buttons go through printOrder and differ only in which page builder it picks.
    connect(button(QStringLiteral("Command20")), &QPushButton::clicked, this, [this] { printOrder(false); });
    connect(button(QStringLiteral("Command33")), &QPushButton::clicked, this, [this] { printOrder(true); });
    // Command21 closes the window through unloadForm.
    connect(button(QStringLiteral("Command21")), &QPushButton::clicked, this, [this] { unloadForm(); });

    // The unit box of row 5 (Text18) keeps the focus, like the other unit boxes.
    setEnterLinks(OrderRowEnterLinks(OrderFormOneRows(), QStringLiteral("Command20")));
}

Scrwd1::~Scrwd1() = default;

void Scrwd1::buildLayout()
{
    // At 1440 twips per inch this is a client area of 8.25 × about 5.9 inches.
    setClientSizeTwips(11880, 8490);
    // The frame may be resized, but nothing is laid out again.
    setMinimumSize(0, 0);
    // Lifting both limits lets the frame take any size, while the controls keep their twip
    // positions.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setBackColour(this, QColor(0xE0, 0xE0, 0xE0));

    // The on-screen rules first, so that the controls lie over them.
    build({
        {Ctl::HLine, u"Line1", nullptr, 720, 1800, 9480, 15},
        {Ctl::VLine, u"Line2", nullptr, 3240, 1800, 15, 600},
        {Ctl::VLine, u"Line3", nullptr, 5400, 1800, 15, 600},
        {Ctl::VLine, u"Line4", nullptr, 6120, 1800, 15, 600},
        {Ctl::VLine, u"Line5", nullptr, 8040, 1800, 15, 600},
        {Ctl::VLine, u"Line6", nullptr, 9240, 1800, 15, 600},
        {Ctl::VLine, u"Line7", nullptr, 10200, 1800, 15, 600},
        {Ctl::VLine, u"Line8", nullptr, 1560, 1800, 15, 480},
        {Ctl::VLine, u"Line9", nullptr, 4680, 1800, 15, 480},
        {Ctl::VLine, u"Line10", nullptr, 720, 1800, 15, 4080},
    });
    // Eleven short rules, each 840 twips wide, run from the left border at x 720 to Line8 at x
    // 1560.
    static constexpr const char16_t *CellRules[] = {u"Line11", u"Line12", u"Line13", u"Line14", u"Line15", u"Line16",
                                                    u"Line17", u"Line18", u"Line19", u"Line20", u"Line21"};
    // The count 11 must match CellRules; a longer loop would read past the array.
    for (int i = 0; i < 11; ++i)
        buildControl(this, {Ctl::HLine, CellRules[i], nullptr, 720, RowTop + RowPitch * i, 840, 15});

    build({
        {Ctl::Text, u"Text46", u"", 3480, 600, 4935, 495, 12},
        {Ctl::Label, u"Label19", u"生产任务单", 5400, 1200, 1215, 255, RowFont},
        {Ctl::Label, u"Label18", u"单号", 840, 1440, 495, 255, RowFont},
        {Ctl::Text, u"Text25", u"", 1320, 1320, 1095, 375, RowFont},
        {Ctl::Label, u"Label22", u"发单日期：", 7560, 1440, 975, 255},
        {Ctl::Date, u"DTPicker11", nullptr, 8640, 1320, 1455, 375, RowFont},
        {Ctl::Label, u"Label20", u"编号", 840, 1920, 495, 255, RowFont},
        {Ctl::Label, u"Label1", u"名称", 1800, 1920, 615, 255, RowFont},
        {Ctl::Label, u"Label2", u"规格", 3600, 1920, 495, 255, RowFont},
        {Ctl::Label, u"Label7", u"单位", 4800, 1920, 495, 255, RowFont},
        {Ctl::Label, u"Label3", u"数量", 5520, 1920, 495, 255, RowFont},
        {Ctl::Label, u"Label4", u"交货期", 6360, 1920, 735, 255, RowFont},
        {Ctl::Label, u"Label5", u"操作人", 8160, 1920, 855, 255, RowFont},
        {Ctl::Label, u"Label6", u"备注", 9360, 1920, 735, 255, RowFont},
    });

    // The row boxes are created here, between the header and the buttons, from the form-one
    // geometry.
    m_rows.build(OrderFormOneRowGeometry());

    build({
        {Ctl::Label, u"Label21", u"发单人", 8040, 6360, 735, 255, RowFont},
        {Ctl::Text, u"Text32", u"", 8880, 6240, 1335, 375, RowFont},
        {Ctl::Button, u"Command20", u"打印(&P)", 10440, 2280, 1215, 615},
        {Ctl::Button, u"Command32", u"记录不打印", 10440, 3000, 1215, 615},
        {Ctl::Button, u"Command21", u"退出(&X)", 10440, 3840, 1215, 615},
        {Ctl::Button, u"Command33", u"A4打两份", 10440, 4800, 1215, 615},
        {Ctl::Text, u"Text39", u"Text39", 10080, 360, 1215, 375, 12},
        {Ctl::Text, u"Text63", u"Text63", 7080, 6480, 615, 270, RowFont},
    });

    // Text32 cannot be typed into, so its text comes only from code; Text63 stays hidden even
    // though its name is passed to SaveOrderRows.
    box(QStringLiteral("Text46"))->setAlignment(Qt::AlignCenter);
    box(QStringLiteral("Text32"))->setReadOnly(true);
    box(QStringLiteral("Text39"))->hide();
    box(QStringLiteral("Text63"))->hide();
}

void Scrwd1::onLoad()
{
    // m_db owns the connection that loadOrderDefaults and storeOrder both use.
    m_db = openWindowDatabase(mainDatabasePath());
    loadOrderDefaults();
    // The rows are dated from the services clock, not from the system date directly.
    m_rows.setDates(services().clock->today());
    box(QStringLiteral("Text1"))->setFocus(Qt::OtherFocusReason);
}

void Scrwd1::loadOrderDefaults()
{
    LoadOrderDefaults(this, m_db.get());
}

void Scrwd1::onActivate()
{
    // Runs on every activation, so an issue date changed by hand is replaced when the window comes
    // back.
    control<QDateEdit>(QStringLiteral("DTPicker11"))->setDate(services().clock->today());
}

OrderHeader Scrwd1::header() const
{
    // The header is built from the order number (Text25) followed by the issuer (Text32).
    return {box(QStringLiteral("Text25"))->text(), box(QStringLiteral("Text32"))->text()};
}

std::vector<OrderRow> Scrwd1::rows() const
{
    return m_rows.read();
}

Status Scrwd1::storeOrder()
{
    // A default-constructed OrderLineTemplate gives form one's stored lines, and Text63 is the box
    // handed to the writer.
    return SaveOrderRows(this, m_rows, m_db.get(), OrderLineTemplate{}, header(), QStringLiteral("Text63"));
}

void Scrwd1::printOrder(bool twoCopies)
{
    PrintThenSave steps;
    steps.title = PrintTitle;
    steps.question = QStringLiteral("是否确认打印？");
    steps.declineFocus = QStringLiteral("Command2");
    // The lambda reads the controls only when RunPrintThenSave asks for the pages, not when
    // printOrder sets up the steps.
    steps.pages = [this, twoCopies] {
        OrderPageData page;
        page.heading = box(QStringLiteral("Text46"))->text();
        page.orderNumber = box(QStringLiteral("Text25"))->text();
        page.issueDate = control<QDateEdit>(QStringLiteral("DTPicker11"))->date();
        page.issuer = box(QStringLiteral("Text32"))->text();
        const std::vector<OrderRow> entered = rows();
        // Only min(page.rows.size(), entered.size()) rows are copied: extra entered rows are
        // dropped, and page rows with nothing entered keep their default values. For example, a
        // page of 10 rows given 8 entered rows leaves rows 9 and 10 empty.
        for (size_t i = 0; i < page.rows.size() && i < entered.size(); ++i)
            page.rows[i] = entered[i];
        // Both choices yield a single page; in the two-copies case, one builder places both copies
        // on that page.
        return std::vector<PageItems>{twoCopies ? OrderPageTwoCopiesItems(page) : OrderPageItems(page)};
    };
    // The store after printing runs storeOrder, and its Status goes back to RunPrintThenSave;
    // printOrder then discards the overall result.
    steps.save = [this] { return storeOrder(); };
    (void)RunPrintThenSave(this, steps);
}

} // namespace prdx
