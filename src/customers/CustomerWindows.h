#pragma once

namespace prdx {

class Forms;

// Registers the customer add window and customer management.
void registerCustomerWindows(Forms &forms);

} // namespace prdx
