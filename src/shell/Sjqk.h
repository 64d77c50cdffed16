#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"

namespace prdx {

// "数据清空": deletes every order line but the first in the table's order.
class Sjqk : public Form
{
    Q_OBJECT
public:
    Sjqk();
    void onLoad() override;

private:
    void ClearOrderLines();
    void bindGrid();
    // Reads the lines again and binds the grid to them: what the table holds.
    Status showStored();

    WindowTable m_table; // the order lines
};

} // namespace prdx
