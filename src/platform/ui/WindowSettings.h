#pragma once

#include "common/SettingsFile.h"

#include <QStringList>

namespace prdx {

// The values of a window's settings file in the program's folder, as
// ReadSettingsFile gives them. A file that is there but cannot be read (a
// FIFO, a folder, a file too large) gives the defaults, and the user is told
// why in a message box, so that changed settings are not silently lost.
QStringList ReadWindowSettings(const SettingsTable &table);

} // namespace prdx
