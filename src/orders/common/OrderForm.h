#pragma once

#include "common/Status.h"
#include "orders/common/OrderDefaults.h"
#include "orders/common/OrderHeader.h"
#include "orders/common/OrderLineTemplate.h"
#include "orders/common/OrderRow.h"
#include "orders/common/OrderRowsView.h"
#include "platform/PrintPage.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace prdx {

class Database;
class OrderForm;

// An order as its window shows it when a page is laid out.
struct ShownOrder
{
    QString heading; // the own company's name, as the user left it
    OrderHeader header;
    std::vector<OrderRow> rows;
};

// What makes one order window: its controls, its rows, the boxes of its
// header, how it stores its lines, how it prints, and what it asks and says.
// Every name the window uses is written here once; the window finds each of
// them when it is built.
struct OrderFormDescription
{
    QString window;  // the registry's name, "scrwd1"
    QString caption; // the window's title

    // The frame: inside size in twips, background, and whether the frame
    // may be resized (nothing is laid out again).
    int width = 11880;
    int height = 8490;
    std::optional<QColor> backColour;
    bool resizable = false;
    // A tab control on the window (from `frame`) whose first page holds the
    // order; the other pages stay empty. Empty: the order stands on the window.
    std::vector<ControlSpec> frame;
    QString tab;
    QStringList tabPages;

    // The controls, in the order they are made, which is also the Tab order:
    // the on-screen rules first (so that the controls lie over them), the
    // rules of the row-number column, the header, the rows, then the rest.
    std::vector<ControlSpec> rules;
    int numberColumnLeft = 0; // rules Line11 … at the top of row 1 and under every row, 840 wide
    std::vector<ControlSpec> header;
    const OrderRowGeometry &(*rowGeometry)() = nullptr;
    const OrderRowSet &(*rows)() = nullptr;
    RowCopy copy = RowCopy::NameAndDate;
    std::vector<ControlSpec> rest;

    // The header's boxes.
    QString numberBox = QStringLiteral("Text25");
    QString issuerBox = QStringLiteral("Text32");
    QString headingBox = QStringLiteral("Text46");
    QString lastNumberBox = QStringLiteral("Text39"); // hidden: the last stored number
    QString issueDateBox = QStringLiteral("DTPicker11");
    QString deliveryBox;    // one delivery date for the whole order; empty: each row has its own
    QString stampBox;       // hidden: the stamp of the last save
    QString firstFocus;     // the box that has the focus once the window is loaded; empty: none chosen
    QString firstRemarkBox; // row 1's remark where it reaches over the copy buttons the row lacks
    int firstRemarkLeft = 0;
    int firstRemarkWidth = 0;

    // How the lines are stored.
    const OrderLineTemplate &(*lines)() = nullptr;

    // The buttons and what they ask and say.
    QString printButton = QStringLiteral("Command20");
    QString twoCopiesButton; // the order twice on one sheet; empty: none
    QString saveButton = QStringLiteral("Command32");
    QString exitButton = QStringLiteral("Command21");
    QString printTitle = QStringLiteral("生产任务单打印");
    QString printQuestion; // empty: no question
    QString saveTitle = QStringLiteral("生产任务单");
    QString saveQuestion; // empty: no question
    QString declineFocus; // the control that gets the focus when the user says No

    // The pages of one print: the order as shown, and whether the two-copies
    // button asked for it.
    std::function<std::vector<PageItems>(const ShownOrder &, bool twoCopies)> pages;
};

// An order window built from its description: the header with its defaults,
// the rows with their pickers and copy buttons, the Enter chain down the
// rows to the print button, a save and a print-then-save. A window with
// more of its own (a customer search) derives from it.
class OrderForm : public Form
{
    Q_OBJECT
public:
    // The description is kept by reference: it outlives the window (each
    // form's is a static of its own).
    explicit OrderForm(const OrderFormDescription &description);
    ~OrderForm() override;

    void onLoad() override;
    void onActivate() override;

    // The order as the window shows it.
    virtual OrderHeader header() const;
    std::vector<OrderRow> rows() const;
    ShownOrder shown() const;

protected:
    const OrderFormDescription &description() const { return m_description; }
    // Opens the connection the order is read and stored through; the
    // window's own, unless a window keeps one with a table of its own.
    virtual Database *openDatabase();
    // After showDefaults has filled the header, at load and again later.
    virtual void defaultsShown() {}
    // After a good save, once the window is ready for the next order.
    virtual void afterStore() {}
    // Shows the defaults read at load in the header: the last stored number
    // (hidden), the first person as issuer and the company as heading.
    void showDefaults();

    // Stores the order and readies the window for the next one; on a failure
    // everything stays as typed and the failure is returned.
    Status storeOrder();

private:
    void buildLayout();
    void askAndStore();
    void printOrder(bool twoCopies);

    const OrderFormDescription &m_description;
    std::unique_ptr<Database> m_db;
    Database *m_database = nullptr; // m_db, or the connection a derived window keeps
    OrderDefaults m_defaults;
    OrderRowsView m_rows;
};

} // namespace prdx
