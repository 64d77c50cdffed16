#include "platform/Job.h"

#include "platform/Database.h"

namespace prdx {

Status JobCancelled()
{
    return Status::failure(QStringLiteral("已取消。"));
}

Status OpenJobDatabase(const QString &path, std::unique_ptr<Database> &db, bool writable)
{
    QString error;
    db = Database::open(path, &error);
    if (!db)
        return Status::failure(error.isEmpty() ? QStringLiteral("无法打开数据库 %1").arg(path) : error);
    if (!writable) {
        if (Status s = db->exec(QStringLiteral("pragma query_only = on")); !s) {
            db.reset();
            return s;
        }
    }
    return {};
}

} // namespace prdx
