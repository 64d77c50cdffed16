#pragma once

#include "orders/common/OrderForm.h"

#include <memory>

namespace prdx {

class WindowTable;

// Order form three, as its description makes it, with the customer it is
// for: found by the initials code of its name or chosen in a grid of the
// customer register, whose connection is the window's one.
class Scrwd3 : public OrderForm
{
    Q_OBJECT
public:
    Scrwd3();
    ~Scrwd3() override;

    OrderHeader header() const override;

protected:
    Database *openDatabase() override;
    // The customer the grid stands on, with the other defaults.
    void defaultsShown() override;
    void afterStore() override;

private:
    void searchCustomers();

    std::unique_ptr<WindowTable> m_customers;
};

} // namespace prdx
