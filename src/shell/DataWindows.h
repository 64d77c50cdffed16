#pragma once

namespace prdx {

class Forms;

// Registers the backup, restore and clearing windows.
void registerDataWindows(Forms &forms);

} // namespace prdx
