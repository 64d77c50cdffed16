/*
 * An order window built entirely from its OrderFormDescription. The constructor lays out the
 * controls, wires the rows and buttons, and sets the Enter chain. onLoad opens the connection,
 * reads and shows the defaults, and sets the dates. Saving and print-then-save both end in
 * storeOrder, which hands the rows to SaveOrderRows and calls afterStore on success. Derived
 * windows hook in through openDatabase, defaultsShown, afterStore and header.
 */
#include "orders/common/OrderForm.h"

#include "orders/common/OrderDefaultsMessages.h"
#include "orders/common/OrderEnterChain.h"
#include "orders/common/OrderPageLayout.h"
#include "orders/common/OrderWindowSteps.h"
#include "orders/common/OrderWriter.h"
#include "orders/common/PrintThenSave.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

// The description's rows, rowGeometry, lines and pages must all be set, since this class calls
// each of them.
OrderForm::OrderForm(const OrderFormDescription &description)
    : Form(description.window)
    , m_description(description)
    , m_rows(this, description.rows())
{
    const OrderFormDescription &d = m_description;
    setWindowTitle(d.caption);
    buildLayout();
    // Comes after buildLayout, where m_rows.build made the rows' controls.
    m_rows.wire(d.copy);

    connect(at<QPushButton>(d.printButton), &QPushButton::clicked, this, [this] { printOrder(false); });
    if (!d.twoCopiesButton.isEmpty())
        connect(at<QPushButton>(d.twoCopiesButton), &QPushButton::clicked, this, [this] { printOrder(true); });
    connect(at<QPushButton>(d.saveButton), &QPushButton::clicked, this, &OrderForm::askAndStore);
    connect(at<QPushButton>(d.exitButton), &QPushButton::clicked, this, &OrderForm::unloadForm);

    // Every box the window reads or fills is there from the start.
    for (const QString &name : {d.numberBox, d.issuerBox, d.headingBox, d.lastNumberBox, d.stampBox})
        (void)at<QLineEdit>(name);
    (void)at<QDateEdit>(d.issueDateBox);
    if (!d.deliveryBox.isEmpty())
        (void)at<QDateEdit>(d.deliveryBox);
    for (const QString &name : {d.declineFocus, d.firstFocus}) {
        if (!name.isEmpty())
            (void)at<QWidget>(name);
    }

    // The chain down the rows ends at the print button.
    setEnterLinks(OrderRowEnterLinks(m_rows.rows(), d.printButton));
}

OrderForm::~OrderForm() = default;

void OrderForm::buildLayout()
{
    const OrderFormDescription &d = m_description;
    setClientSizeTwips(d.width, d.height);
    // Lifts the size limits so the frame can be dragged; the controls keep their places.
    if (d.resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (d.backColour)
        setBackColour(this, *d.backColour);

    for (const ControlSpec &c : d.frame)
        buildControl(this, c);
    // The order goes on the first tab page. The other pages are made but stay empty, and with no
    // pages the window itself is the surface.
    QWidget *surface = this;
    for (const QString &page : d.tabPages) {
        QWidget *made = buildTabPage(d.tab, page);
        if (surface == this)
            surface = made;
    }

    for (const ControlSpec &c : d.rules)
        buildControl(surface, c);
    const OrderRowGeometry &g = d.rowGeometry();
    if (d.numberColumnLeft > 0) {
        // The <= gives one more rule than rows, at the top of row 1 and under every row. With 5
        // rows that is Line11 to Line16, at g.top plus 0 to 5 pitches.
        for (size_t i = 0; i <= m_rows.rows().size(); ++i)
            buildControl(surface, {Ctl::HLine, QStringLiteral("Line%1").arg(11 + i), QString(), d.numberColumnLeft,
                                   g.top + g.pitch * int(i), 840, 15});
    }
    for (const ControlSpec &c : d.header)
        buildControl(surface, c);
    m_rows.build(g, surface == this ? nullptr : surface);
    // Row 1's remark is placed again after the rows exist, at row 1's top and height.
    if (!d.firstRemarkBox.isEmpty())
        at<QLineEdit>(d.firstRemarkBox)
            ->setGeometry(px(d.firstRemarkLeft), px(g.top), px(d.firstRemarkWidth), px(g.height));
    for (const ControlSpec &c : d.rest)
        buildControl(surface, c);
}

Database *OrderForm::openDatabase()
{
    // m_db owns the connection. The pointer returned may be null, and a derived window may return
    // one it keeps itself.
    m_db = openWindowDatabase(mainDatabasePath());
    return m_db.get();
}

void OrderForm::onLoad()
{
    const OrderFormDescription &d = m_description;
    // A null connection makes ReadOrderDefaultsTelling return empty defaults.
    m_database = openDatabase();
    // A table that cannot be read leaves its box empty and is told. A last
    // number that is not a number reads 0, so the window offers 1.
    m_defaults = ReadOrderDefaultsTelling(m_database);
    showDefaults();
    at<QLineEdit>(d.numberBox)->setText(NextOrderNumber(m_defaults.lastNumber));
    const QDate today = services().clock->today();
    if (!d.deliveryBox.isEmpty())
        at<QDateEdit>(d.deliveryBox)->setDate(today);
    at<QDateEdit>(d.issueDateBox)->setDate(today);
    // The rows' own dates start at today as well.
    m_rows.setDates(today);
    if (!d.firstFocus.isEmpty())
        at<QWidget>(d.firstFocus)->setFocus(Qt::OtherFocusReason);
}

void OrderForm::showDefaults()
{
    const OrderFormDescription &d = m_description;
    at<QLineEdit>(d.lastNumberBox)->setText(m_defaults.lastNumber);
    at<QLineEdit>(d.issuerBox)->setText(m_defaults.firstPerson);
    at<QLineEdit>(d.headingBox)->setText(m_defaults.firstCompany);
    defaultsShown();
}

void OrderForm::onActivate()
{
    // The issue date only; a delivery date stays as the user chose it.
    at<QDateEdit>(m_description.issueDateBox)->setDate(services().clock->today());
}

OrderHeader OrderForm::header() const
{
    const OrderFormDescription &d = m_description;
    OrderHeader h;
    h.number = at<QLineEdit>(d.numberBox)->text();
    h.issuer = at<QLineEdit>(d.issuerBox)->text();
    h.issueDate = at<QDateEdit>(d.issueDateBox)->date();
    if (!d.deliveryBox.isEmpty())
        h.delivery = at<QDateEdit>(d.deliveryBox)->date();
    return h;
}

std::vector<OrderRow> OrderForm::rows() const
{
    return m_rows.read();
}

ShownOrder OrderForm::shown() const
{
    return {at<QLineEdit>(m_description.headingBox)->text(), header(), rows()};
}

Status OrderForm::storeOrder()
{
    const OrderFormDescription &d = m_description;
    // The rows are stored through m_database, and the stamp and number boxes are passed by name.
    const Status s = SaveOrderRows(this, m_rows, m_database, d.lines(), header(), d.stampBox, d.numberBox);
    if (s)
        afterStore();
    return s;
}

void OrderForm::askAndStore()
{
    const OrderFormDescription &d = m_description;
    // With no question set, the order is stored at once; any answer other than Yes moves the focus
    // to declineFocus and stores nothing.
    if (!d.saveQuestion.isEmpty() &&
        MessageBox::show(d.saveQuestion, d.saveTitle, Buttons::YesNo, Icon::Question, 0) != Answer::Yes) {
        at<QWidget>(d.declineFocus)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A failure is told under the save title, and the boxes stay as typed.
    if (const Status s = storeOrder(); !s)
        TellOrderNotStored(s, d.saveTitle);
}

void OrderForm::printOrder(bool twoCopies)
{
    const OrderFormDescription &d = m_description;
    PrintThenSave steps;
    steps.title = d.printTitle;
    steps.question = d.printQuestion;
    steps.declineFocus = d.declineFocus;
    steps.document = OrderDocumentName(header().number);
    // The pages are built from shown() only when the callback runs, so they show the boxes as they
    // are at that moment.
    steps.pages = [this, twoCopies] { return m_description.pages(shown(), twoCopies); };
    // Print-then-save uses the same storeOrder as the save button, so afterStore runs after a
    // printed save too.
    steps.save = [this] { return storeOrder(); };
    (void)RunPrintThenSave(this, steps);
}

} // namespace prdx
