#include "reference/PickerWindows.h"

#include "platform/ui/Forms.h"

namespace prdx {

void registerPickerWindows(Forms &forms)
{
    (void)forms;
}

} // namespace prdx
