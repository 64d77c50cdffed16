#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWindow;

namespace prdx {

// While one lives, the user's input to the windows shown when it began is
// dropped: clicks, keys, wheel, touch and the close box. A handler that waits
// with the event loop running (for a job, for the rest of a selection) keeps
// the windows painted, yet a click or key handled meanwhile would run another
// handler in the middle of it, or run the same job a second time after it.
// A window that opens meanwhile (a message box a slot shows, the box that
// tells a fault) gets its input, or nobody could answer it. A close the
// program asks for passes, whatever window it closes. The waiting loop must
// not exclude user input: Qt would hold the window system's input back and
// deliver it after the handler, when this filter is gone.
class InputDrop : public QObject
{
public:
    InputDrop();
    ~InputDrop() override;
    InputDrop(const InputDrop &) = delete;
    InputDrop &operator=(const InputDrop &) = delete;

    // Input that arrived but waits in the queue is taken now and dropped.
    void dropHeldInput();

    // The top-level window a widget lies in, null while it has none. Widgets
    // live above this layer, so the application object tells
    // (ProgramApplication); until it does, input to any widget is dropped.
    using WidgetWindow = QWindow *(*)(const QObject *widget);
    static void setWidgetWindow(WidgetWindow windowOf);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether input to `receiver` goes to one of the windows shown when the
    // drop began; also when that cannot be told.
    bool toWindowThere(QObject *receiver) const;

    std::vector<QPointer<QWindow>> m_there;
};

} // namespace prdx
