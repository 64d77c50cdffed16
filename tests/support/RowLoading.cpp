/*
 * Waits for every DataGrid under the form to finish loading its record set; a null form, or a grid
 * without a record set, is skipped.
 */
#include "support/RowLoading.h"

#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace prdx::test {

void WaitForRows(Form *form)
{
    if (!form)
        return;
    for (DataGrid *grid : form->findChildren<DataGrid *>()) {
        if (RecordSet *records = grid->recordSet())
            records->waitUntilLoaded();
    }
}

} // namespace prdx::test
