/*
 * Registers a factory that allocates a new reprint window, keyed by its window name.
 */
#include "tracking/reprint/ReprintWindows.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"
#include "tracking/reprint/Scrwdcd.h"

namespace prdx {

void registerReprintWindows(Forms &forms)
{
    forms.registerWindow(window::Scrwdcd, [] { return new Scrwdcd; });
}

} // namespace prdx
