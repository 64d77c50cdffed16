#pragma once

namespace prdx {

class Forms;

// The order reprint window.
void registerReprintWindows(Forms &forms);

} // namespace prdx
