#pragma once

#include "common/Status.h"
#include "platform/Job.h"
#include "platform/PrintPage.h"

#include <QString>
#include <vector>

namespace prdx {

// Says why a print failed: "打印失败：" and the reason, under `title`.
void TellPrintFailure(const Status &failed, const QString &title);

// Prints `pages` as one document named `documentName` ("生产任务单 0012"),
// run as a job (services().jobs), so that the windows keep drawing while the
// print server is asked and the document handed over; 取消 works until the
// hand-over. After success `notice` holds what the user should be told once
// the caller has finished (where a PDF was saved), or nothing.
[[nodiscard]] JobResult PrintAsJob(std::vector<PageItems> pages, const QString &documentName, QString &notice);

// Prints `pages` as one document named `documentName` (PrintAsJob) and
// stores nothing. A failure or a cancel is said under `title`; once printed,
// the user is told where the document went, if anywhere worth saying. True
// when printed.
bool PrintAndTell(std::vector<PageItems> pages, const QString &title, const QString &documentName);

} // namespace prdx
