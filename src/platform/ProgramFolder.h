#pragma once

#include "platform/Status.h"

#include <QString>

namespace prdx {

inline constexpr auto MainDatabaseFile = "prdx.db";
inline constexpr auto SecondDatabaseFile = "sjk.db";

// The per-user data folder: ~/.local/share/prdx.
QString defaultProgramFolder();
// A file in the program's folder of services().
QString programFile(const QString &fileName);
QString mainDatabasePath();
QString secondDatabasePath();

// Creates the folder and any missing database file from its script. An
// existing file is opened by nobody here and left exactly as it is.
Status prepareProgramFolder(const QString &folder);

} // namespace prdx
