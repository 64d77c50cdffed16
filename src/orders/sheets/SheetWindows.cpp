#include "orders/sheets/SheetWindows.h"

#include "orders/sheets/Scrwd2.h"
#include "orders/sheets/Scrwd7.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerSheetWindows(Forms &forms)
{
    forms.registerWindow(window::Scrwd2, [] { return new Scrwd2; });
    // Nothing of the program opens order form seven; it is known by name only.
    forms.registerWindow(window::Scrwd7, [] { return new Scrwd7; });
}

} // namespace prdx
