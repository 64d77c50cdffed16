#include "orders/form3/Scrwd3.h"

#include "orders/form3/Form3Description.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowTable.h"
#include "reference/InitialsSearch.h"
#include "tables/CustomersTable.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString SearchBox = QStringLiteral("Text49");
const QString SearchButton = QStringLiteral("Command10");
const QString CustomerBox = QStringLiteral("Text42");
const QString Grid = QStringLiteral("DataGrid1");
// Where the focus goes once a customer is found: row 2's copy button.
const QString FoundFocus = QStringLiteral("Command1");

} // namespace

Scrwd3::Scrwd3()
    : OrderForm(OrderFormThree())
    , m_customers(std::make_unique<WindowTable>())
{
    (void)at<QLineEdit>(SearchBox);
    (void)at<QLineEdit>(CustomerBox);
    (void)at<QPushButton>(FoundFocus);
    connect(at<QPushButton>(SearchButton), &QPushButton::clicked, this, &Scrwd3::searchCustomers);
    // Choosing a customer shows the header's defaults again, over whatever the user typed there.
    connect(at<DataGrid>(Grid), &DataGrid::rowChosen, this, &Scrwd3::showDefaults);
}

Scrwd3::~Scrwd3() = default;

Database *Scrwd3::openDatabase()
{
    m_customers->open(mainDatabasePath(), CustomersTable::Name);
    m_customers->bindGrid(at<DataGrid>(Grid), {{QStringLiteral("gsmc"), QStringLiteral("客户名称")}});
    return m_customers->database();
}

void Scrwd3::defaultsShown()
{
    at<QLineEdit>(CustomerBox)
        ->setText(m_customers->isOpen() ? m_customers->records().text(QStringLiteral("gsmc")) : QString());
}

void Scrwd3::searchCustomers()
{
    if (!m_customers->isOpen())
        return;
    InitialsSearchShowing(InitialsVariant::Customer, m_customers->records(), at<QLineEdit>(SearchBox),
                          at<QPushButton>(FoundFocus), [this] { showDefaults(); });
}

OrderHeader Scrwd3::header() const
{
    OrderHeader h = OrderForm::header();
    h.spare[0] = at<QLineEdit>(CustomerBox)->text();
    return h;
}

void Scrwd3::afterStore()
{
    // The customer stays for the next order; the code that found it goes.
    at<QLineEdit>(SearchBox)->clear();
}

} // namespace prdx
