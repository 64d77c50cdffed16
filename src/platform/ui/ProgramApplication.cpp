#include "platform/ui/ProgramApplication.h"

#include "platform/InputDrop.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/MessageBox.h"

#include <QWidget>
#include <QWindow>
#include <new>

namespace prdx {

namespace {

void TellFault(const QString &text)
{
    MessageBox::show(text, QStringLiteral("程序错误"), Buttons::Ok, Icon::Critical);
}

// A window lacks a control an action of it reached for: the action stopped
// there, the window stays open.
void TellMissingControl(const MissingControl &missing)
{
    const QString window = missing.windowCaption().isEmpty() ? missing.windowName() : missing.windowCaption();
    TellFault(QStringLiteral("窗口 %1 缺少控件 %2，此操作未能完成。").arg(window, missing.controlName()));
}

} // namespace

ProgramApplication::ProgramApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // A wait drops the input to the windows shown as it began, and lets a
    // box opened meanwhile have its own.
    InputDrop::setWidgetWindow(
        [](const QObject *widget) { return static_cast<const QWidget *>(widget)->window()->windowHandle(); });
}

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const MissingControl &missing) {
        // The action stopped half way: nothing else acts on its event (a
        // close box whose step failed leaves the window open).
        event->ignore();
        TellMissingControl(missing);
        return false;
    } catch (const std::bad_alloc &) {
        event->ignore();
        TellFault(QStringLiteral("内存不足，此操作未能完成。"));
        return false;
    } catch (...) {
        // Whatever the fault's own words, they are not the user's language.
        event->ignore();
        TellFault(QStringLiteral("程序出现意外错误，此操作未能完成。"));
        return false;
    }
}

} // namespace prdx
