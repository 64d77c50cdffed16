#pragma once

#include "common/Status.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace prdx {

class Database;

// What a long job (a report, an export, an import, a search over a large
// table) tells the window that runs it, and how it learns that the user
// stopped it. A job runs on a worker thread: it touches no widget and no
// connection of a window, and calls these from its own thread.
class JobProgress
{
public:
    virtual ~JobProgress() = default;
    // `done` lines of `total` are through (total < 0: not known yet).
    virtual void report(qint64 done, qint64 total) = 0;
    // Whether the user asked to stop. A job that sees it ends as soon as it
    // can and leaves nothing behind: no file, no rows, no printed document.
    virtual bool cancelled() const = 0;
    // Called once the job is about to do what cannot be stopped (begin its
    // commit, hand its last page to the printer, put its file in place).
    // False when the user asked to stop first: the job then stops and leaves
    // nothing behind. True: from here on a cancel is refused, and the
    // progress window says that the job can no longer be cancelled.
    virtual bool beginFinishing() { return !cancelled(); }
};

// Whether a job stops for the user's cancel or goes on to finish: whichever
// is asked for first holds, and the other is refused from then on. Safe
// between the window's thread, which cancels, and the worker, which finishes.
class JobStopOrFinish
{
public:
    // The user asks to stop: true when the job will stop for it.
    bool cancel();
    // The job is about to do what cannot be stopped: true when it may.
    bool beginFinishing();
    bool cancelAsked() const { return m_stage.load() == Stage::CancelAsked; }
    bool finishing() const { return m_stage.load() == Stage::Finishing; }

private:
    enum class Stage
    {
        Running,
        CancelAsked,
        Finishing
    };
    std::atomic<Stage> m_stage{Stage::Running};
};

// What a job that a window ran came to.
struct JobResult
{
    Status status; // the job's own outcome; a failure when it was cancelled
    // The job stopped for the user's cancel and left nothing behind.
    bool cancelled = false;
    // The user asked to stop, but the job did its work all the same: what
    // was done is told, never "已取消".
    bool doneDespiteCancel = false;

    // The result of work that ended with `status` where the user asked to
    // stop (`cancelAsked`) or not.
    static JobResult of(Status status, bool cancelAsked)
    {
        const bool ok = status.ok();
        return {std::move(status), cancelAsked && !ok, cancelAsked && ok};
    }
};

// The work of a job: runs on the worker thread, reports and checks `progress`.
using JobWork = std::function<Status(JobProgress &progress)>;

// Runs jobs for the windows (services().jobs). The real one runs the work on
// a worker thread and, once it has taken about half a second, shows a modal
// progress window with `doing` ("正在导出…"), the lines done of all and 取消;
// the window keeps repainting meanwhile. Returns when the work has ended, so
// a window shows its messages only afterwards.
class JobRunner
{
public:
    virtual ~JobRunner() = default;
    virtual JobResult run(const QString &doing, const JobWork &work) = 0;
};

// The status a job returns when it stopped because the user cancelled it.
Status JobCancelled();

// Runs `work` and returns its status. Anything it throws ends there as the
// job's failure, in Chinese words (never the exception's own English text):
// an exception that left a worker thread would end the program. Every job
// runner runs its work through this.
[[nodiscard]] Status RunJobWork(const JobWork &work, JobProgress &progress);

// A connection of the job's own to the database file at `path`, opened on the
// worker thread (SQLite connections never cross threads). Read-only unless
// `writable`: a job that only reads can never change the file.
[[nodiscard]] Status OpenJobDatabase(const QString &path, std::unique_ptr<Database> &db, bool writable = false);

} // namespace prdx
