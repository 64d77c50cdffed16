/*
 * Opens pickers with a route tag in their heading and carries out their confirm. The tag chooses a
 * route, whose writes copy picker box texts into controls of the target window. The picker then
 * hides, the focus moves, and a closing route unloads it. The helpers read and write text for line
 * edits, plain text edits, combo boxes and labels.
 */
#include "reference/pickers/Picker.h"

#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "reference/pickers/PickerRoute.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace prdx {

namespace {

// Any other widget, or a null one (qobject_cast on null gives null), reads as an empty string.
QString controlText(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

// Other widget types are left unchanged. A combo box gets its edit text set, not a choice among
// its items.
void setControlText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
}

} // namespace

void OpenPicker(Form *caller, const QString &pickerName, const QString &tag)
{
    Forms &forms = Forms::instance();
    // Loading runs the picker's whole load step before the heading is written.
    Form *picker = forms.load(pickerName);
    if (!picker)
        return;
    // The tag is written after load, so nothing in the load step can overwrite it.
    picker->label(QStringLiteral("Label1"))->setText(tag);
    forms.open(pickerName, caller);
}

// A linear scan by exact text. With duplicate tags the earliest route wins.
const PickerRoute *findRoute(const QList<PickerRoute> &routes, const QString &tag)
{
    for (const PickerRoute &route : routes) {
        if (route.tag == tag)
            return &route;
    }
    return nullptr;
}

const PickerRoute *ConfirmPick(Form *picker, const QList<PickerRoute> &routes, PickerWrite write,
                               const QString &heading)
{
    const QLabel *tagLabel = picker->label(heading);
    // A missing heading label counts as an empty tag, which matches only a route whose tag is
    // empty.
    const PickerRoute *route = findRoute(routes, tagLabel ? tagLabel->text() : QString());
    if (!route)
        return nullptr;

    // A window that is not loaded takes nothing: the pick must never load a
    // hidden copy of it behind the user's back.
    QPointer<Form> target = Forms::instance().get(route->window);
    if (target) {
        for (const RouteWrite &w : route->writes) {
            QWidget *to = target->control<QWidget>(w.target);
            // A target control the window lacks is skipped; the remaining writes still run in
            // order.
            if (!to)
                continue;
            const QString value = controlText(picker->control<QWidget>(w.pickerBox));
            // With EmptyThenWrite each target is cleared before the value goes in, so a target
            // gets two writes instead of one.
            if (write == PickerWrite::EmptyThenWrite)
                setControlText(to, QString());
            setControlText(to, value);
        }
    }

    // Hidden first: the caller's modal show returns and it becomes active again.
    QPointer<Form> self(picker);
    picker->hideForm();
    // The focus is set after the hide so that it overrides any focus the caller's activation
    // chose.
    if (target && !route->focus.isEmpty()) {
        if (QWidget *focus = target->control<QWidget>(route->focus))
            focus->setFocus(Qt::OtherFocusReason);
    }
    // Closing is skipped if the picker is already gone.
    if (self && route->end == PickerEnd::Close)
        self->unloadForm();
    return route;
}

} // namespace prdx
