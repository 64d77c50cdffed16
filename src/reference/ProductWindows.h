#pragma once

namespace prdx {

class Forms;

// Registers the product add windows and product managers.
void registerProductWindows(Forms &forms);

} // namespace prdx
