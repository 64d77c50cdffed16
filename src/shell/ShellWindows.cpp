/*
 * Registers the three shell windows with Forms by name, each factory making a new window; Zbd is
 * registered as the main window.
 */
#include "shell/ShellWindows.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"
#include "shell/About.h"
#include "shell/Bssz.h"
#include "shell/Zbd.h"

namespace prdx {

void registerShellWindows(Forms &forms)
{
    forms.registerMainWindow(window::Zbd, [] { return new Zbd; });
    forms.registerWindow(window::About, [] { return new About; });
    forms.registerWindow(window::Bssz, [] { return new Bssz; });
}

} // namespace prdx
