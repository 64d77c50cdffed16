/*
 * Registers the Scrwdcz window with a factory that returns a new Scrwdcz.
 */
#include "tracking/TrackingWindows.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"
#include "tracking/Scrwdcz.h"

namespace prdx {

void registerTrackingWindows(Forms &forms)
{
    forms.registerWindow(window::Scrwdcz, [] { return new Scrwdcz; });
}

} // namespace prdx
