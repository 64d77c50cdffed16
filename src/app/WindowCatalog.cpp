/*
 * Fills one Forms registry with every window of the program by calling each area's own
 * registration function in a fixed sequence, and afterwards registers the picker routes supplied
 * by the order and tracking callers. The window registrations receive the Forms reference, while
 * the two route registrations take no argument.
 */
#include "app/WindowCatalog.h"

#include "customers/CustomerWindows.h"
#include "orders/common/OrderPickerRoutes.h"
#include "orders/form1/Form1Windows.h"
#include "orders/form3/Form3Windows.h"
#include "orders/form4/Form4Windows.h"
#include "orders/form6/Form6Windows.h"
#include "orders/sheets/Scrwd5.h"
#include "orders/sheets/SheetWindows.h"
#include "platform/ui/Forms.h"
#include "reference/ListWindows.h"
#include "reference/PickerWindows.h"
#include "reference/ProductWindows.h"
#include "shell/DataWindows.h"
#include "shell/ShellWindows.h"
#include "tracking/TrackingPickerRoutes.h"
#include "tracking/TrackingWindows.h"
#include "tracking/delivery/DeliveryWindows.h"
#include "tracking/reprint/ReprintWindows.h"

namespace prdx {

void registerAllWindows(Forms &forms)
{
    // All fifteen window groups, the picker windows among them, are registered before either group
    // of picker routes.
    registerShellWindows(forms);
    registerDataWindows(forms);
    registerListWindows(forms);
    registerProductWindows(forms);
    registerPickerWindows(forms);
    registerForm1Windows(forms);
    registerForm3Windows(forms);
    registerForm4Windows(forms);
    registerForm6Windows(forms);
    registerTrackingWindows(forms);
    registerOrderLineWindows(forms);
    registerCustomerWindows(forms);
    registerSheetWindows(forms);
    registerScrwd5Window(forms);
    registerReprintWindows(forms);
    // The pickers know no caller: each group of callers gives its own routes.
    registerOrderPickerRoutes();
    registerTrackingPickerRoutes();
}

} // namespace prdx
