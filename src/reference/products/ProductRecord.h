#pragma once

#include "tables/ProductsTable.h"

#include <QString>
#include <QStringList>

namespace prdx {

// The number proposed after `last`: the number its text begins with, plus
// one (a text that spells no number counts as 0), as a whole decimal text.
QString NextProductNumber(const QString &last);

} // namespace prdx
