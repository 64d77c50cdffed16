#pragma once

#include "common/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace prdx {

// One row of a worksheet that holds something in the columns read: its index
// (0 is the sheet's first row) and one text per column read.
struct XlsRow
{
    int row = 0;
    QStringList cells;
};

// How the reading child process is held in: the memory it may take beyond
// what its executable maps, and the time after which it is stopped.
struct XlsReaderLimits
{
    qint64 memoryBytes = 256LL * 1024 * 1024;
    int milliseconds = 20000;
    // Tests only: the arguments the child is started with in place of the
    // reading ones, to make a child that crashes, hangs or talks nonsense.
    QStringList testArguments;
};

// The limits every reading uses; tests change them.
XlsReaderLimits &xlsReaderLimits();

// Reads the first `columns` columns of one worksheet of an Excel 97-2003
// workbook (.xls) as texts, in a child process (see XlsReaderChild.h): a
// fault of the parsing library, or a workbook that would take too much
// memory or time, is told as a damaged file and never harms the program.
// The sheet is found by its name without regard to case. Only the rows that
// hold something in those columns come back, in order: whole numbers
// without a point ("12345"), other numbers as decimal text ("12.5"), dates
// yyyy/M/d (a time after them when they have one), times H:mm:ss (elapsed
// hours past 24 as they are), texts as stored (a U+FEFF included); an empty
// cell is a null text, a cell holding the empty text (an empty formula
// result) is "". A missing file, a file that is no .xls workbook or is
// damaged, and a workbook without that sheet are failures that name the
// file's full path.
[[nodiscard]] Status readXlsSheet(const QString &path, const QString &sheetName, int columns, QList<XlsRow> &rows);

// The text of a number cell: whole numbers in full without a point, other
// numbers with 15 significant digits.
QString XlsNumberText(double value);

} // namespace prdx
