#pragma once

#include "orders/common/OrderHeader.h"
#include "orders/common/OrderRow.h"
#include "orders/common/OrderRowsView.h"
#include "platform/Status.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

namespace prdx {

class Database;

// Order form six (生产任务单六): a header with one delivery date for the
// whole order and ten entry rows, on the first page of a tab control. It
// saves the order as lines of scrwb after a question, or prints it and then
// saves it the same way.
class Scrwd6 : public Form
{
    Q_OBJECT
public:
    Scrwd6();
    ~Scrwd6() override;

    void onLoad() override;
    void onActivate() override;

    // The order as the window shows it.
    OrderHeader header() const;
    std::vector<OrderRow> rows() const;

private:
    void buildLayout();
    void loadOrderDefaults();
    void askAndSave();
    void printOrder();
    // The one save of the window, after its own question and after a print:
    // stores the rows and readies the window for the next order. On a
    // failure nothing is stored, every box stays as typed and the failure is
    // returned.
    Status saveOrderLines();

    std::unique_ptr<Database> m_db;
    OrderRowsView m_rows;
};

} // namespace prdx
