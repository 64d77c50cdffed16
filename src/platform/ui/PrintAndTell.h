#pragma once

#include "common/Status.h"
#include "platform/PrintPage.h"

#include <QString>
#include <vector>

namespace prdx {

// Says why a print failed: "打印失败：" and the reason, under `title`.
void TellPrintFailure(const Status &failed, const QString &title);

// Prints `pages` as one document and stores nothing. A failure is said under
// `title`; once printed, the user is told where the document went, if
// anywhere worth saying. True when printed.
bool PrintAndTell(std::vector<PageItems> pages, const QString &title);

} // namespace prdx
