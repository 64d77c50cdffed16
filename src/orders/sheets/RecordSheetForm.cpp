/*
 * Shared behaviour of the record-sheet windows: a customers table, bound to a grid and searched by
 * initials, and a print-then-store action over twenty entry boxes. Subclasses build their controls
 * under the shared names, then call connectSheetButtons and openSheetData, because every at<>
 * lookup needs those controls to exist. The window's database is the customers table's connection,
 * so storing depends on openSheetData having opened it. printAndStore reads the boxes once into a
 * RecordSheet, prints it with the subclass's captions, stores it as one order line, and clears the
 * boxes only when RunPrintThenSave reports success.
 */
#include "orders/sheets/RecordSheetForm.h"

#include "orders/common/OrderWriter.h"
#include "orders/common/PrintThenSave.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowTable.h"
#include "reference/InitialsSearch.h"
#include "tables/CustomersTable.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

// Maps an entry box's number to its control name: 1 gives "Text1", 20 gives "Text20".
QString boxName(int number)
{
    return QStringLiteral("Text%1").arg(number);
}

} // namespace

// Only creates the table object; nothing is opened until openSheetData.
RecordSheetForm::RecordSheetForm(const QString &name)
    : Form(name)
    , m_customers(std::make_unique<WindowTable>())
{
}

RecordSheetForm::~RecordSheetForm() = default;

Database *RecordSheetForm::database() const
{
    return m_customers->database();
}

void RecordSheetForm::connectSheetButtons()
{
    connect(at<QPushButton>(QStringLiteral("Command10")), &QPushButton::clicked, this,
            &RecordSheetForm::searchCustomers);
    connect(at<QPushButton>(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &RecordSheetForm::refreshCustomers);
    connect(at<QPushButton>(QStringLiteral("Command4")), &QPushButton::clicked, this, &RecordSheetForm::printAndStore);
    connect(at<QPushButton>(QStringLiteral("Command5")), &QPushButton::clicked, this, [this] { unloadForm(); });
}

// Opens the customers table from the main database and binds the grid to the single column gsmc,
// headed 客户名称.
void RecordSheetForm::openSheetData()
{
    m_customers->open(mainDatabasePath(), CustomersTable::Name);
    m_customers->bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")),
                          {{QStringLiteral("gsmc"), QStringLiteral("客户名称")}});
    const QDate today = services().clock->today();
    at<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(today);
    at<QDateEdit>(QStringLiteral("DTPicker2"))->setDate(today);
}

// The isOpen check keeps a table that failed to open from being read; the buyer box then stays
// empty. Subclasses may override this to fill more boxes.
void RecordSheetForm::showCurrentValues()
{
    // No customer at all leaves the buyer empty.
    at<QLineEdit>(QStringLiteral("Text3"))
        ->setText(m_customers->isOpen() ? m_customers->records().text(QStringLiteral("gsmc")) : QString());
}

// Fixed box numbering: Text1 to Text8 are the named fields; the three columns take Text9 to Text11
// (9 + i) and the nine components take Text12 to Text20 (12 + i).
RecordSheet RecordSheetForm::sheet() const
{
    auto text = [this](int number) { return at<QLineEdit>(boxName(number))->text(); };
    RecordSheet s;
    s.heading = heading();
    s.number = text(1);
    s.person = text(2);
    s.orderDate = at<QDateEdit>(QStringLiteral("DTPicker1"))->date();
    s.buyer = text(3);
    s.deliveryDate = at<QDateEdit>(QStringLiteral("DTPicker2"))->date();
    s.name = text(4);
    s.spec = text(5);
    s.unit = text(6);
    s.quantity = text(7);
    s.remark = text(8);
    for (int i = 0; i < int(s.columns.size()); ++i)
        s.columns[size_t(i)] = text(9 + i);
    for (int i = 0; i < int(s.components.size()); ++i)
        s.components[size_t(i)] = text(12 + i);
    return s;
}

// Does nothing while the table is closed. It passes the initials box Text49 and Command1 to the
// search, with a callback that refreshes the buyer box afterwards.
void RecordSheetForm::searchCustomers()
{
    if (!m_customers->isOpen())
        return;
    InitialsSearchShowing(InitialsVariant::Customer, m_customers->records(), at<QLineEdit>(QStringLiteral("Text49")),
                          at<QPushButton>(QStringLiteral("Command1")), [this] { showCurrentValues(); });
}

void RecordSheetForm::refreshCustomers()
{
    m_customers->readAgain();
    showCurrentValues();
}

// The sheet is read once, before any question, so the print and the store use the same values. The
// lambdas capture s by reference, which works only because RunPrintThenSave calls them before this
// function returns.
void RecordSheetForm::printAndStore()
{
    const RecordSheet s = sheet();
    PrintThenSave steps;
    steps.title = QStringLiteral("生产任务记录表");
    steps.document = steps.title;
    steps.pages = [&] { return std::vector<PageItems>{RecordSheetPage(captions(), s)}; };
    steps.save = [&]() -> Status {
        // The stamp comes from the clock's time when the save step runs, not when the button was
        // pressed.
        return AddOrderLines(database(), {RecordSheetLine(s, stampText(services().clock->now()))});
    };
    // After a failure the boxes keep the sheet, so that nothing typed is lost.
    if (RunPrintThenSave(this, steps))
        clearEntries();
}

// Clears only Text1 to Text20; the dates, the initials box and the grid keep their state for the
// next sheet.
void RecordSheetForm::clearEntries()
{
    QStringList boxes;
    for (int number = 1; number <= 20; ++number) {
        at<QLineEdit>(boxName(number))->clear();
        boxes.append(boxName(number));
    }
    // The next sheet starts at its number.
    RestartEntryAt(this, boxes, boxName(1));
}

} // namespace prdx
