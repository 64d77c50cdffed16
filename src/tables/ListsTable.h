#pragma once

#include "common/Status.h"

#include <QString>
#include <memory>

namespace prdx {

class Database;
class RecordSet;

// One one-column list: a table whose first column holds the entries. The
// managers address the column by name, the add windows write it by position.
struct ListTable
{
    enum File
    {
        Main,
        Second
    };

    const char16_t *table;
    const char16_t *column;
    File file;

    QString tableName() const { return QString::fromUtf16(table); }
    QString columnName() const { return QString::fromUtf16(column); }
    // prdx.db for the main lists, sjk.db for the purposes.
    QString databasePath() const;
};

inline constexpr ListTable ItemNameList{u"mc", u"mc", ListTable::Main};
inline constexpr ListTable UnitList{u"dwgl", u"dw", ListTable::Main};
inline constexpr ListTable PersonnelList{u"rygl", u"xm", ListTable::Main};
inline constexpr ListTable PurposeList{u"ytb", u"yt", ListTable::Second};

// The statements on the lists.
namespace ListsTable {

// The entries of `list` equal to `text` exactly (no trimming, no folding), as
// a read record set; a new entry is added through it.
[[nodiscard]] Status EntriesEqualTo(Database &db, const ListTable &list, const QString &text,
                                    std::unique_ptr<RecordSet> &same);

// The list's first entry in the table's order; "" for an empty list or an
// entry without a value. One row is read.
[[nodiscard]] Status FirstEntry(Database &db, const ListTable &list, QString &entry);

} // namespace ListsTable

} // namespace prdx
