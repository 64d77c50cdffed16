#include "platform/ui/PrintAndTell.h"

#include "platform/ui/MessageBox.h"

#include <utility>

namespace prdx {

void TellPrintFailure(const Status &failed, const QString &title)
{
    MessageBox::show(QStringLiteral("打印失败：") + failed.message(), title, Buttons::Ok, Icon::Critical);
}

bool PrintAndTell(std::vector<PageItems> pages, const QString &title)
{
    QString notice;
    if (const Status printed = PrintPages(std::move(pages), notice); !printed) {
        TellPrintFailure(printed, title);
        return false;
    }
    ShowPrintNotice(notice);
    return true;
}

} // namespace prdx
