#pragma once

#include <QList>
#include <QString>

namespace prdx {

class Form;

// How a picker ends after a route has written: hidden (it keeps its list,
// current row and boxes for the next opening) or hidden and then closed.
enum class PickerEnd
{
    Hide,
    Close
};

// How a route writes a target: straight over it (product picker), or first
// emptied and then written (operator, unit and name pickers).
enum class PickerWrite
{
    Overwrite,
    EmptyThenWrite
};

// One write of a route: the caller's control receives the text of a picker box.
struct RouteWrite
{
    QString target;    // control of the target window
    QString pickerBox; // box of the picker whose text it receives
};

// One entry of a picker's route table, selected by the exact text of the
// picker's heading.
struct PickerRoute
{
    QString tag;
    QString window;           // registered name of the target window
    QList<RouteWrite> writes; // in this order
    QString focus;            // control of the target window; empty: no move
    PickerEnd end = PickerEnd::Hide;
};

// The route whose tag equals `tag` character for character, or nullptr.
const PickerRoute *findRoute(const QList<PickerRoute> &routes, const QString &tag);

// The confirm step of every picker. Takes the text of the picker's heading
// label `heading` (Label1 in most pickers); with no route for it nothing happens and the picker stays shown. Otherwise,
// while the route's window is loaded, its controls receive the picker's box
// texts; the picker hides (the caller's activation step runs then); the focus
// moves to the route's control, so that it wins over a focus the activation
// set; a closing route then closes the picker. A route whose window is not
// loaded writes nothing and moves no focus, and the picker still ends as the
// route says: the user confirmed, and a picker that stayed up doing nothing
// would look frozen. Returns the route taken, or nullptr.
const PickerRoute *ConfirmPick(Form *picker, const QList<PickerRoute> &routes, PickerWrite write,
                               const QString &heading = QStringLiteral("Label1"));

} // namespace prdx
