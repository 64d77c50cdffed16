/*
 * Runs an order window's print action in a fixed order: an optional question, one print job, then
 * the save only after the print succeeded. Each way out shows its own message and returns whether
 * the order was stored.
 */
#include "orders/common/PrintThenSave.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintAndTell.h"

namespace prdx {

bool RunPrintThenSave(Form *form, const PrintThenSave &steps)
{
    if (!steps.question.isEmpty() &&
        MessageBox::show(steps.question, steps.title, Buttons::YesNo, Icon::Question, 0) != Answer::Yes) {
        // Focus moves only when declineFocus names a control the form has; either way a No prints
        // and stores nothing.
        if (QWidget *w = form->findChild<QWidget *>(steps.declineFocus); w && !steps.declineFocus.isEmpty())
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QString notice;
    if (const JobResult printed = PrintAsJob(steps.pages(), steps.document, notice); !printed.status) {
        if (printed.cancelled)
            MessageBox::show(QStringLiteral("打印已取消，任务单未保存。"), steps.title, Buttons::Ok, Icon::Information);
        else
            MessageBox::show(QStringLiteral("打印失败，任务单未保存：") + printed.status.message(), steps.title,
                             Buttons::Ok, Icon::Critical);
        return false;
    }
    // Reached only when the print reported success, so a failed save means the order is on paper
    // only.
    const Status saved = steps.save();
    if (!saved)
        MessageBox::show(QStringLiteral("任务单已打印，但未保存：") + saved.message(), steps.title, Buttons::Ok,
                         Icon::Critical);
    // Where a PDF went is told once the save is over, whatever its outcome.
    ShowPrintNotice(notice);
    return bool(saved);
}

} // namespace prdx
