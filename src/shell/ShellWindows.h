#pragma once

namespace prdx {

class Forms;

// Registers the main window, the about box and the own-company profile.
void registerShellWindows(Forms &forms);

} // namespace prdx
