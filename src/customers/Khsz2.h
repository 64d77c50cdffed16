#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/RecordManager.h"
#include "platform/ui/WindowTable.h"

namespace prdx {

// Customer management khsz2 "客户管理": a grid of the customers of khb (or
// of the last search by letter-initials code) below boxes that show the
// current customer; 修改 / 保存 / 取消 / 删除 / 退出, 简码查找 and 刷新.
class Khsz2 : public Form
{
    Q_OBJECT
public:
    Khsz2();
    ~Khsz2() override;

    void onLoad() override;
    void onActivate() override;

private:
    void showCurrentCustomer();
    void readAll();
    void modify();
    void save();
    void remove();
    void search();
    void leave();

    WindowTable m_table;
    RecordManager m_manager;
};

} // namespace prdx
