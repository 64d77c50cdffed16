#pragma once

#include "platform/PrintPage.h"
#include "platform/Status.h"

namespace prdx {

// One print action of order form four: a printer from services().printers,
// the page, then the end of the document. A failure aborts the document and
// is returned; the window then stores nothing.
[[nodiscard]] Status PrintFormFourPage(const PageItems &page);

} // namespace prdx
