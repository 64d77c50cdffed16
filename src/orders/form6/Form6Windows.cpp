/*
 * Registers order form six's window name with a factory lambda that returns a new OrderForm built
 * from OrderFormSix().
 */
#include "orders/form6/Form6Windows.h"

#include "orders/form6/Form6Description.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerForm6Windows(Forms &forms)
{
    forms.registerWindow(window::Scrwd6, [] { return new OrderForm(OrderFormSix()); });
}

} // namespace prdx
