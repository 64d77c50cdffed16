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

// Order form one (生产任务单一): a header and ten entry rows, saved as lines
// of scrwb without printing or after printing once or twice on one sheet.
// The window collects what the user typed; the writer stores it.
class Scrwd1 : public Form
{
    Q_OBJECT
public:
    Scrwd1();
    ~Scrwd1() override;

    void onLoad() override;
    void onActivate() override;

    // The order as the window shows it.
    OrderHeader header() const;
    std::vector<OrderRow> rows() const;

private:
    void buildLayout();
    void loadOrderDefaults();
    void printOrder(bool twoCopies);
    // Stores the order and readies the window for the next one; on a failure
    // everything stays as typed and the failure is returned.
    Status storeOrder();

    std::unique_ptr<Database> m_db;
    OrderRowsView m_rows;
};

} // namespace prdx
