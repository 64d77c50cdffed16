/*
 * Pushes the wait cursor when built and pops it once; m_held stops restore and the destructor from
 * both popping it.
 */
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace prdx {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (m_held)
        QGuiApplication::restoreOverrideCursor();
    m_held = false;
}

} // namespace prdx
