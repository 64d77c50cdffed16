/*
 * Registers the Scrwd1 window with a factory that builds an OrderForm from form one's one static
 * description.
 */
#include "orders/form1/Form1Windows.h"

#include "orders/form1/Form1Description.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerForm1Windows(Forms &forms)
{
    forms.registerWindow(window::Scrwd1, [] { return new OrderForm(OrderFormOne()); });
}

} // namespace prdx
