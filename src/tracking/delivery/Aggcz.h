#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"

namespace prdx {

class RecordSet;

// The 规格 search aggcz (按规格查找): finds order lines by
// 规格, order number, item name and remark one. It only reads.
class Aggcz : public Form
{
    Q_OBJECT
public:
    Aggcz();
    ~Aggcz() override;

    void onLoad() override;
    void onActivate() override;

    // The lines the grid shows.
    RecordSet &lines() const { return m_table.records(); }

private:
    void search();

    WindowTable m_table;
};

} // namespace prdx
