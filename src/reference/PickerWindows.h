#pragma once

namespace prdx {

class Forms;

// Registers the product, operator, unit and name pickers.
void registerPickerWindows(Forms &forms);

} // namespace prdx
