/*
 * Registers one factory per picker name: the product picker, and three list pickers that differ
 * only in the kind value each one builds.
 */
#include "reference/PickerWindows.h"

#include "platform/ui/Forms.h"
#include "reference/pickers/ListPicker.h"
#include "reference/pickers/Picker.h"
#include "reference/pickers/ProductPicker.h"

namespace prdx {

void registerPickerWindows(Forms &forms)
{
    forms.registerWindow(productPickerName(), [] { return new ProductPicker; });
    // Each factory call builds a fresh kind, which the picker constructor takes by value and moves
    // into itself.
    forms.registerWindow(operatorPickerName(), [] { return new ListPicker(ListPicker::operatorPicker()); });
    forms.registerWindow(unitPickerName(), [] { return new ListPicker(ListPicker::unitPicker()); });
    forms.registerWindow(namePickerName(), [] { return new ListPicker(ListPicker::namePicker()); });
}

} // namespace prdx
