#pragma once

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace prdx::test {

// A workbook read back for tests: the first sheet's cells as a spreadsheet
// program would see them. Reads the zip with the `unzip` tool and parses the
// sheet, the shared strings and the number formats of the styles.
class XlsxReader
{
public:
    struct Cell
    {
        enum Kind
        {
            Empty,
            Text,
            Number
        };
        Kind kind = Empty;
        QString text;      // a text cell's text, or the number as written in the file
        double number = 0; // a number cell's value (a date is a number)
        QString format;    // the cell's number format code, "" for General
    };

    // False, with the reason in error(), when the file is no readable workbook.
    bool load(const QString &path);
    const QString &error() const { return m_error; }

    QStringList sheetNames() const { return m_sheets; }
    // Cells counted from 1, as in a spreadsheet.
    Cell cell(int row, int column) const { return m_cells.value({column, row}); }
    // The number of the last row that has a cell.
    int lastRow() const { return m_lastRow; }
    // The texts of one row's first `columns` cells; a number reads as written,
    // an empty cell as "".
    QStringList rowTexts(int row, int columns) const;
    // A number cell read as a date (the 1900 date system), yyyy-MM-dd hh:mm:ss
    // without a time part when it is midnight.
    QString dateText(int row, int column) const;
    double columnWidth(int column) const { return m_widths.value(column); }

private:
    bool fail(const QString &why);
    QByteArray member(const QString &path, const QString &name, bool required);

    QString m_error;
    QStringList m_sheets;
    QMap<std::pair<int, int>, Cell> m_cells;
    QMap<int, double> m_widths;
    int m_lastRow = 0;
};

} // namespace prdx::test
