#include "orders/form6/Form6Windows.h"

#include "orders/form6/Scrwd6.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerForm6Windows(Forms &forms)
{
    forms.registerWindow(window::Scrwd6, [] { return new Scrwd6; });
}

} // namespace prdx
