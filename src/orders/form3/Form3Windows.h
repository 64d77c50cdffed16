#pragma once

namespace prdx {

class Forms;

// Registers order form three.
void registerForm3Windows(Forms &forms);

} // namespace prdx
