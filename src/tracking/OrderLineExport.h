#pragma once

#include "platform/Status.h"

#include <QString>

namespace prdx {

class RecordSet;

// Writes the order lines of `lines`, in its order, to the workbook `target`
// under the query grid's 24 captions: the workbook holds what the grid
// shows. The current line does not move.
[[nodiscard]] Status WriteOrderLinesWorkbook(const RecordSet &lines, const QString &target);

} // namespace prdx
