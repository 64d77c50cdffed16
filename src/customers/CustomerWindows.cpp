/*
 * Registers a factory for each of the five customer windows under its window name, each lambda
 * making a new window.
 */
#include "customers/CustomerWindows.h"

#include "customers/CompanyPicker.h"
#include "customers/Khsz1.h"
#include "customers/Khsz2.h"
#include "customers/Khxxdr.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

namespace prdx {

void registerCustomerWindows(Forms &forms)
{
    forms.registerWindow(window::Khsz1, [] { return new Khsz1; });
    forms.registerWindow(window::Khsz2, [] { return new Khsz2; });
    // Nothing in the program opens these three.
    forms.registerWindow(window::Khxxdr, [] { return new Khxxdr; });
    // Both pickers are one class; the flag picks the plain or the bank layout and table.
    forms.registerWindow(companyPickerName(), [] { return new CompanyPicker(false); });
    forms.registerWindow(bankCompanyPickerName(), [] { return new CompanyPicker(true); });
}

} // namespace prdx
