#pragma once

namespace prdx {

class Forms;

// Registers the order tracking windows.
void registerTrackingWindows(Forms &forms);

} // namespace prdx
