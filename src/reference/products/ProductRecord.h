#pragma once

#include "platform/Status.h"

#include <QString>
#include <QStringList>

namespace prdx {

class Database;

// ProductRecord: one product of the catalogue pmgg. The add windows write it
// by column position, so the order of its twenty columns is part of the format.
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

inline const QString ProductTable = QStringLiteral("pmgg");

// The number proposed after `last`: the number its text begins with, plus
// one (a text that spells no number counts as 0), as a whole decimal text.
QString NextProductNumber(const QString &last);

// pmggbh of the last product in the table's own order; empty when the table
// holds no product.
[[nodiscard]] Status LastProductNumber(Database &db, QString &number);

// Adds one product from its twenty column texts by position, as typed; an
// empty text leaves its column without a value.
[[nodiscard]] Status AddProductRecord(Database &db, const QStringList &texts);

} // namespace prdx
