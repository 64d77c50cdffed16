#pragma once

namespace prdx {

class Forms;

// Registers the one-column list managers and add windows.
void registerListWindows(Forms &forms);

} // namespace prdx
