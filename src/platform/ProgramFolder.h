#pragma once

#include "common/Status.h"

#include <QString>

namespace prdx {

inline constexpr auto MainDatabaseFile = "prdx.db";
inline constexpr auto SecondDatabaseFile = "sjk.db";
// Where prints go as PDF files when there is no printer.
inline constexpr auto PrintsFolder = "prints";
// The help file that F1 opens, and the customer sheet the customer import
// reads, both put into the folder by the user.
inline constexpr auto HelpFile = "prdx.html";
inline constexpr auto CustomerSheetFileName = "khb.xls";

// The per-user data folder: ~/.local/share/prdx (or $XDG_DATA_HOME/prdx).
// The home folder is $HOME or, without it (a service account, say), the
// account's own from the system; with neither, a failure that says so,
// never a folder under the file system's root.
Status defaultProgramFolder(QString &folder);
// A file in the program's folder of services().
QString programFile(const QString &fileName);
QString mainDatabasePath();
QString secondDatabasePath();

// Creates the folder with the folders above it; a failure names it and says
// why (a file where one of them should be is named too).
Status makeProgramFolder(const QString &folder);

// Creates the folder and any missing database file from its script. An
// existing main database of a lower schema version is brought up to date
// (Database::upgradeMain); any other existing file is left exactly as it is.
Status prepareProgramFolder(const QString &folder);

// Removes what writes killed half-way left in the folder and its prints
// folder (never entered when it is a link: it may lead out of the data
// folder): the safe write's temporary files, and nothing else. Only the copy
// of the program that holds the folder's lock runs it, before any write.
void removeLeftoverTemporaryFiles(const QString &folder);

} // namespace prdx
