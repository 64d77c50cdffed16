#pragma once

#include "common/Status.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace prdx {

class JobProgress;

// One column of an exported sheet: its heading, the field its values come
// from, its width in characters as a spreadsheet counts them (0 keeps the
// default), and whether its stored texts are dates.
struct XlsxColumn
{
    QString caption;
    QString field;
    double width = 0;
    bool isDate = false;
};

// The rows of an export, walked once in order.
class XlsxRowSource
{
public:
    virtual ~XlsxRowSource() = default;
    // How many rows will come, when known (-1 otherwise): a sheet too large
    // is then refused before anything is written.
    virtual qint64 rowCount() const { return -1; }
    // Makes the next row current, the first one on the first call; false
    // when there are no more rows.
    virtual bool next() = 0;
    // The value of the current row for the column at this position of the
    // column table. A null QVariant is no value.
    virtual QVariant value(int column) const = 0;
    // Why rows so far could not be read as they are (next() may then have
    // ended the rows early): the workbook is then not saved.
    virtual Status failure() const { return {}; }
};

// The most data rows and the longest text that one sheet holds.
constexpr qint64 XlsxMaxDataRows = 1048575;
constexpr qsizetype XlsxMaxTextLength = 32767;

// Writes an .xlsx workbook with one sheet "Sheet1": row 1 the captions, then
// one row for each row of the source, in its order. Texts are text cells
// ("0012" stays "0012"); in a date column a stored date (yyyy-MM-dd, with or
// without a time) becomes a date cell shown as yyyy/m/d, any other text
// stays text; no value and "" leave the cell empty. Rows go out as they come
// (memory stays flat at any size) into a temporary file beside the target,
// which replaces the target in one rename at the end. On any failure the
// temporary file is removed and an existing target is left as it was; a
// sheet that would lose rows or cut a text is a failure, never a short file.
//
// With `progress`, each row written is reported with the number of rows
// (rowCount), and a cancel stops the writing: the target is left untouched.
[[nodiscard]] Status writeXlsx(const QString &target, const QVector<XlsxColumn> &columns, XlsxRowSource &rows,
                               JobProgress *progress = nullptr);

} // namespace prdx
