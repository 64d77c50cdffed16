/*
 * Connects the program's abstract services to Qt: file dialogs, desktop actions and the shared
 * service registry. Each desktop action returns a Status. On failure, that Status carries a
 * Chinese message naming the page, program or file that could not be opened or started.
 * installRealServices fills the registry with pointers to function-local statics, so every service
 * object lives until the program exits.
 */
#include "platform/ui/RealServices.h"

#include "platform/ui/ChineseFileDialog.h"
#include "platform/ui/LongJob.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/QtPrinter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace prdx {

namespace {

// Gives nothing when the dialog is cancelled or closes with no selection; otherwise gives the
// first selected path.
std::optional<QString> chosenFile(QFileDialog &dialog)
{
    // Qt's own dialog, in Chinese; it also appends a default suffix before
    // its overwrite question, where a desktop's native dialog would ask about
    // the name as typed.
    MakeFileDialogChinese(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileDialogService::openFile(const QString &title, const QString &filter, const QString &folder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile makes the dialog accept only a file that is already there.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<QString> QtFileDialogService::saveFile(const QString &title, const QString &filter,
                                                     const QString &suggestedPath, const QString &defaultSuffix)
{
    QFileDialog dialog(QApplication::activeWindow(), title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds this suffix to a typed name that has none before the path is returned.
    dialog.setDefaultSuffix(defaultSuffix);
    return chosenFile(dialog);
}

Status QtDesktopService::openWebPage(const QUrl &url)
{
    if (!QDesktopServices::openUrl(url))
        return Status::failure(QStringLiteral("无法打开网页 %1").arg(url.toString()));
    return {};
}

Status QtDesktopService::startCalculator()
{
    const QStringList candidates = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                    QStringLiteral("mate-calc"), QStringLiteral("galculator"), QStringLiteral("xcalc")};
    // The candidates are tried in order, and only the first one found on the PATH is started. If
    // kcalc is found first but fails to start, the failure is returned and the later candidates
    // are never tried.
    for (const QString &name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) {
            if (QProcess::startDetached(program, {}))
                return {};
            return Status::failure(QStringLiteral("无法启动计算器 %1").arg(program));
        }
    }
    return Status::failure(
        QStringLiteral("没有找到计算器程序（gnome-calculator、kcalc、mate-calc、galculator 或 xcalc）"));
}

Status QtDesktopService::openHelp(const QString &path, int topic)
{
    // The file is checked first, so a missing help file is reported by name instead of handing the
    // desktop a dead link.
    if (!QFileInfo(path).isFile())
        return Status::failure(QStringLiteral("找不到帮助文件 %1").arg(path));
    QUrl url = QUrl::fromLocalFile(path);
    // Topic 0 opens the file plainly; topic 12 opens it with the fragment "#12".
    if (topic != 0)
        url.setFragment(QString::number(topic));
    if (!QDesktopServices::openUrl(url))
        return Status::failure(QStringLiteral("无法打开帮助文件 %1").arg(path));
    return {};
}

void installRealServices(const QString &programFolder)
{
    // Being statics, the objects outlive the registry's pointers to them. A second call points at
    // the same objects and only replaces programFolder.
    static SystemClock clock;
    static QtMessageService messages;
    static QtFileDialogService files;
    static QtDesktopService desktop;
    static ExecModalRunner modal;
    static QtPrinterFactory printers;
    static QtJobRunner jobs;
    Services &s = services();
    s.programFolder = programFolder;
    s.clock = &clock;
    s.messages = &messages;
    s.fileDialogs = &files;
    s.desktop = &desktop;
    s.modal = &modal;
    s.printers = &printers;
    s.jobs = &jobs;
}

} // namespace prdx
