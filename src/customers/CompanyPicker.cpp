/*
 * Shows a grid of customers for picking one company, in one of two layouts chosen by the
 * constructor flag. The constructor builds the controls and wires the confirm button and the grid.
 * onLoad opens the table and binds the grid, onActivate reads it again, and both then copy the
 * current record into the boxes. The navigation bar of the bank layout and a grid choice move or
 * read that same current record. Only the non-bank layout confirms, and only when its heading text
 * matches one of the company picker routes.
 */
#include "customers/CompanyPicker.h"

#include "customers/BankCustomerImport.h"
#include "customers/CustomerRecord.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "reference/pickers/PickerRoute.h"
#include "reference/pickers/PickerRoutes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString Grid = QStringLiteral("DataGrid1");
const QString Heading = QStringLiteral("Label2");
// Client width in twips for both layouts. The grid, heading and bar are Width - 240 wide at x 120,
// so 6360 twips with a 120 margin on each side.
constexpr int Width = 6600;

} // namespace

CompanyPicker::CompanyPicker(bool bankCustomers)
    : Form(bankCustomers ? bankCompanyPickerName() : companyPickerName())
    , m_bank(bankCustomers)
{
    setWindowTitle(QStringLiteral("选择公司名称"));
    setBackColour(this, Qt::white);
    // The bank layout builds no Label2 heading and no Text2, so code that touches those stays
    // behind m_bank checks, as showCurrentRecord and confirm do.
    if (m_bank) {
        setPlacement(Placement::SystemDefault);
        setClientSizeTwips(Width, 5160);
        build({
            {Ctl::Text, u"Text1", u"", 120, 180, 3840, 360},
            {Ctl::Button, u"Command1", u"确认选择", 4200, 150, 1680, 420},
            {Ctl::Grid, u"DataGrid1", u"", 120, 720, Width - 240, 3780},
        });
        // Built after the grid: the bar starts at y 4620, just under the grid's bottom edge at 720
        // + 3780 = 4500.
        buildNavigation();
    } else {
        setClientSizeTwips(Width, 5400);
        build({
            {Ctl::Label, u"Label2", u"", 120, 120, Width - 240, 450, 15},
            {Ctl::Label, u"Label1", u"收款人名称", 120, 780, 1200, 300, SongPoints},
            {Ctl::Text, u"Text1", u"", 1320, 720, 2640, 360, SongPoints},
            {Ctl::Text, u"Text2", u"", 4080, 720, 2400, 360, SongPoints},
            {Ctl::Button, u"Command1", u"确认选择", 4800, 1200, 1680, 420, SongPoints},
            {Ctl::Grid, u"DataGrid1", u"", 120, 1740, Width - 240, 3540},
        });
        setForeColour(label(Heading), Qt::blue);
    }
    at<DataGrid>(Grid)->horizontalHeader()->setStretchLastSection(true);

    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, &CompanyPicker::confirm);
    // A grid choice refreshes only the name box, while the navigation buttons refresh every box
    // through showCurrentRecord.
    connect(at<DataGrid>(Grid), &DataGrid::rowChosen, this, &CompanyPicker::showChosenRow);
}

CompanyPicker::~CompanyPicker() = default;

// The data control shown on the window: its caption between the buttons to
// the first, previous, next and last record.
void CompanyPicker::buildNavigation()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Adodc1"));
    bar->setFrameShape(QFrame::Panel);
    bar->setGeometry(px(120), px(4620), px(Width - 240), px(390));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The lambda runs only inside this method, so capturing `row` and `bar` by reference stays
    // within their lifetime; each click handler keeps `this` and the step by value.
    auto addButton = [&](const QString &name, const QString &glyph, void (RecordSet::*step)()) {
        auto *b = new QPushButton(glyph, bar);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFixedWidth(px(360));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, step] {
            // Clicks before onLoad has opened the table do nothing.
            if (!m_table.isOpen())
                return;
            RecordSet &r = m_table.records();
            // Positions count from zero: with 5 records, Next at position 4 and Previous at 0 are
            // ignored; with none, recordCount() - 1 is -1, so Next is ignored too.
            const int position = r.absolutePosition();
            // The bar stops at the first and the last record.
            if ((step == &RecordSet::movePrevious && position <= 0) ||
                (step == &RecordSet::moveNext && position >= r.recordCount() - 1))
                return;
            (r.*step)();
            showCurrentRecord();
        });
    };
    addButton(QStringLiteral("Adodc1First"), QStringLiteral("|◀"), &RecordSet::moveFirst);
    addButton(QStringLiteral("Adodc1Previous"), QStringLiteral("◀"), &RecordSet::movePrevious);
    auto *caption = new QLabel(QStringLiteral("Adodc1"), bar);
    caption->setAlignment(Qt::AlignCenter);
    row->addWidget(caption, 1);
    addButton(QStringLiteral("Adodc1Next"), QStringLiteral("▶"), &RecordSet::moveNext);
    addButton(QStringLiteral("Adodc1Last"), QStringLiteral("▶|"), &RecordSet::moveLast);
}

void CompanyPicker::onLoad()
{
    if (m_bank) {
        // BankCustomerTable is the main register's name, so only the file path tells the two
        // sources apart.
        m_table.open(secondDatabasePath(), BankCustomerTable);
        m_table.bindGrid(at<DataGrid>(Grid), {
                                                 {QStringLiteral("gsmc"), QStringLiteral("公司名称")},
                                                 {QStringLiteral("zhh"), QStringLiteral("帐号")},
                                                 {QStringLiteral("khh"), QStringLiteral("开户行")},
                                             });
    } else {
        // The customer register has no bank column: "开户行" stays empty.
        m_table.open(mainDatabasePath(), CustomersTable::Name);
        m_table.bindGrid(at<DataGrid>(Grid), {
                                                 {QStringLiteral("gsmc"), QStringLiteral("客户名称")},
                                                 {QStringLiteral("lxr"), QStringLiteral("联系人")},
                                                 {QStringLiteral("khh"), QStringLiteral("开户行")},
                                             });
    }
    showCurrentRecord();
}

// Reading again may move or drop the current record, so the boxes are refilled after it.
void CompanyPicker::onActivate()
{
    // The table is read again each time the picker comes up.
    m_table.readAgain();
    showCurrentRecord();
}

void CompanyPicker::showCurrentRecord()
{
    // Without a record (an empty table) the boxes are empty.
    const bool has = m_table.isOpen() && m_table.records().hasCurrent();
    at<QLineEdit>(QStringLiteral("Text1"))->setText(has ? m_table.records().text(QStringLiteral("gsmc")) : QString());
    // Text2 exists only in the non-bank layout.
    if (!m_bank)
        at<QLineEdit>(QStringLiteral("Text2"))
            ->setText(has ? m_table.records().text(QStringLiteral("lxr")) : QString());
}

void CompanyPicker::showChosenRow()
{
    // The name alone: a contact person typed or shown stays.
    if (m_table.isOpen() && m_table.records().hasCurrent())
        at<QLineEdit>(QStringLiteral("Text1"))->setText(m_table.records().text(QStringLiteral("gsmc")));
}

void CompanyPicker::confirm()
{
    // lsjlxz's only target is a window this program does not have.
    if (m_bank)
        return;
    // The heading text picks the route; with no matching route the click does nothing, not even
    // the empty-table message.
    const QList<PickerRoute> &routes = companyPickerRoutes();
    if (!findRoute(routes, at<QLabel>(Heading)->text()))
        return;
    if (!m_table.isOpen() || !m_table.records().hasCurrent()) {
        // Nothing to send: the order form keeps what it holds.
        MessageBox::show(QStringLiteral("没有可选择的客户"), QStringLiteral("选择公司名称"), Buttons::Ok,
                         Icon::Information);
        return;
    }
    // The chosen customer is sent, not what the boxes were typed to.
    showCurrentRecord();
    ConfirmPick(this, routes, PickerWrite::Overwrite, Heading);
}

} // namespace prdx
