#include "shell/DataWindows.h"

#include "platform/ui/Forms.h"
#include "shell/Sjbf.h"
#include "shell/Sjhf.h"
#include "shell/Sjqk.h"

namespace prdx {

void registerDataWindows(Forms &forms)
{
    forms.registerWindow(QStringLiteral("sjbf"), [] { return new Sjbf; });
    forms.registerWindow(QStringLiteral("sjhf"), [] { return new Sjhf; });
    forms.registerWindow(QStringLiteral("sjqk"), [] { return new Sjqk; });
}

} // namespace prdx
