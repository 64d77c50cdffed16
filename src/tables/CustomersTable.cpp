/*
 * Maps customer column numbers to stored column names and builds the customer queries: a lookup by
 * equal name, a code search, and an insert by position.
 */
#include "tables/CustomersTable.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "tables/CodeSearch.h"

namespace prdx::CustomersTable {

namespace {

// The entries must follow CustomerColumn's order, because a column number indexes this array
// directly.
const char16_t *const ColumnNames[CustomerColumn::Count] = {
    u"gsmc", u"dhqh", u"dh",  u"dzh", u"sheng", u"shi",  u"lxr", u"chzh",  u"sj",       u"yb1",
    u"yb2",  u"yb3",  u"yb4", u"yb5", u"yb6",   u"dzyj", u"bzh", u"dhhqh", u"gsmczmjc",
};

} // namespace

QString ColumnName(int column)
{
    // An out-of-range number, such as -1 or Count, gives an empty name instead of reading past the
    // array.
    return column >= 0 && column < CustomerColumn::Count ? QString::fromUtf16(ColumnNames[column]) : QString();
}

Status SameName(Database &db, const QString &name, std::unique_ptr<RecordSet> &same)
{
    // same is replaced before the refresh, so it holds the new record set even when refresh fails.
    same = std::make_unique<RecordSet>(
        &db, Name, QStringLiteral("where %1 = ?").arg(QuotedIdentifier(ColumnName(CustomerColumn::Name))),
        QVariantList{name});
    return same->refresh();
}

Selection CodeContains(const QString &code)
{
    return CodeContainsSelection(ColumnName(CustomerColumn::Code), code);
}

QString InsertByPosition(const QStringList &columns, int count)
{
    QStringList names;
    QStringList marks;
    // Takes the first count column names, capped at the list's size: count 5 over three columns
    // gives three names and three "?".
    for (int i = 0; i < count && i < columns.size(); ++i) {
        names.append(QuotedIdentifier(columns.at(i)));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QuotedIdentifier(Name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace prdx::CustomersTable
