#include "reference/ListWindows.h"

#include "platform/ui/Forms.h"
#include "reference/lists/ListAddSpec.h"
#include "reference/lists/ListAddWindow.h"
#include "reference/lists/ListManager.h"
#include "reference/lists/ListManagerSpec.h"

namespace prdx {

void registerListWindows(Forms &forms)
{
    for (const ListManagerSpec &spec : listManagerSpecs())
        forms.registerWindow(QString::fromUtf16(spec.window), [&spec] { return new ListManager(spec); });
    for (const ListAddSpec &spec : listAddSpecs())
        forms.registerWindow(QString::fromUtf16(spec.window), [&spec] { return new ListAddWindow(spec); });
}

} // namespace prdx
