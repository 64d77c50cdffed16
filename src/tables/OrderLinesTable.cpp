#include "tables/OrderLinesTable.h"

#include "common/Dates.h"
#include "common/Text.h"
#include "platform/Database.h"
#include "platform/Job.h"
#include "platform/RecordSet.h"

#include <QStringList>
#include <algorithm>
#include <exception>
#include <sqlite3.h>

namespace prdx::OrderLinesTable {

namespace {

QString column(const char16_t *name)
{
    return QuotedIdentifier(QString::fromUtf16(name));
}

Status readSelection(Database &db, const Selection &selection, std::unique_ptr<RecordSet> &records)
{
    records = std::make_unique<RecordSet>(&db, Name, selection.where, selection.params);
    return records->refresh();
}

} // namespace

std::unique_ptr<RecordSet> NoLines(Database &db)
{
    return std::make_unique<RecordSet>(&db, Name, QStringLiteral("where 0"));
}

Status LastNumber(Database &db, QString &number)
{
    QVariant value;
    const Status s = db.scalar(
        QStringLiteral("select %1 from %2 order by rowid desc limit 1").arg(column(u"bh"), QuotedIdentifier(Name)), {},
        value);
    number = s ? value.toString() : QString();
    return s;
}

Status FirstLine(Database &db, std::unique_ptr<RecordSet> &first)
{
    // One rowid is looked up, whatever the size of the table.
    return readSelection(
        db,
        {QStringLiteral("where rowid = (select rowid from %1 order by rowid limit 1)").arg(QuotedIdentifier(Name)), {}},
        first);
}

Status LinesNumbered(Database &db, const QString &number, std::unique_ptr<RecordSet> &found)
{
    return readSelection(db, {QStringLiteral("where trim(%1) = ?").arg(column(u"bh")), {number}}, found);
}

Status ForEachQuantity(Database &db, const Selection &selection,
                       const std::function<bool(qint64 rowid, QByteArrayView quantity)> &visit)
{
    const QString sql = QStringLiteral("select rowid, %1 from %2 %3 order by rowid")
                            .arg(column(u"sl"), QuotedIdentifier(Name), selection.where);
    return db.each(sql, selection.params, [&](sqlite3_stmt *stmt) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        const QByteArrayView quantity = text ? QByteArrayView(text, sqlite3_column_bytes(stmt, 1)) : QByteArrayView();
        return visit(sqlite3_column_int64(stmt, 0), quantity);
    });
}

Selection Matching(const OrderLineCriteria &criteria)
{
    // SQLite tests the conditions of a scan in the order they are written and
    // stops at the first that fails: the delivery range and the status, which
    // leave few of the lines, go before the text matches.
    QStringList conditions;
    Selection search;
    if (criteria.delivery) {
        // From the first day's start up to, not including, the day after the
        // last: "2024-03-05 10:30" still falls on the 5th. A first day after
        // the last selects nothing.
        conditions.append(QStringLiteral("%1 >= ? and %1 < ?").arg(column(u"jhq")));
        search.params.append(StoredDate(criteria.delivery->first));
        search.params.append(StoredDate(criteria.delivery->second.addDays(1)));
    }
    if (criteria.status) {
        conditions.append(QStringLiteral("%1 = ?").arg(column(u"zt")));
        search.params.append(*criteria.status);
    }
    for (const auto &[field, value] : criteria.contains) {
        const QString text = WithoutOuterBlanks(value);
        if (text.isEmpty()) {
            // What like '%%' finds, without matching a pattern on every line:
            // any text, the empty one included (and a number). Those sort
            // below the smallest blob, which like does not match either, and
            // a field without a value compares as nothing.
            conditions.append(QuotedIdentifier(field) + QStringLiteral(" < x''"));
        } else if (text.contains(QChar(0))) {
            // A like pattern ends at a NUL, so a pasted "AB\0Z" would find
            // "AB": such a text is looked for whole, as plain text.
            conditions.append(QStringLiteral("instr(lower(%1), lower(?)) > 0").arg(QuotedIdentifier(field)));
            search.params.append(text);
        } else {
            conditions.append(QuotedIdentifier(field) + QStringLiteral(" like ?"));
            search.params.append(u'%' + text + u'%');
        }
    }
    if (!conditions.isEmpty())
        search.where = QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    return search;
}

namespace {

// How often, in SQLite's own steps, a running delete reports and looks for a
// cancel: a thousand steps are a little over a hundred lines, far below what a user
// notices and far above what the looking costs.
constexpr int StepsBetweenLooks = 1000;

// What the delete's callbacks share with it. SQLite calls them in the middle
// of its statement, where nothing may be thrown: a throw of the progress is
// kept, the statement stopped, and the throw made again once it has ended.
struct WatchedDelete
{
    JobProgress &progress;
    qint64 total;
    qint64 deleted = 0;
    std::exception_ptr fault;

    qint64 done() const { return total < 0 ? deleted : std::min(deleted, total); }
};

void countDeleted(void *watched, int, const char *, const char *, sqlite3_int64)
{
    ++static_cast<WatchedDelete *>(watched)->deleted;
}

int lookAtDelete(void *watched)
{
    auto &w = *static_cast<WatchedDelete *>(watched);
    try {
        w.progress.report(w.done(), w.total);
        return w.progress.cancelled() ? 1 : 0;
    } catch (...) {
        w.fault = std::current_exception();
        return 1;
    }
}

// The callbacks belong to the connection: on for the delete alone, and off
// again on every way out.
class DeleteWatching
{
public:
    DeleteWatching(sqlite3 *db, WatchedDelete &watched)
        : m_db(db)
    {
        sqlite3_update_hook(m_db, &countDeleted, &watched);
        sqlite3_progress_handler(m_db, StepsBetweenLooks, &lookAtDelete, &watched);
    }
    ~DeleteWatching()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_update_hook(m_db, nullptr, nullptr);
    }
    DeleteWatching(const DeleteWatching &) = delete;
    DeleteWatching &operator=(const DeleteWatching &) = delete;

private:
    sqlite3 *m_db;
};

} // namespace

Status DeleteAllButFirst(Database &db, JobProgress *progress, qint64 total)
{
    // The first line is the least rowid, the one the order windows' "last
    // line" search counts from: one rowid looked up, once.
    const QString sql = QStringLiteral("delete from %1 where rowid <> (select rowid from %1 order by rowid limit 1)")
                            .arg(QuotedIdentifier(Name));
    if (!progress)
        return db.transaction([&] { return db.exec(sql); });
    progress->report(0, total);
    if (progress->cancelled())
        return JobCancelled();
    WatchedDelete watched{*progress, total, 0, {}};
    return db.transaction([&]() -> Status {
        Status deleted;
        {
            const DeleteWatching watching(db.handle(), watched);
            deleted = db.exec(sql);
        }
        if (watched.fault)
            std::rethrow_exception(watched.fault);
        // A cancel while the statement ran stopped it; one just after it ran
        // still comes before the commit.
        if (progress->cancelled())
            return JobCancelled();
        if (!deleted)
            return deleted;
        progress->report(watched.done(), total);
        return {};
    });
}

} // namespace prdx::OrderLinesTable
