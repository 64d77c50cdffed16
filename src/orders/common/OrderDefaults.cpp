#include "orders/common/OrderDefaults.h"

#include "platform/Database.h"

namespace prdx {

namespace {

// The first column of the one row a query selects; "" when it selects none
// or the value is NULL.
Status readOne(Database &db, const QString &sql, QString &value)
{
    std::vector<Row> rows;
    Status s = db.query(sql, {}, rows);
    value = s && !rows.empty() && !rows.front().empty() ? rows.front().front().toString() : QString();
    return s;
}

} // namespace

OrderDefaults ReadOrderDefaults(Database &db)
{
    OrderDefaults d;
    d.numberRead = readOne(db, QStringLiteral("select bh from scrwb order by rowid desc limit 1"), d.lastNumber);
    d.personRead = readOne(db, QStringLiteral("select xm from rygl order by rowid limit 1"), d.firstPerson);
    d.companyRead = ReadFirstCompanyName(db, d.firstCompany);
    return d;
}

Status ReadFirstCompanyName(Database &db, QString &name)
{
    return readOne(db, QStringLiteral("select gsmc from bssz order by rowid limit 1"), name);
}

} // namespace prdx
