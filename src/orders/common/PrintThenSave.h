#pragma once

#include "common/Status.h"
#include "platform/PrintPage.h"

#include <QString>
#include <functional>
#include <vector>

namespace prdx {

class Form;

// The print action of an order window: asks, prints its pages as one
// document run as a job (the window keeps drawing; 取消 works until the
// hand-over), and stores the order only once the print is known done; where
// a PDF went is told after the save. A failed, cancelled or unconfirmed
// print stores nothing and leaves the rows as typed; a failed save after a
// good print says that the order is on paper but not stored, so the user
// knows to save it again rather than print it again.
struct PrintThenSave
{
    QString title;                                 // of every message, "生产任务单打印"
    QString question;                              // "是否确认打印？"; empty: no question
    QString declineFocus;                          // the control that gets the focus when the user says No
    QString document;                              // the document's name in the print queue, "生产任务单 0012"
    std::function<std::vector<PageItems>()> pages; // the pages of one document
    std::function<Status()> save;
};

// Runs the steps on `form`; returns whether the order was stored.
bool RunPrintThenSave(Form *form, const PrintThenSave &steps);

} // namespace prdx
