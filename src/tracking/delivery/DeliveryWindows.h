#pragma once

namespace prdx {

class Forms;

// Registers the specification search, delivery management and the order
// line correction.
void registerOrderLineWindows(Forms &forms);

} // namespace prdx
