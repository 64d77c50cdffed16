#pragma once

#include "platform/Database.h"
#include "platform/ui/Form.h"
#include "reference/products/ProductAddSetup.h"

#include <memory>

namespace prdx {

// A product add window (pmgg1, and its relabelled twin pmgg3): products are
// added one after another, each with the next running number; the window
// stays open and keeps 录入人, the date and the spare fields between saves.
class ProductAddWindow : public Form
{
    Q_OBJECT
public:
    explicit ProductAddWindow(const ProductAddSetup &setup);

    void onLoad() override;
    void onActivate() override;

    // The box Text1(index).
    static QString boxName(int index);

private:
    void addProduct();

    const ProductAddSetup &m_setup;
    std::unique_ptr<Database> m_db;
};

} // namespace prdx
