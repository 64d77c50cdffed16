#pragma once

namespace prdx {

struct OrderDefaults;

// Tells each default that could not be read, in the order number, issuer,
// heading order, so that the user knows why a box of the header is empty.
void TellOrderDefaultsFailures(const OrderDefaults &defaults);

} // namespace prdx
