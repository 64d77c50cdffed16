/*
 * Exports order lines: RecordSetRows presents the record set's rows under the export columns, and
 * writeXlsx writes them to the target file.
 */
#include "tracking/OrderLineExport.h"

#include "platform/RecordSetRows.h"
#include "platform/XlsxWriter.h"
#include "tracking/OrderLineColumns.h"

namespace prdx {

Status WriteOrderLinesWorkbook(RecordSet &lines, const QString &target, JobProgress *progress)
{
    const QVector<XlsxColumn> columns = orderLineExportColumns();
    RecordSetRows rows(lines, columns);
    return writeXlsx(target, columns, rows, progress);
}

} // namespace prdx
