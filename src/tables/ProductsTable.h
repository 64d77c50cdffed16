#pragma once

#include "common/Status.h"
#include "tables/Selection.h"

#include <QString>
#include <QStringList>

namespace prdx {

class Database;

// One product of the catalogue. The add windows write it by column position,
// so the order of its twenty columns is part of the format.
namespace ProductColumn {
enum : int
{
    Number = 0,        // pmggbh, the running product number
    ArticleNumber = 1, // hh
    Name = 2,          // pm
    Specification = 3, // gg
    Unit = 4,          // dw
    Price = 5,         // dj
    Remark = 6,        // bz
    EnteredBy = 7,     // lrr
    EntryDate = 8,     // lrsj
    Code = 9,          // pmzjm, the letter-initials code of pm
    Spare1 = 10,       // byzd1
    Colour = 11,       // byzd2
    Count = 20,
};
}

// The product catalogue: its name and its statements.
namespace ProductsTable {

inline const QString Name = QStringLiteral("pmgg");
// The column holding the letter-initials code of the name.
inline const QString CodeColumn = QStringLiteral("pmzjm");

// pmggbh of the last product in the table's own order; empty when the table
// holds no product. Only the last row is read.
[[nodiscard]] Status LastNumber(Database &db, QString &number);

// Adds one product from its twenty column texts by position, as typed; an
// empty text leaves its column without a value.
[[nodiscard]] Status Add(Database &db, const QStringList &texts);

// The products whose code contains `code`, matched literally (% and _ are
// plain characters), ASCII letters without regard to case; bound, never pasted.
Selection CodeContains(const QString &code);

} // namespace ProductsTable

} // namespace prdx
