/*
 * Registers the backup and restore windows, each made from its own CopyWindowSetup, and the
 * clearing window, each under its window name.
 */
#include "shell/DataWindows.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"
#include "shell/SjCopyWindow.h"
#include "shell/Sjqk.h"

namespace prdx {

void registerDataWindows(Forms &forms)
{
    for (const CopyWindowSetup *setup : {&backupWindowSetup(), &restoreWindowSetup()})
        forms.registerWindow(setup->formName, [setup] { return new CopyWindow(*setup); });
    forms.registerWindow(window::Sjqk, [] { return new Sjqk; });
}

} // namespace prdx
