/*
 * Adds a factory for each of the three order-line windows to the form registry, keyed by its
 * window name; each factory returns a newly allocated window.
 */
#include "tracking/delivery/DeliveryWindows.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"
#include "tracking/delivery/Aggcz.h"
#include "tracking/delivery/Jhgl.h"
#include "tracking/delivery/Scrwdxg.h"

namespace prdx {

void registerOrderLineWindows(Forms &forms)
{
    forms.registerWindow(window::Aggcz, [] { return new Aggcz; });
    forms.registerWindow(window::Jhgl, [] { return new Jhgl; });
    forms.registerWindow(window::Scrwdxg, [] { return new Scrwdxg; });
}

} // namespace prdx
