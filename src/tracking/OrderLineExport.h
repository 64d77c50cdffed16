#pragma once

#include "common/Status.h"

#include <QString>

namespace prdx {

class JobProgress;
class RecordSet;

// Writes the order lines of `lines`, in its order, to the workbook `target`
// under the query grid's 24 captions: the workbook holds what the grid
// shows. The current line does not move. With `progress`, each line is
// reported and a cancel leaves the target as it was.
[[nodiscard]] Status WriteOrderLinesWorkbook(RecordSet &lines, const QString &target, JobProgress *progress = nullptr);

} // namespace prdx
