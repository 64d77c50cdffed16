#pragma once

#include <QString>

namespace prdx {

class Form;

// The registered names of the pickers.
inline QString productPickerName() { return QStringLiteral("pmggxz"); }
inline QString operatorPickerName() { return QStringLiteral("xzczr"); }
inline QString unitPickerName() { return QStringLiteral("xzdw"); }
inline QString namePickerName() { return QStringLiteral("mc"); }

// The step behind every picker button of a calling window: writes `tag` (the
// picker context tag, e.g. "生产任务单3") into the picker's heading Label1,
// loading the picker first when it is not loaded, and shows the picker
// modally over `caller`. The picker's confirm writes the choice straight into
// the caller's controls; nothing is read back here. When the picker has gone,
// the caller's activation step runs once.
void OpenPicker(Form *caller, const QString &pickerName, const QString &tag);

} // namespace prdx
