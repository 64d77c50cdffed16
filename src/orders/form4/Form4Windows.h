#pragma once

namespace prdx {

class Forms;

// Registers order form four.
void registerForm4Windows(Forms &forms);

} // namespace prdx
