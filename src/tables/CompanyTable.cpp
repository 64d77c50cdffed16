/*
 * Reads the first company name in rowid order for the order pages.
 */
#include "tables/CompanyTable.h"

#include "platform/Database.h"

namespace prdx::CompanyTable {

Status FirstCompanyName(Database &db, QString &name)
{
    QVariant value;
    const Status s = db.scalar(QStringLiteral("select %1 from %2 order by rowid limit 1")
                                   .arg(QuotedIdentifier(QStringLiteral("gsmc")), QuotedIdentifier(Name)),
                               {}, value);
    // On failure the name is cleared, so callers never keep a stale value.
    name = s ? value.toString() : QString();
    return s;
}

} // namespace prdx::CompanyTable
