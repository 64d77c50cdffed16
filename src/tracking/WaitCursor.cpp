/*
 * Pushes the wait cursor on construction and pops it on destruction, so nested instances stack.
 */
#include "tracking/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace prdx {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace prdx
