#pragma once

#include "common/Status.h"
#include "orders/common/OrderHeader.h"
#include "orders/common/OrderRowsView.h"
#include "orders/common/PrintOffsetsPage.h"
#include "orders/form4/Form4Page.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"

#include <vector>

namespace prdx {

// Order form four (生产任务单四): one customer's order of six rows, printed
// as bare values on a pre-printed form and stored once printed. Its second
// page holds the print offsets and the font size kept in scrwd4.ini; the
// settings in force live in hidden boxes from the load on and change only
// when that page is saved.
class Scrwd4 : public Form
{
    Q_OBJECT
public:
    Scrwd4();
    ~Scrwd4() override;

    void onLoad() override;
    void onActivate() override;

    // The order as the window shows it.
    OrderHeader header() const;
    std::vector<OrderRow> rows() const;
    // What "打印(&P)" prints, and the settings it prints them with.
    FormFourPageData pageData() const;
    FormFourPrintSettings settingsInForce() const;

private:
    void buildOrderPage(QWidget *page);
    void buildSettingsPage(QWidget *page);
    // The current customer of the grid and the heading into their boxes,
    // then the telephone built from them.
    void loadOrderDefaults();
    void takeCurrentCustomer();
    void search();
    void refresh();
    void readSettings();
    void print();
    // Stores the order and readies the window for the next one; on a failure
    // everything stays as typed and the failure is returned.
    Status storeOrder();

    WindowTable m_customers;
    OrderRowsView m_rows;
    QString m_lastNumber;
    QString m_company;
    PrintOffsetsPage m_settings;
};

} // namespace prdx
