#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"

namespace prdx {

// Customer import khxxdr "客户信息导入": copies the customers of the sheet
// khb.xls in the program's folder into khb of the second database file. The
// grid lists that table; the sheet is read anew at each "开始导入", so a
// corrected file is taken without reopening the window.
class Khxxdr : public Form
{
    Q_OBJECT
public:
    Khxxdr();
    ~Khxxdr() override;

    void onLoad() override;

private:
    void startImport();

    WindowTable m_table;
};

} // namespace prdx
