#pragma once

#include "orders/common/OrderDefaults.h"
#include "orders/common/OrderHeader.h"
#include "orders/common/OrderRow.h"
#include "orders/common/OrderRowsView.h"
#include "platform/Status.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

namespace prdx {

class WindowTable;

// Order form three (生产任务单三): an order of up to eight rows for one
// customer, found by the initials code of its name or chosen in a grid, with
// a colour on every row; printed without a question and then stored, or
// stored without printing.
class Scrwd3 : public Form
{
    Q_OBJECT
public:
    Scrwd3();
    ~Scrwd3() override;

    void onLoad() override;
    void onActivate() override;

    // The order as the window shows it.
    OrderHeader header() const;
    std::vector<OrderRow> rows() const;

private:
    void buildLayout();
    // The header's defaults again: the first person, the company name and
    // the customer the grid stands on, over whatever the user typed there.
    void loadOrderDefaults();
    void searchCustomers();
    void printOrder();
    // Stores the order and readies the window for the next one; on a failure
    // everything stays as typed and the failure is returned.
    Status storeOrder();

    // The customer register, which the grid shows; its connection is the
    // window's one.
    std::unique_ptr<WindowTable> m_customers;
    OrderDefaults m_defaults;
    OrderRowsView m_rows;
};

} // namespace prdx
