#pragma once

#include "platform/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace prdx {

// Reads one worksheet of an Excel 97-2003 workbook (.xls) as texts. The sheet
// is found by its name without regard to case. Every row of the sheet comes
// back, the first (headings) included, each with as many cells as the sheet
// has columns: whole numbers without a point ("12345"), other numbers as
// decimal text ("12.5"), dates yyyy/M/d (a time after them when they have
// one), times H:mm:ss, texts as stored; an empty cell is a null text.
// A missing file, a file that is no .xls workbook or is damaged, and a
// workbook without that sheet are failures that name the file's full path.
[[nodiscard]] Status readXlsSheet(const QString &path, const QString &sheetName, QList<QStringList> &rows);

// The text of a number cell: whole numbers in full without a point, other
// numbers with 15 significant digits.
QString XlsNumberText(double value);

} // namespace prdx
