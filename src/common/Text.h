#pragma once

#include <QString>

namespace prdx {

// The text with its leading and trailing blanks removed: the ordinary blank
// only, as the user typed it (a full-width blank or a tab stays).
QString WithoutOuterBlanks(const QString &text);

} // namespace prdx
