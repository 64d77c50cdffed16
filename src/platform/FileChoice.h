#pragma once

#include <QString>
#include <optional>

namespace prdx {

// The windows' file dialogs, through services(). The folder of a chosen file
// is remembered for the next dialog; a dialog never opens in the process's
// working folder.

// The open dialog starts in the folder last used during this run while that
// folder still exists, else in the program's folder.
QString OpenDialogStartFolder();
// A save dialog starts in the folder last used during this run while that
// folder still exists, else in the user's home folder; never in the
// program's folder, where a name typed by habit ("prdx") would fall on the
// program's own files.
QString SaveDialogStartFolder();

// The file a name typed into a box (not chosen in a dialog) is saved to: a
// relative path lies under SaveDialogStartFolder, never the process's
// working folder, and gets `defaultSuffix` when it has none, as the save
// dialog would give it; an absolute path and an empty text stand as they are.
QString SavePathOfTypedName(const QString &typed, const QString &defaultSuffix);

std::optional<QString> ChooseFileToOpen(const QString &title, const QString &filter);

// `suggested`: the file the dialog proposes. An absolute path stands as it
// is, unless it lies in the program's folder: then its name is proposed in
// the start folder, as is a bare name; none proposes the start folder.
std::optional<QString> ChooseFileToSave(const QString &title, const QString &filter,
                                        const QString &suggested = QString(), const QString &defaultSuffix = QString());

} // namespace prdx
