#pragma once

#include "platform/Job.h"

class QProgressDialog;

namespace prdx {

// The real job runner: the work runs on a worker thread while this thread
// keeps handling events. Until the progress window shows, the user's input
// to the windows already shown is dropped, never kept for later (a quick job
// shows nothing but the wait cursor), while a box that opens meanwhile (one
// telling a fault a slot let out) can be answered (InputDrop); after about
// half a second a modal progress window
// says what is being done and how many lines of all are through, with a
// 取消 button that asks the work to stop, greyed once the work has begun
// finishing (JobProgress::beginFinishing). Progress arrives by queued
// signals; widgets are touched on this thread only. Whatever the work
// throws is the job's failure (RunJobWork).
class QtJobRunner : public JobRunner
{
public:
    JobResult run(const QString &doing, const JobWork &work) override;

    // How long a job runs before its progress window shows.
    static constexpr int ShowAfterMilliseconds = 500;

protected:
    // Sets up the progress window: its title, its busy bar and 取消. A fault
    // here (memory running out) stops the job and goes on to its caller once
    // the worker has ended and the cursor is back.
    virtual void prepareProgressWindow(QProgressDialog &window, const QString &doing);
};

// What the progress window says once its job can no longer be cancelled.
const QString &JobFinishingText();

// The text of the progress window for `done` of `total` lines.
QString JobProgressText(const QString &doing, qint64 done, qint64 total);

} // namespace prdx
