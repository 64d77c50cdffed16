#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"

#include <memory>

namespace prdx {

class RecordSet;

// The product picker pmggxz "选择内件名称": the products of pmgg in a grid,
// the current one in eight boxes, a search by letter-initials code, and
// "确认选择", which writes name, specification, unit, remark (and for order
// form three the colour) into the row that asked for them. Its routes only
// hide it, so it keeps its list, search and box edits for the next opening.
class ProductPicker : public Form
{
    Q_OBJECT
public:
    ProductPicker();
    ~ProductPicker() override;

    void onLoad() override;

private:
    void showCurrentProduct();
    void refreshAll();
    void search();
    void confirm();

    WindowTable m_table;
    // The table's record set, once loaded.
    RecordSet *m_records = nullptr;
    QLineEdit *m_codeBox = nullptr;        // found at set-up
    QPushButton *m_searchButton = nullptr; // found at set-up
};

} // namespace prdx
