#pragma once

namespace prdx {

class Forms;

// Registers order form six.
void registerForm6Windows(Forms &forms);

} // namespace prdx
