#include "orders/form1/Form1Windows.h"

#include "platform/ui/Forms.h"

namespace prdx {

void registerForm1Windows(Forms &forms)
{
    (void)forms;
}

} // namespace prdx
