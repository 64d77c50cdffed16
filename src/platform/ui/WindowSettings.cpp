#include "platform/ui/WindowSettings.h"

#include "platform/Services.h"
#include "platform/ui/MessageBox.h"

namespace prdx {

// Hands the registry's program folder to ReadSettingsFile. A non-empty problem text becomes a
// warning box, and the values are returned either way.
QStringList ReadWindowSettings(const SettingsTable &table)
{
    QString problem;
    QStringList values = ReadSettingsFile(services().programFolder, table, &problem);
    if (!problem.isEmpty())
        MessageBox::show(SettingsNotReadText(table, problem), QStringLiteral("信息提示"), Buttons::Ok, Icon::Warning);
    return values;
}

} // namespace prdx
