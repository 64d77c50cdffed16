#pragma once

#include "platform/ui/WindowNames.h"

#include <QString>

namespace prdx {

class Form;

// The registered names of the pickers.
inline QString productPickerName()
{
    return window::Pmggxz;
}
inline QString operatorPickerName()
{
    return window::Xzczr;
}
inline QString unitPickerName()
{
    return window::Xzdw;
}
inline QString namePickerName()
{
    return window::Mc;
}

// The step behind every picker button of a calling window: writes `tag` (the
// picker context tag, e.g. "生产任务单3") into the picker's heading Label1,
// loading the picker first when it is not loaded, and shows the picker
// modally over `caller`. The picker's confirm writes the choice straight into
// the caller's controls; nothing is read back here. When the picker has gone,
// the caller's activation step runs once.
void OpenPicker(Form *caller, const QString &pickerName, const QString &tag);

} // namespace prdx
