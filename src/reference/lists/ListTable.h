#pragma once

#include <QString>

namespace prdx {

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

} // namespace prdx
