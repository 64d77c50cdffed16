#include "shell/CopyDatabaseFile.h"

#include "platform/DatabaseCopy.h"
#include "platform/ProgramFiles.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace prdx {

namespace {

constexpr int SweepMaximum = 10000;

const QString &messageTitle()
{
    static const QString title = QStringLiteral("澄屿生产管理");
    return title;
}

void unloadOtherWindows(Form *restoring)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *other = qobject_cast<Form *>(w);
        if (other && other != restoring && other->isLoaded() && other->formName() != Forms::instance().mainWindowName())
            other->unloadForm();
    }
}

} // namespace

void CopyDatabaseFile(Form *form, CopyDirection direction, const CopyTexts &texts, const QString &pathBox,
                      const QString &databasePath)
{
    auto *bar = form->at<QProgressBar>(QStringLiteral("ProgressBar1"));
    QPushButton *start = form->button(QStringLiteral("Command3"));
    bar->setRange(0, SweepMaximum);
    bar->setValue(0);

    // The copy takes the box's text as it stands at the click.
    const QString chosen = form->box(pathBox)->text();
    if (chosen.trimmed().isEmpty()) {
        MessageBox::show(texts.noPath, messageTitle(), Buttons::Ok, Icon::Information);
        return;
    }
    const bool restore = direction == CopyDirection::Restore;
    const QString source = restore ? chosen : databasePath;
    const QString target = restore ? databasePath : chosen;
    // A backup onto a file the program lives on would copy nothing (or break
    // the live database) and yet look done.
    if (const QString own = restore ? QString() : programFileRefusal(target); !own.isEmpty()) {
        MessageBox::show(texts.failed.arg(own + QStringLiteral("，备份必须是另一个文件，请换一个文件夹或文件名")),
                         messageTitle(), Buttons::Ok, Icon::Warning);
        return;
    }

    start->setText(texts.busy);
    start->repaint(); // the copy holds the event loop; show the caption now
    CopyOutcome outcome = CopyOutcome::Failed;
    // Only a sound database of this program replaces the live one. A window
    // that only hid itself (a picker) still holds the rows it selected from
    // the old contents: it is unloaded just before, and its next opening
    // reads the restored database.
    const Status copied =
        restore ? restoreDatabase(
                      source, target, QStringLiteral(":/db/prdx.sql"), [form] { unloadOtherWindows(form); }, &outcome)
                : copyDatabase(source, target, &outcome);
    // A backup succeeds only with a copy made and checked; a restore of the
    // live file onto itself leaves it as it is and is done as well.
    if (!copied) {
        MessageBox::show(texts.failed.arg(copied.message()), messageTitle(), Buttons::Ok,
                         outcome == CopyOutcome::Refused ? Icon::Warning : Icon::Critical);
        start->setText(texts.idle);
        return;
    }
    for (int step = 0; step <= SweepMaximum; ++step)
        bar->setValue(step);
    MessageBox::show(texts.done, messageTitle(), Buttons::Ok, Icon::Information);
    start->setText(texts.idle);
}

} // namespace prdx
