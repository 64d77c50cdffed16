/*
 * Fills OrderDefaults with three separate readings, each keeping its own status, so that one
 * failure neither stops nor hides the others; ReadFirstCompanyName only forwards to the company
 * table.
 */
#include "orders/common/OrderDefaults.h"

#include "tables/CompanyTable.h"
#include "tables/ListsTable.h"
#include "tables/OrderLinesTable.h"

namespace prdx {

OrderDefaults ReadOrderDefaults(Database &db)
{
    OrderDefaults d;
    d.numberRead = OrderLinesTable::LastNumber(db, d.lastNumber);
    d.personRead = ListsTable::FirstEntry(db, PersonnelList, d.firstPerson);
    d.companyRead = ReadFirstCompanyName(db, d.firstCompany);
    return d;
}

Status ReadFirstCompanyName(Database &db, QString &name)
{
    return CompanyTable::FirstCompanyName(db, name);
}

} // namespace prdx
