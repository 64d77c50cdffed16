#pragma once

#include <QString>
#include <optional>

namespace prdx {

// The windows' file dialogs, through services(). Each opens in the folder of
// the file last chosen in a file dialog during this run while that folder
// still exists, else in the program's folder; never in the process's working
// folder. The folder of a chosen file is remembered for the next dialog.

// The folder the next file dialog opens in.
QString FileDialogStartFolder();

std::optional<QString> ChooseFileToOpen(const QString &title, const QString &filter);

// `suggested`: the file the dialog proposes. An absolute path stands as it
// is; a bare name, or none, lies in the start folder.
std::optional<QString> ChooseFileToSave(const QString &title, const QString &filter,
                                        const QString &suggested = QString(), const QString &defaultSuffix = QString());

} // namespace prdx
