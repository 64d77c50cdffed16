#include "platform/InputDrop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace prdx {

namespace {

InputDrop::WidgetWindow widgetWindow = nullptr;

} // namespace

InputDrop::InputDrop()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible())
                m_there.emplace_back(window);
        }
    }
    QCoreApplication::instance()->installEventFilter(this);
}

InputDrop::~InputDrop()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputDrop::setWidgetWindow(WidgetWindow windowOf)
{
    widgetWindow = windowOf;
}

void InputDrop::dropHeldInput()
{
    QCoreApplication::processEvents();
}

bool InputDrop::toWindowThere(QObject *receiver) const
{
    // A shortcut or an action goes by the widget or window it belongs to.
    QObject *owner = receiver;
    while (owner && !owner->isWindowType() && !owner->isWidgetType())
        owner = owner->parent();
    if (!owner)
        return true;
    QWindow *window = nullptr;
    if (owner->isWindowType()) {
        window = static_cast<QWindow *>(owner);
        while (QWindow *above = window->parent())
            window = above;
    } else if (!widgetWindow) {
        return true;
    } else {
        window = widgetWindow(owner);
    }
    return window && std::any_of(m_there.begin(), m_there.end(),
                                 [window](const QPointer<QWindow> &there) { return there == window; });
}

bool InputDrop::eventFilter(QObject *watched, QEvent *event)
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
        return toWindowThere(watched);
    case QEvent::Close:
        // A window's close box. The window system hands every close to the
        // window spontaneously, also the one the program asks for (close(),
        // a dialog's done()); the widget then hears the program's as an
        // event sent to it, and only the close box as a spontaneous one.
        if (watched->isWidgetType() && event->spontaneous() && toWindowThere(watched)) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace prdx
