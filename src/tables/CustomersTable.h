#pragma once

#include "common/Status.h"
#include "tables/Selection.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace prdx {

class Database;
class RecordSet;

// One customer of the register. The add window writes it by column position,
// so the order of its nineteen columns is part of the format.
namespace CustomerColumn {
enum : int
{
    Name = 0,      // gsmc
    AreaCode = 1,  // dhqh
    Phone = 2,     // dh
    Address = 3,   // dzh
    Province = 4,  // sheng
    City = 5,      // shi
    Contact = 6,   // lxr
    Fax = 7,       // chzh
    Mobile = 8,    // sj
    Postcode1 = 9, // yb1 … yb6 are 9 … 14, one character each
    Postcode6 = 14,
    Email = 15,   // dzyj
    Remark = 16,  // bzh
    Country = 17, // dhhqh
    Code = 18,    // gsmczmjc, the letter-initials code of gsmc
    Count = 19,
};
}

// The customer register: its name, its columns and its statements.
namespace CustomersTable {

inline const QString Name = QStringLiteral("khb");

// The name of column `column` (0 … 18); "" outside.
QString ColumnName(int column);

// The customers whose name is exactly `name` (blanks and apostrophes are part
// of it), as a read record set; a new customer is added through it.
[[nodiscard]] Status SameName(Database &db, const QString &name, std::unique_ptr<RecordSet> &same);

// The statement that adds one customer by the first `count` of `columns` (the
// file's own column names, in order), one value bound for each.
QString InsertByPosition(const QStringList &columns, int count);

// The customers whose code contains `code`, matched literally (% and _ are
// plain characters), ASCII letters without regard to case; bound, never pasted.
Selection CodeContains(const QString &code);

} // namespace CustomersTable

} // namespace prdx
