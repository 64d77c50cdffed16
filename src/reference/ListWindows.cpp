#include "reference/ListWindows.h"

#include "platform/ui/Forms.h"

namespace prdx {

void registerListWindows(Forms &forms)
{
    (void)forms;
}

} // namespace prdx
