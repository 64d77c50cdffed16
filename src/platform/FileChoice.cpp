/*
 * Works out where the file dialogs start and where a typed name is saved, from
 * services().lastFileFolder and services().programFolder. Both dialog wrappers pass their result
 * through remembered(), so the next dialog opens in the chosen file's folder. The open dialog
 * falls back to the program's folder, while save falls back to home and treats a remembered
 * program folder as unused.
 */
#include "platform/FileChoice.h"

#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>

namespace prdx {

namespace {

// A cancelled dialog (nullopt) or an empty name leaves the remembered folder as it was.
std::optional<QString> remembered(std::optional<QString> file)
{
    if (file && !file->isEmpty())
        services().lastFileFolder = QFileInfo(*file).absolutePath();
    return file;
}

// The folder last used while it exists; empty otherwise.
QString lastFolder()
{
    const QString &last = services().lastFileFolder;
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QString();
}

bool isProgramFolder(const QString &folder)
{
    // canonicalFilePath resolves links and is empty for a path that does not exist, so a missing
    // program folder matches no folder.
    const QString program = QFileInfo(services().programFolder).canonicalFilePath();
    return !program.isEmpty() && QFileInfo(folder).canonicalFilePath() == program;
}

} // namespace

QString OpenDialogStartFolder()
{
    const QString last = lastFolder();
    return last.isEmpty() ? services().programFolder : last;
}

QString SaveDialogStartFolder()
{
    const QString last = lastFolder();
    return last.isEmpty() || isProgramFolder(last) ? QDir::homePath() : last;
}

QString SavePathOfTypedName(const QString &typed, const QString &defaultSuffix)
{
    if (typed.isEmpty() || QDir::isAbsolutePath(typed))
        return typed;
    // Example: typed "orders/a", suffix "pdf", start folder /home/u gives /home/u/orders/a.pdf.
    QString file = QDir::cleanPath(QDir(SaveDialogStartFolder()).filePath(typed));
    // A folder is left for the caller to refuse.
    if (!defaultSuffix.isEmpty() && QFileInfo(file).suffix().isEmpty() && !QFileInfo(file).isDir())
        file += u'.' + defaultSuffix;
    return file;
}

std::optional<QString> ChooseFileToOpen(const QString &title, const QString &filter)
{
    return remembered(services().fileDialogs->openFile(title, filter, OpenDialogStartFolder()));
}

std::optional<QString> ChooseFileToSave(const QString &title, const QString &filter, const QString &suggested,
                                        const QString &defaultSuffix)
{
    const bool standsAsItIs = QDir::isAbsolutePath(suggested) && !isProgramFolder(QFileInfo(suggested).absolutePath());
    const QString start =
        standsAsItIs ? suggested : QDir(SaveDialogStartFolder()).filePath(QFileInfo(suggested).fileName());
    return remembered(services().fileDialogs->saveFile(title, filter, start, defaultSuffix));
}

} // namespace prdx
