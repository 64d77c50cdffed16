/*
 * Takes the given rowids as the selection without selecting: forgets the old rows, reads the
 * table's columns again, then tells the grid and the current row.
 */
#include "platform/RecordSet.h"

namespace prdx {

Status RecordSet::adopt(std::vector<qint64> rowids)
{
    Status s = forgetRows();
    if (s) {
        QStringList columns;
        s = m_db->tableColumns(m_table, columns);
        if (s && columns.isEmpty())
            s = Status::failure(QStringLiteral("找不到数据表 %1").arg(m_table));
        if (s) {
            m_columns = columns;
            m_rowids = std::move(rowids);
        }
    }
    // This runs even when a step above failed, so the grid hears of the reset either way.
    m_current = m_rowids.empty() ? -1 : 0;
    emit rowsReset();
    emit currentChanged(m_current);
    return s;
}

} // namespace prdx
