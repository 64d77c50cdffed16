#pragma once

#include <QApplication>

namespace prdx {

// The program's application object. Every event of every window passes
// through its notify, which is the one place where a control that a
// handler looked up by name and did not find (MissingControl, from a
// click, a key, a timer or an activation after the window opened) is
// caught: an exception must not cross Qt's event dispatch, where it would
// end the program and lose what the user typed in the other windows. The
// fault is told and the program goes on. So is any other exception a
// handler lets out (memory running out, say), in Chinese words of its own.
// It also tells a wait's InputDrop which window a widget lies in, so that the
// box telling such a fault during a wait can be answered.
class ProgramApplication : public QApplication
{
public:
    ProgramApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace prdx
