#include "reference/products/ProductRecord.h"

#include "common/Numbers.h"

#include <cmath>

namespace prdx {

QString NextProductNumber(const QString &last)
{
    // The number is a whole number; a stray fraction is dropped rather than
    // proposing "42.5".
    return DecimalText(std::trunc(NumberValue(last)) + 1);
}

} // namespace prdx
