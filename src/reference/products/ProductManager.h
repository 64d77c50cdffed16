#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/RecordManager.h"
#include "platform/ui/WindowTable.h"
#include "reference/products/ProductManagerSetup.h"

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
    void save();
    void remove();
    void refreshAll();
    void search();
    void leave();

    WindowTable m_table;
    RecordManager m_manager;
    QLineEdit *m_searchBox = nullptr; // found at set-up
    bool m_freshlyRead = false;       // loading read the catalogue; its activation need not
};

} // namespace prdx
