#pragma once

#include "platform/Services.h"

#include <QString>
#include <functional>

namespace prdx {

class RecordSet;

// The delete rule of every window that deletes records. Refuses while the
// record set holds fewer than two records ("客户数据库不可为空", title "警告");
// otherwise asks `question` (OK and Cancel) and on OK deletes the current
// record; `icon` gives the button style (Icon::None: OK is the default
// button; Icon::Question: Cancel is). Afterwards the record that followed
// it is current, or the first record when it was the last; on Cancel the current record stays. The
// remembered record (a bookmark) is set as the window keeps it, and
// `showCurrent` shows the current record again unless the guard refused.
// Returns true when a record was deleted. A failure to delete is told.
bool DeleteCurrentRecord(RecordSet &records, const QString &question, const QString &title, Icon icon,
                         qint64 &remembered, const std::function<void()> &showCurrent);

} // namespace prdx
