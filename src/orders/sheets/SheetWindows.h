#pragma once

namespace prdx {

class Forms;

// Registers the record sheets, order forms two and seven.
void registerSheetWindows(Forms &forms);

} // namespace prdx
