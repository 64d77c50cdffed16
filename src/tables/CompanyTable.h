#pragma once

#include "common/Status.h"

#include <QString>

namespace prdx {

class Database;

// The own company's profile: the Chinese record first, the English one last.
namespace CompanyTable {

inline const QString Name = QStringLiteral("bssz");

// The company name of the first record, the heading of every order page; an
// empty table or a name without a value gives "".
[[nodiscard]] Status FirstCompanyName(Database &db, QString &name);

} // namespace CompanyTable

} // namespace prdx
