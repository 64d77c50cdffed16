#include "tables/OrderLinesTable.h"

#include "common/Dates.h"
#include "common/Text.h"
#include "platform/Database.h"
#include "platform/Job.h"
#include "platform/RecordSet.h"

#include <QStringList>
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

Status DeleteAllButFirst(Database &db, JobProgress &progress, qint64 total)
{
    // The first line is the least rowid, the one the order windows' "last
    // line" search counts from: one rowid looked up, once.
    const QString sql = QStringLiteral("delete from %1 where rowid <> (select rowid from %1 order by rowid limit 1)")
                            .arg(QuotedIdentifier(Name));
    progress.report(0, total);
    if (progress.cancelled())
        return JobCancelled();
    return db.transaction([&] { return db.execReporting(sql, progress, total); }, &progress);
}

} // namespace prdx::OrderLinesTable
