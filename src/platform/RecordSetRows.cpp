#include "platform/RecordSetRows.h"

namespace prdx {

RecordSetRows::RecordSetRows(const RecordSet &records, const QVector<XlsxColumn> &columns)
    : m_records(records)
{
    m_fieldIndex.reserve(columns.size());
    for (const XlsxColumn &column : columns)
        m_fieldIndex.append(records.columnIndex(column.field));
}

bool RecordSetRows::next()
{
    if (m_row < m_records.recordCount())
        ++m_row;
    return m_row < m_records.recordCount();
}

QVariant RecordSetRows::value(int column) const
{
    if (column < 0 || column >= m_fieldIndex.size())
        return {};
    return m_records.value(m_row, m_fieldIndex[column]);
}

} // namespace prdx
