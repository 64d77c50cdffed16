#pragma once

namespace prdx {

class Forms;

// Registers the 规格 search, delivery management and the order
// line correction.
void registerOrderLineWindows(Forms &forms);

} // namespace prdx
