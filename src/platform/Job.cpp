/*
 * Settles the race between cancel and finish, catches every exception a job's work throws, and
 * opens a worker's own database connection.
 */
#include "platform/Job.h"

#include "platform/Database.h"

#include <new>

namespace prdx {

bool JobStopOrFinish::cancel()
{
    Stage running = Stage::Running;
    // When the stage was not Running, compare_exchange writes the actual stage into `running`. A
    // repeated cancel therefore still answers true, and a cancel after finishing began answers
    // false.
    return m_stage.compare_exchange_strong(running, Stage::CancelAsked) || running == Stage::CancelAsked;
}

bool JobStopOrFinish::beginFinishing()
{
    Stage running = Stage::Running;
    return m_stage.compare_exchange_strong(running, Stage::Finishing) || running == Stage::Finishing;
}

Status JobCancelled()
{
    return Status::failure(QStringLiteral("已取消。"));
}

Status RunJobWork(const JobWork &work, JobProgress &progress)
{
    try {
        return work(progress);
    } catch (const std::bad_alloc &) {
        // A selection too large to hold: the user can ask for less.
        return Status::failure(QStringLiteral("内存不足，无法完成：请缩小查询范围后再试"));
    } catch (...) {
        return Status::failure(QStringLiteral("程序出现意外错误，无法完成"));
    }
}

Status OpenJobDatabase(const QString &path, std::unique_ptr<Database> &db, bool writable)
{
    QString error;
    db = Database::open(path, &error);
    if (!db)
        return Status::failure(error.isEmpty() ? QStringLiteral("无法打开数据库 %1").arg(path) : error);
    if (!writable) {
        if (Status s = db->exec(QStringLiteral("pragma query_only = on")); !s) {
            // A connection that could not be made read-only is not handed out.
            db.reset();
            return s;
        }
    }
    return {};
}

} // namespace prdx
