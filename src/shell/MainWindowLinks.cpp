/*
 * Opens web pages and starts the calculator through the desktop service, and tells any failure in
 * a warning box.
 */
#include "shell/MainWindowLinks.h"

#include "platform/Services.h"
#include "platform/ui/MessageBox.h"

#include <QUrl>

namespace prdx {

namespace {

const QString &title()
{
    static const QString t = QStringLiteral("澄屿生产管理");
    return t;
}

void tell(const Status &s)
{
    if (!s.ok())
        MessageBox::show(s.message(), title(), Buttons::Ok, Icon::Warning);
}

} // namespace

void openMakerPage(const QString &address)
{
    // With no desktop service, the failure is told the same way as one the service reports.
    if (!services().desktop) {
        tell(Status::failure(QStringLiteral("无法打开网页 %1").arg(address)));
        return;
    }
    tell(services().desktop->openWebPage(QUrl(address)));
}

void startCalculator()
{
    if (!services().desktop) {
        tell(Status::failure(QStringLiteral("无法启动计算器")));
        return;
    }
    tell(services().desktop->startCalculator());
}

} // namespace prdx
