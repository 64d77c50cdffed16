// libFuzzer target for the workbook reader: any bytes as a .xls file. Built
// only with clang and -DPRDX_FUZZ=ON (see README.md beside this file).
#include "platform/XlsWorkbook.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    prdx::XlsWorkbook book;
    if (book.open(file) != prdx::XlsWorkbook::Result::Ok)
        return 0;
    // Every worksheet, as the import reads one: its first five columns.
    for (int i = 0; i < book.sheetNames().size(); ++i) {
        prdx::XlsWorkbook::Rows rows;
        (void)book.readSheet(i, 5, rows);
        for (const auto &[row, cells] : rows) {
            for (const QString &cell : cells)
                (void)cell.toUtf8();
        }
    }
    return 0;
}
