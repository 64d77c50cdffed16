#include "platform/FileChoice.h"

#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>

namespace prdx {

namespace {

std::optional<QString> remembered(std::optional<QString> file)
{
    if (file && !file->isEmpty())
        services().lastFileFolder = QFileInfo(*file).absolutePath();
    return file;
}

} // namespace

QString FileDialogStartFolder()
{
    const QString &last = services().lastFileFolder;
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return services().programFolder;
}

std::optional<QString> ChooseFileToOpen(const QString &title, const QString &filter)
{
    return remembered(services().fileDialogs->openFile(title, filter, FileDialogStartFolder()));
}

std::optional<QString> ChooseFileToSave(const QString &title, const QString &filter, const QString &suggested,
                                        const QString &defaultSuffix)
{
    const QString start =
        QDir::isAbsolutePath(suggested) ? suggested : QDir(FileDialogStartFolder()).filePath(suggested);
    return remembered(services().fileDialogs->saveFile(title, filter, start, defaultSuffix));
}

} // namespace prdx
