#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowNames.h"
#include "platform/ui/WindowTable.h"

namespace prdx {

// The registered names of the two company pickers.
inline QString companyPickerName()
{
    return window::Xzgsmc;
}
inline QString bankCompanyPickerName()
{
    return window::Lsjlxz;
}

// The company pickers "选择公司名称": a grid of customers, the chosen name in
// Text1 and "确认选择".
// xzgsmc lists the customers of the main file, shows the contact person in
// Text2 and takes its context tag from its heading Label2; under "生产任务单21"
// it sends the current customer's name and contact person into order form two.
// lsjlxz lists the customers with bank details of the second file, with a
// record navigation bar Adodc1; its confirm has no target in this program.
class CompanyPicker : public Form
{
    Q_OBJECT
public:
    // `bankCustomers`: lsjlxz; else xzgsmc.
    explicit CompanyPicker(bool bankCustomers);
    ~CompanyPicker() override;

    void onLoad() override;
    void onActivate() override;

private:
    void buildNavigation();
    void showCurrentRecord();
    void showChosenRow();
    void confirm();

    bool m_bank;
    WindowTable m_table;
};

} // namespace prdx
