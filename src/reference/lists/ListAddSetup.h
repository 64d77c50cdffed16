#pragma once

#include "platform/ui/Form.h"
#include "tables/ListsTable.h"

#include <span>

namespace prdx {

// The values that make one list add window out of the one design.
struct ListAddSetup
{
    QString window; // name in the registry
    const char16_t *caption;
    ListTable list;
    const char16_t *boxLabel; // Label1
    const char16_t *addCaption;
    const char16_t *exitCaption;
    const char16_t *emptyMessage; // information icon, OK
    const char16_t *emptyTitle;
    const char16_t *duplicateMessage; // no icon, OK
    const char16_t *duplicateTitle;
    int width; // inside size, twips
    int height;
    Form::Placement placement; // where the window opens
    // The purposes window, which nothing opens: a middle button "取消" that
    // does nothing (the exit button is then Command3), a refused text stays
    // in the box, and leaving returns to the main window.
    const char16_t *idleCaption = nullptr;
    bool purposeRules = false;
};

// mctj, dwtj, rytj and ytsz1.
std::span<const ListAddSetup> listAddSetups();

} // namespace prdx
