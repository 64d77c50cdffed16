/*
 * Registers form four's window name with a factory that creates a new Scrwd4 each time.
 */
#include "orders/form4/Form4Windows.h"

#include "orders/form4/Scrwd4.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerForm4Windows(Forms &forms)
{
    forms.registerWindow(window::Scrwd4, [] { return new Scrwd4; });
}

} // namespace prdx
