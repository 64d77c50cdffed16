#include "shell/DataWindows.h"

#include "platform/ui/Forms.h"

namespace prdx {

void registerDataWindows(Forms &forms)
{
    (void)forms;
}

} // namespace prdx
