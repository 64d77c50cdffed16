#pragma once

#include "tables/Selection.h"

namespace prdx {

// The rows whose `column` contains `code` anywhere, ASCII letters in either
// case (as LIKE compares them). instr takes every character as itself
// ("100%棉" holds a "%"), reads the whole text (LIKE stops at a NUL) and has no
// pattern length limit.
Selection CodeContainsSelection(const QString &column, const QString &code);

} // namespace prdx
