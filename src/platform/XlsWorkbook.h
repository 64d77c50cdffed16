#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace prdx {

// Our own reading of an Excel 97-2003 workbook (a compound file holding a
// BIFF8 "Workbook" stream): its sheet names, and the cells of the first
// columns of one sheet as texts. It reads only what the import needs, with
// every offset and length checked against the bytes it has; cells of up to
// 32,767 characters (the format's limit) come whole, and a cell far away
// costs no more than a near one. Run in the reading child process.
class XlsWorkbook
{
public:
    enum class Result
    {
        Ok,
        NotAWorkbook, // no compound file at all
        OldFormat,    // a workbook of Excel 95 or older
        Damaged,
        Password,
    };

    // Reads the workbook's globals from the whole file's bytes.
    Result open(const QByteArray &file);
    // Why the last open or read failed, for the message ("无工作簿流").
    int where() const { return m_where; }

    const QStringList &sheetNames() const { return m_names; }

    // The cells of sheet `index` in its first `columns` columns, by row; a
    // row appears when at least one of those cells holds something. A cell
    // that is missing is a null text; one holding the empty text (an empty
    // formula result) is "", not null.
    using Rows = std::map<int, std::vector<QString>>;
    Result readSheet(int index, int columns, Rows &rows);

private:
    Result fail(int where)
    {
        m_where = where;
        return Result::Damaged;
    }
    QString numberText(double value, int xf) const;

    QByteArray m_stream;
    QStringList m_names;
    std::vector<quint32> m_sheetOffsets;
    std::vector<QString> m_strings;
    std::vector<int> m_xfFormats;
    std::map<int, int> m_formatKinds; // custom format index -> kind
    bool m_1904 = false;
    int m_where = 0;
};

} // namespace prdx
