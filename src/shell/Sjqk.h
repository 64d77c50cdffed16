#pragma once

#include "platform/Database.h"
#include "platform/ui/Form.h"

#include <memory>

namespace prdx {

class RecordSet;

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

    std::unique_ptr<Database> m_db;
    RecordSet *m_records = nullptr;
};

} // namespace prdx
