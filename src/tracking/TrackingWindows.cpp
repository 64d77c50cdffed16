#include "tracking/TrackingWindows.h"

#include "platform/ui/Forms.h"
#include "tracking/Scrwdcz.h"

namespace prdx {

void registerTrackingWindows(Forms &forms)
{
    forms.registerWindow(QStringLiteral("scrwdcz"), [] { return new Scrwdcz; });
}

} // namespace prdx
