#pragma once

namespace prdx {

class Forms;

// Registers every window of the program under its name.
void registerAllWindows(Forms &forms);

} // namespace prdx
