#pragma once

#include "platform/ui/Form.h"
#include "tracking/reprint/ReprintLines.h"
#include "tracking/reprint/ReprintPage.h"

#include <memory>

namespace prdx {

class Database;
class RecordSet;

// Order reprint (生产任务单重打): finds the stored lines of an order by its
// number, lays them out as an order of up to ten rows under the company
// name, number, issue date and issuer, and prints what it shows again. It
// writes nothing to the database.
class Scrwdcd : public Form
{
    Q_OBJECT
public:
    Scrwdcd();
    ~Scrwdcd() override;

    void onLoad() override;
    void onActivate() override;

    // The page as the boxes show it now.
    ReprintPageData pageData() const;

private:
    void buildLayout();
    void find();
    void print();
    void showHeader(const ReprintLine &line);
    void showRow(int k, const ReprintRow &row);

    std::unique_ptr<Database> m_db;
    // The lines the grid shows; none until a find has found some.
    std::unique_ptr<RecordSet> m_lines;
};

} // namespace prdx
