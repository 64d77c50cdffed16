#pragma once

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/Form.h"
#include "reference/products/ProductManagerSetup.h"

#include <memory>

namespace prdx {

// A product manager (pmgg2, and its relabelled twin pmgg4): a grid of the
// catalogue below boxes that show the current product; 修改 / 保存 / 取消 /
// 删除 / 退出, a search by letter-initials code and 刷新.
class ProductManager : public Form
{
    Q_OBJECT
public:
    explicit ProductManager(const ProductManagerSetup &setup);
    ~ProductManager() override;

    void onLoad() override;
    void onActivate() override;

private:
    void readAll();
    void showCurrentProduct();
    void modify();
    void save();
    void cancel();
    void remove();
    void refreshAll();
    void search();
    void leave();

    RecordModes m_modes;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<RecordSet> m_records;
    // The record that 保存 and 取消 return to: set at load, by 修改 and by a delete.
    qint64 m_kept = -1;
    bool m_freshlyRead = false; // loading read the catalogue; its activation need not
};

} // namespace prdx
