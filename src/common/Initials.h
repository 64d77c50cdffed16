#pragma once

#include <QString>

namespace prdx {

// The letter-initials code: one code character for each character of a name,
// so that a product or a customer is found by typing e.g. "cyrj" for 澄屿软件.

// The code character of the first character of `mystr` (callers pass exactly
// one character): "0" for a code page 936 double-byte character below 啊, the
// initial letter of its boundary row for every other double-byte character,
// the capital of a Latin letter, and `mystr` itself for anything else
// (digits, blanks, ASCII signs, characters code page 936 does not hold).
QString py(const QString &mystr);

// The code of a whole name, taken untrimmed: exactly as long as the name.
QString MakeInitialsCode(const QString &source);

// What is searched: the product catalogue or the customer register.
enum class InitialsVariant
{
    Product,
    Customer
};

// The fixed texts of one variant of the initials search.
struct InitialsVariantInfo
{
    QString refusalText; // shown when the search box is empty
};
const InitialsVariantInfo &initialsVariantInfo(InitialsVariant variant);

// The selection that a typed search text asks for.
struct InitialsQuery
{
    // True when the search box is empty: the search is refused, nothing is read.
    bool refused = false;
    // The typed text without its leading and trailing blanks (" " only);
    // the variant's table is searched for codes that contain it.
    QString code;
};
InitialsQuery initialsQuery(InitialsVariant variant, const QString &typed);

} // namespace prdx
