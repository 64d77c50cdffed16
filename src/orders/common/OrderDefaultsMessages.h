#pragma once

#include "orders/common/OrderDefaults.h"

namespace prdx {

class Database;

// Tells each default that could not be read, in the order number, issuer,
// heading order, so that the user knows why a box of the header is empty.
void TellOrderDefaultsFailures(const OrderDefaults &defaults);

// The defaults as ReadOrderDefaults gives them, each failure told. Without a
// connection (whose failure the opening has told) every default is empty.
OrderDefaults ReadOrderDefaultsTelling(Database *db);

} // namespace prdx
