#pragma once

#include "common/Initials.h"

#include <functional>

class QLineEdit;
class QWidget;

namespace prdx {

class RecordSet;

// How a search by letter-initials code ended. The record set is left on
// its new selection with the first row current; showing that row in the
// window's boxes is the window's own step.
enum class InitialsSearchOutcome
{
    Refused,       // the search box was empty: told, focus in the box, nothing read
    Found,         // the record set holds the matches; the focus stays where it was
    NotFoundRetry, // nothing found, "是": all rows again, the box emptied and focused
    NotFoundAll,   // nothing found, "否": all rows again, focus on `focusAfterNo`
    Failed,        // the table could not be read; told
};

// The search behind the "简码查找(J)" buttons: selects the rows of the
// variant's table whose code column contains the code typed into `searchBox`
// (blanks around it removed; letters without regard to case; the typed text
// is bound, and % and _ in it are plain characters).
InitialsSearchOutcome InitialsSearch(InitialsVariant variant, RecordSet &records, QLineEdit *searchBox,
                                     QWidget *focusAfterNo);

// The same search for a window whose boxes show the current row of the
// list searched: `showCurrent` runs when a row was found and when all rows
// are listed again after "否"; after "是", a refusal or a failure the boxes
// keep what they showed.
void InitialsSearchShowing(InitialsVariant variant, RecordSet &records, QLineEdit *searchBox, QWidget *focusAfterNo,
                           const std::function<void()> &showCurrent);

// The same search for the manager windows: `showCurrent` runs after every
// search that was not refused, so the boxes always follow the list's current
// row. Returns how the search ended.
InitialsSearchOutcome InitialsSearchUnlessRefused(InitialsVariant variant, RecordSet &records, QLineEdit *searchBox,
                                                  QWidget *focusAfterNo, const std::function<void()> &showCurrent);

// All rows of the table again (after a search without result, and 刷新).
// A failure to read is told.
void SelectAllRows(RecordSet &records);

} // namespace prdx
