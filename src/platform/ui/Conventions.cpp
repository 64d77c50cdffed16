/*
 * Helpers shared by the record windows: opening a window's database, the checks a save runs over
 * its text boxes, and the viewing and editing modes, which are only the enabled state of named
 * controls. Controls are reached by name through Form::at, so a wrong name throws MissingControl
 * rather than being skipped. RunChecks stops at the first failing check.
 */
#include "platform/ui/Conventions.h"

#include "common/Text.h"

#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace prdx {

void MakeTallRemarkBox(QLineEdit *box)
{
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setMaxLength(std::numeric_limits<int>::max());
}

std::unique_ptr<Database> openWindowDatabase(const QString &path)
{
    QString error;
    auto db = Database::open(path, &error);
    // The text shown is whatever Database::open put into error; the caller still gets the null
    // pointer and must cope with it.
    if (!db)
        MessageBox::show(error, QStringLiteral("数据库错误"), Buttons::Ok, Icon::Critical);
    return db;
}

void AskLeaveEmpty(QLineEdit *box, const QString &fieldName, const QString &title)
{
    const Answer a =
        MessageBox::show(fieldName + QStringLiteral("暂不输入？"), title, Buttons::YesNo, Icon::Question, 0);
    if (a == Answer::Yes)
        box->setText(QStringLiteral("暂无"));
    else
        box->setFocus(Qt::OtherFocusReason);
}

bool RunChecks(Form *form, const QVector<FieldCheck> &checks, const CheckStyle &style)
{
    // Every box is looked up before the first check runs: a wrong name in the
    // table throws MissingControl at the first save, not only once the checks
    // before it pass.
    QVector<QLineEdit *> boxes;
    boxes.reserve(checks.size());
    for (const FieldCheck &check : checks)
        boxes.append(form->at<QLineEdit>(check.box));
    for (qsizetype i = 0; i < checks.size(); ++i) {
        const FieldCheck &check = checks[i];
        QLineEdit *box = boxes[i];
        // An empty title on the check falls back to style.title, so one style can title a whole
        // table of checks.
        const QString &title = check.title.isEmpty() ? style.title : check.title;
        const QString text = box->text();
        switch (check.kind) {
        case FieldCheck::Missing:
            if (text.isEmpty()) {
                MessageBox::show(check.message, title, Buttons::Ok, style.icon);
                box->setFocus(Qt::OtherFocusReason);
                return false;
            }
            break;
        case FieldCheck::Blank:
            // Only outer blanks are stripped: "  " becomes empty and fails, while " a " keeps "a"
            // and passes.
            if (WithoutOuterBlanks(text).isEmpty()) {
                MessageBox::show(check.message, title, Buttons::Ok, style.icon);
                box->setFocus(Qt::OtherFocusReason);
                return false;
            }
            break;
        case FieldCheck::TooLong:
            // QString::size counts UTF-16 units: with limit 10, ten Chinese characters pass and an
            // eleventh fails.
            if (text.size() > check.limit) {
                MessageBox::show(check.message, title, Buttons::Ok, style.icon);
                box->setFocus(Qt::OtherFocusReason);
                return false;
            }
            break;
        case FieldCheck::AskIfEmpty:
            if (text.isEmpty()) {
                // Both answers end the save; after Yes the box holds "暂无", so the next save passes
                // this check.
                AskLeaveEmpty(box, check.message, style.askTitle);
                return false;
            }
            break;
        }
    }
    return true;
}

namespace {

void enable(Form *form, const QString &name, bool on)
{
    // An empty name leaves that control alone; any other name must exist, or at throws.
    if (name.isEmpty())
        return;
    form->at<QWidget>(name)->setEnabled(on);
}

} // namespace

void RecordModes::setViewing(Form *form) const
{
    for (const QString &b : boxes)
        enable(form, b, false);
    for (const QString &b : {modify, remove, cancel, save, exit})
        enable(form, b, true);
}

void RecordModes::setEditing(Form *form) const
{
    for (const QString &b : boxes)
        enable(form, b, true);
    enable(form, modify, false);
    enable(form, remove, false);
    enable(form, exit, false);
    enable(form, save, true);
    enable(form, cancel, true);
}

void RestartEntryAt(Form *form, const QStringList &boxes, const QString &first)
{
    const QWidget *focus = form->focusWidget();
    if (focus && boxes.contains(focus->objectName()))
        form->at(first)->setFocus(Qt::OtherFocusReason);
}

void RecordModes::focusFirstBox(Form *form) const
{
    if (!boxes.isEmpty())
        form->at(boxes.constFirst())->setFocus(Qt::OtherFocusReason);
}

bool RecordModes::isEditing(const Form *form) const
{
    if (boxes.isEmpty())
        return false;
    // The mode is read back from the first box alone, as both setters switch every box together.
    return form->at<QWidget>(boxes.first())->isEnabled();
}

void ReturnToMainWindow(Form *form)
{
    // Hiding first emits dismissed through hideEvent while the window is not yet unloading, so its
    // opener is told before the main window comes up.
    form->hideForm();
    if (Form *main = Forms::instance().mainWindow()) {
        main->show();
        main->raise();
        main->activateWindow();
    }
    form->unloadForm();
}

} // namespace prdx
