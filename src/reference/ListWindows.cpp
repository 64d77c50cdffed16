/*
 * Registers a window factory for each list manager setup and each list add setup; each factory
 * builds a new window from its own setup entry.
 */
#include "reference/ListWindows.h"

#include "platform/ui/Forms.h"
#include "reference/lists/ListAddSetup.h"
#include "reference/lists/ListAddWindow.h"
#include "reference/lists/ListManager.h"
#include "reference/lists/ListManagerSetup.h"

namespace prdx {

void registerListWindows(Forms &forms)
{
    // Capturing the setup by reference is sound because each entry lives in a namespace-scope
    // table that lasts as long as the program.
    for (const ListManagerSetup &setup : listManagerSetups())
        forms.registerWindow(setup.window, [&setup] { return new ListManager(setup); });
    for (const ListAddSetup &setup : listAddSetups())
        forms.registerWindow(setup.window, [&setup] { return new ListAddWindow(setup); });
}

} // namespace prdx
