#pragma once

#include "orders/common/OrderDefaults.h"

namespace prdx {

class Database;

// The defaults of an order window as ReadOrderDefaults gives them, each
// reading that failed told in its own message ("数据库错误"), so that the
// user knows why the issuer or the heading is empty. Without a connection
// (whose failure the opening has told) every default is empty.
OrderDefaults ReadOrderDefaultsTelling(Database *db);

} // namespace prdx
