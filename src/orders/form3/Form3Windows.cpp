/*
 * Registers order form three under window::Scrwd3; each request builds a new Scrwd3.
 */
#include "orders/form3/Form3Windows.h"

#include "orders/form3/Scrwd3.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerForm3Windows(Forms &forms)
{
    forms.registerWindow(window::Scrwd3, [] { return new Scrwd3; });
}

} // namespace prdx
