#pragma once

#include <QObject>

namespace prdx {

// While one lives, the user's input to every window is dropped: clicks, keys,
// wheel, touch and the close box. A handler that waits with the event loop
// running (for a job, for the rest of a selection) keeps the windows painted,
// yet a click or key handled meanwhile would run another handler in the
// middle of it, or run the same job a second time after it. Events the
// program sends itself (a close it asks for) pass. The waiting loop must not
// exclude user input: Qt would hold the window system's input back and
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace prdx
