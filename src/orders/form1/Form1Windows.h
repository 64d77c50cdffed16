#pragma once

namespace prdx {

class Forms;

// Registers order form one.
void registerForm1Windows(Forms &forms);

} // namespace prdx
