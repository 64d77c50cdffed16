#include "orders/form1/Form1Windows.h"

#include "orders/form1/Scrwd1.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerForm1Windows(Forms &forms)
{
    forms.registerWindow(window::Scrwd1, [] { return new Scrwd1; });
}

} // namespace prdx
