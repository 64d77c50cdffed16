#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/RecordManager.h"
#include "platform/ui/WindowTable.h"

namespace prdx {

// Order line correction scrwdxg (生产任务单修改): ten fields of the current
// order line in boxes, 修改 / 保存 / 取消 / 删除 / 退出, and a grid of every
// line. 取消 returns to the line remembered at opening or at the last delete.
class Scrwdxg : public Form
{
    Q_OBJECT
public:
    Scrwdxg();
    ~Scrwdxg() override;

    void onLoad() override;

    // The lines the grid shows.
    RecordSet &lines() const { return m_table.records(); }

private:
    void loadOrderLine();
    void save();
    void remove();

    WindowTable m_table;
    RecordManager m_manager;
};

} // namespace prdx
