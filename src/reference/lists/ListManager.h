#pragma once

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/Form.h"
#include "reference/lists/ListManagerSetup.h"

#include <memory>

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
    void readList();
    void showCurrentEntry();
    void modify();
    void save();
    void cancel();
    void remove();
    void leave();

    const ListManagerSetup &m_setup;
    RecordModes m_modes;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<RecordSet> m_records;
    // The record that 保存 and 取消 return to: set at load, by 修改 and by a delete.
    qint64 m_remembered = -1;
    bool m_readFailureTold = false;
};

} // namespace prdx
