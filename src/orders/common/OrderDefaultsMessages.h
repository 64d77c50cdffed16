#pragma once

#include "orders/common/OrderDefaults.h"

namespace prdx {

class Database;

// Whether the window shows the first person as its issuer. A window without
// an issuer box has nothing to say about the personnel list.
enum class IssuerShown
{
    Yes,
    No
};

// Tells each default that could not be read, in the order number, issuer,
// heading order, so that the user knows why a box of the header is empty.
void TellOrderDefaultsFailures(const OrderDefaults &defaults, IssuerShown issuer = IssuerShown::Yes);

// The defaults as ReadOrderDefaults gives them, each failure told. Without a
// connection (whose failure the opening has told) every default is empty.
OrderDefaults ReadOrderDefaultsTelling(Database *db, IssuerShown issuer = IssuerShown::Yes);

} // namespace prdx
