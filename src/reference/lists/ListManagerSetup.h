#pragma once

#include "platform/ui/Form.h"
#include "tables/ListsTable.h"

#include <span>

namespace prdx {

// The values that make one list manager out of the one design.
struct ListManagerSetup
{
    QString window; // name in the registry
    const char16_t *caption;
    ListTable list;
    const char16_t *heading;      // the grid's column heading
    const char16_t *emptyMessage; // "保存" with an empty box
    const char16_t *emptyTitle;
    Form::Placement placement; // where the window opens
    // The purposes manager, which nothing opens, has labels of its own and
    // returns to the main window when it leaves; the others have none.
    const char16_t *titleLabel = nullptr; // bold heading above the box
    const char16_t *boxLabel = nullptr;   // beside the box
    const char16_t *hint = nullptr;       // above the buttons
    bool returnsToMainWindow = false;
};

// mcbj, rygl, dwgl and ytsz2.
std::span<const ListManagerSetup> listManagerSetups();

} // namespace prdx
