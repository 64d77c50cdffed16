#include "customers/CustomerWindows.h"

#include "customers/Khsz1.h"
#include "customers/Khsz2.h"
#include "platform/ui/Forms.h"

namespace prdx {

void registerCustomerWindows(Forms &forms)
{
    forms.registerWindow(QStringLiteral("khsz1"), [] { return new Khsz1; });
    forms.registerWindow(QStringLiteral("khsz2"), [] { return new Khsz2; });
}

} // namespace prdx
