#include "platform/InputDrop.h"

#include <QCoreApplication>
#include <QEvent>

namespace prdx {

InputDrop::InputDrop()
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputDrop::~InputDrop()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputDrop::dropHeldInput()
{
    QCoreApplication::processEvents();
}

bool InputDrop::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        // A window's close box.
        return event->spontaneous();
    default:
        return false;
    }
}

} // namespace prdx
