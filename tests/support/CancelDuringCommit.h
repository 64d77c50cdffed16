#pragma once

#include <QString>
#include <vector>

class QProgressDialog;

namespace prdx::test {

// The progress window of the real job runner, when one is shown.
QProgressDialog *ShownProgressWindow();

// While it lives, every commit of a job's own connection (one opened after
// it was made, committing on a thread other than the windows') waits until
// the job's progress window shows, and there plays the user who presses 取消
// and then Esc in the middle of the commit. What the window showed is kept,
// a commit at a time.
class CancelDuringCommit
{
public:
    CancelDuringCommit();
    ~CancelDuringCommit();
    CancelDuringCommit(const CancelDuringCommit &) = delete;
    CancelDuringCommit &operator=(const CancelDuringCommit &) = delete;

    struct Seen
    {
        bool shown = false;         // the progress window was up during the commit
        bool cancelEnabled = false; // 取消 could be pressed then
        QString before;             // the window's text before 取消 and Esc
        QString after;              // and after them
    };
    std::vector<Seen> seen;
};

} // namespace prdx::test
