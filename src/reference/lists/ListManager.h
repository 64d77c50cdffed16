#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/RecordManager.h"
#include "platform/ui/WindowTable.h"
#include "reference/lists/ListManagerSetup.h"

namespace prdx {

// The manager of one one-column list: a grid of the whole list, a box that
// shows the current entry, and 修改 / 保存 / 取消 / 删除 / 退出. Entries are
// changed and deleted here; they are added in the list's add window.
class ListManager : public Form
{
    Q_OBJECT
public:
    explicit ListManager(const ListManagerSetup &setup);
    ~ListManager() override;

    void onLoad() override;
    void onActivate() override;

private:
    void showCurrentEntry();
    void save();
    void remove();
    void leave();

    const ListManagerSetup &m_setup;
    WindowTable m_table;
    RecordManager m_manager;
};

} // namespace prdx
