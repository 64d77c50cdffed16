#include "orders/sheets/RecordSheetForm.h"

#include "orders/common/OrderWriter.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "reference/InitialsSearch.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString MessageTitle = QStringLiteral("生产任务记录表");

QString boxName(int number)
{
    return QStringLiteral("Text%1").arg(number);
}

// One print action: the page, then the end of its document.
Status PrintSheet(const PageItems &page)
{
    PrinterFactory *factory = services().printers;
    std::unique_ptr<Printer> printer = factory ? factory->create() : nullptr;
    if (!printer)
        return Status::failure(QStringLiteral("没有可用的打印机。"));
    if (Status s = PlayPage(*printer, page); !s)
        return s;
    return printer->endDocument();
}

} // namespace

RecordSheetForm::RecordSheetForm(const QString &name)
    : Form(name)
{
}

RecordSheetForm::~RecordSheetForm()
{
    // The grid lets go of the customers before they go.
    if (auto *grid = control<DataGrid>(QStringLiteral("DataGrid1")))
        grid->bind(nullptr);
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

void RecordSheetForm::openSheetData()
{
    m_db = openWindowDatabase(mainDatabasePath());
    if (m_db) {
        m_customers = std::make_unique<RecordSet>(m_db.get(), QStringLiteral("khb"));
        if (const Status s = m_customers->refresh(); !s)
            MessageBox::show(s.message(), QStringLiteral("数据库错误"), Buttons::Ok, Icon::Critical);
        at<DataGrid>(QStringLiteral("DataGrid1"))
            ->bind(m_customers.get(), {{QStringLiteral("gsmc"), QStringLiteral("客户名称")}});
    }
    const QDate today = services().clock->today();
    at<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(today);
    at<QDateEdit>(QStringLiteral("DTPicker2"))->setDate(today);
}

void RecordSheetForm::showCurrentValues()
{
    at<QLineEdit>(QStringLiteral("Text3"))->setText(m_customers ? m_customers->text(QStringLiteral("gsmc")) : QString());
}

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

void RecordSheetForm::searchCustomers()
{
    if (!m_customers)
        return;
    switch (InitialsSearch(InitialsVariant::Customer, *m_customers, at<QLineEdit>(QStringLiteral("Text49")),
                           at<QPushButton>(QStringLiteral("Command1")))) {
    case InitialsSearchOutcome::Found:
    case InitialsSearchOutcome::NotFoundAll:
        showCurrentValues();
        break;
    case InitialsSearchOutcome::Refused:
    case InitialsSearchOutcome::NotFoundRetry:
    case InitialsSearchOutcome::Failed:
        break;
    }
}

void RecordSheetForm::refreshCustomers()
{
    if (m_customers)
        SelectAllRows(*m_customers);
    showCurrentValues();
}

void RecordSheetForm::printAndStore()
{
    const RecordSheet s = sheet();
    // Nothing is stored unless the sheet's document has ended.
    if (const Status printed = PrintSheet(RecordSheetPage(captions(), s)); !printed) {
        MessageBox::show(QStringLiteral("打印失败，任务单未保存：") + printed.message(), MessageTitle, Buttons::Ok,
                         Icon::Critical);
        return;
    }
    const OrderLineRecord line = RecordSheetLine(s, stampText(services().clock->now()));
    Status stored = Status::failure(QStringLiteral("没有数据库连接"));
    if (m_db) {
        RecordSet none(m_db.get(), QStringLiteral("scrwb"), QStringLiteral("where 0"));
        stored = StoreOrderLines(none, {line});
    }
    if (!stored) {
        // The boxes keep the sheet, so that it can be stored again.
        MessageBox::show(QStringLiteral("任务单已打印，但未保存：") + stored.message(), MessageTitle, Buttons::Ok,
                         Icon::Critical);
        return;
    }
    clearEntries();
}

void RecordSheetForm::clearEntries()
{
    for (int number = 1; number <= 20; ++number)
        at<QLineEdit>(boxName(number))->clear();
}

} // namespace prdx
