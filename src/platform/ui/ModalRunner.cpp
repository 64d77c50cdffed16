/*
 * Runs a dialog modally only while it still exists and is visible.
 */
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QPointer>

namespace prdx {

void ExecModalRunner::run(QDialog *window)
{
    QPointer<QDialog> guard(window);
    if (guard && guard->isVisible())
        guard->exec();
}

} // namespace prdx
