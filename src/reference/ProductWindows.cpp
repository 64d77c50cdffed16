#include "reference/ProductWindows.h"

#include "platform/ui/Forms.h"

namespace prdx {

void registerProductWindows(Forms &forms)
{
    (void)forms;
}

} // namespace prdx
