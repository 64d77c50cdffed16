/*
 * Holds the product catalogue's statements: the last product number by greatest rowid, an add of
 * one row through a record set on the table, and the code search passed to the shared code-search
 * selection.
 */
#include "tables/ProductsTable.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "tables/CodeSearch.h"

namespace prdx::ProductsTable {

Status LastNumber(Database &db, QString &number)
{
    QVariant value;
    const Status s = db.scalar(QStringLiteral("select %1 from %2 order by rowid desc limit 1")
                                   .arg(QuotedIdentifier(QStringLiteral("pmggbh")), QuotedIdentifier(Name)),
                               {}, value);
    number = s ? value.toString() : QString();
    return s;
}

Status Add(Database &db, const QStringList &texts)
{
    QVariantList values;
    for (const QString &text : texts)
        values.append(text.isEmpty() ? QVariant() : QVariant(text));
    RecordSet records(&db, Name);
    return records.addNew(values);
}

Selection CodeContains(const QString &code)
{
    return CodeContainsSelection(CodeColumn, code);
}

} // namespace prdx::ProductsTable
