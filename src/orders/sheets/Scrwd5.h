#pragma once

#include "orders/common/PrintOffsetsPage.h"
#include "platform/ui/Form.h"

namespace prdx {

class Forms;

// Order form five (生产任务单(五)): two workshop instruction sheets filled
// in 35 boxes and printed together on one page, every item bold. A second
// tab page keeps the whole page's offset in scrwd5.ini. The window stores
// nothing of what was typed and reads no database.
class Scrwd5 : public Form
{
    Q_OBJECT
public:
    Scrwd5();

    void onLoad() override;

private:
    void buildLayout();
    void printSheets();
    void clearSheets();

    PrintOffsetsPage m_offsets;
};

// Registers order form five.
void registerScrwd5Window(Forms &forms);

} // namespace prdx
