/*
 * Prints pages as a job under services().jobs and tells the user how it ended: cancelled, failed
 * with a reason, or done, with any notice of where the document went.
 */
#include "platform/ui/PrintAndTell.h"

#include "platform/Services.h"
#include "platform/ui/MessageBox.h"

#include <utility>

namespace prdx {

void TellPrintFailure(const Status &failed, const QString &title)
{
    MessageBox::show(QStringLiteral("打印失败：") + failed.message(), title, Buttons::Ok, Icon::Critical);
}

JobResult PrintAsJob(std::vector<PageItems> pages, const QString &documentName, QString &notice)
{
    // Cleared first, so a notice left from an earlier print never outlives this one.
    notice.clear();
    ListedPages listed(std::move(pages));
    return services().jobs->run(QStringLiteral("正在打印…"), [&](JobProgress &progress) {
        return PrintPages(listed, notice, &progress, documentName);
    });
}

bool PrintAndTell(std::vector<PageItems> pages, const QString &title, const QString &documentName)
{
    QString notice;
    if (const JobResult printed = PrintAsJob(std::move(pages), documentName, notice); !printed.status) {
        // A cancel is reported as such, without the failure message.
        if (printed.cancelled)
            MessageBox::show(QStringLiteral("打印已取消"), title, Buttons::Ok, Icon::Information);
        else
            TellPrintFailure(printed.status, title);
        return false;
    }
    ShowPrintNotice(notice);
    return true;
}

} // namespace prdx
