#pragma once

#include "common/Status.h"

#include <QString>

namespace prdx {

class Database;

// What an order window offers when it opens: the order number of the last
// stored line (the window proposes the one after it), the first person of
// the personnel list as issuer and the first company name of the company
// profile as heading. An empty table or a field without a value gives an
// empty text. Each reading reports its own failure, so that the window can
// say which one went wrong and still show the others.
struct OrderDefaults
{
    QString lastNumber;
    QString firstPerson;
    QString firstCompany;
    Status numberRead;
    Status personRead;
    Status companyRead;
};

// Reads one line of each table, never a whole table: the last order line
// is found by its rowid, however many lines the table holds.
OrderDefaults ReadOrderDefaults(Database &db);

// The company name of the first record of the company profile, the heading
// of every order page; an empty table or a name without a value gives "".
[[nodiscard]] Status ReadFirstCompanyName(Database &db, QString &name);

} // namespace prdx
