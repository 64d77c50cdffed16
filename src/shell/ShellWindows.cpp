#include "shell/ShellWindows.h"

#include "platform/ui/Forms.h"
#include "shell/Zbd.h"

namespace prdx {

void registerShellWindows(Forms &forms)
{
    forms.registerWindow(QStringLiteral("zbd"), [] { return new Zbd; });
}

} // namespace prdx
