#pragma once

namespace prdx {

class Forms;

// Registers the customer add window, customer management, the customer
// import and the two company pickers.
void registerCustomerWindows(Forms &forms);

} // namespace prdx
