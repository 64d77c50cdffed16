#pragma once

#include <QString>

namespace prdx {

// What a record sheet stores for a production number typed as `text`: the
// number the text begins with, as plain decimal text ("0012" → "12",
// "12号" → "12", "12.50" → "12.5"), and "0" for a box without a visible
// character. A text that begins with no number ("No.12") is stored as typed:
// as "0" it could never be found again by what was printed on the sheet.
QString StoredProductionNumber(const QString &text);

} // namespace prdx
