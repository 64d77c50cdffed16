#include "customers/CustomerWindows.h"

#include "customers/CompanyPicker.h"
#include "customers/Khsz1.h"
#include "customers/Khsz2.h"
#include "customers/Khxxdr.h"
#include "platform/ui/Forms.h"

namespace prdx {

void registerCustomerWindows(Forms &forms)
{
    forms.registerWindow(QStringLiteral("khsz1"), [] { return new Khsz1; });
    forms.registerWindow(QStringLiteral("khsz2"), [] { return new Khsz2; });
    // Nothing in the program opens these three.
    forms.registerWindow(QStringLiteral("khxxdr"), [] { return new Khxxdr; });
    forms.registerWindow(companyPickerName(), [] { return new CompanyPicker(false); });
    forms.registerWindow(bankCompanyPickerName(), [] { return new CompanyPicker(true); });
}

} // namespace prdx
