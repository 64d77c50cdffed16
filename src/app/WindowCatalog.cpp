#include "app/WindowCatalog.h"

#include "platform/ui/Forms.h"
#include "shell/Zbd.h"

namespace prdx {

void registerAllWindows(Forms &forms)
{
    // Shell
    forms.registerWindow(QStringLiteral("zbd"), [] { return new Zbd; });

    // Backup, restore and clearing

    // One-column lists

    // Products

    // Pickers

    // Order form one
}

} // namespace prdx
