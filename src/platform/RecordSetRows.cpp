/*
 * Walks a record set's rows for an export, resolving each export column to a record-set column
 * index once, and detects a failed read by comparing the record set's count of failed readings
 * with the count taken when these rows were made.
 */
#include "platform/RecordSetRows.h"

namespace prdx {

RecordSetRows::RecordSetRows(RecordSet &records, const QVector<XlsxColumn> &columns)
    : m_records(records)
    , m_failedBefore(records.failedReadings())
{
    m_fieldIndex.reserve(columns.size());
    for (const XlsxColumn &column : columns)
        m_fieldIndex.append(records.columnIndex(column.field));
}

bool RecordSetRows::next()
{
    // The row stops one past the end, so further calls stay false. With two records, the calls
    // give rows 0 and 1 (true), then 2 (false) and 2 again (false).
    if (m_row < m_records.recordCount())
        ++m_row;
    if (m_row >= m_records.recordCount())
        return false;
    // Reads the row now: one that cannot be read ends the rows, once.
    (void)m_records.value(m_row, 0);
    return m_records.failedReadings() == m_failedBefore;
}

QVariant RecordSetRows::value(int column) const
{
    if (column < 0 || column >= m_fieldIndex.size())
        return {};
    return m_records.value(m_row, m_fieldIndex[column]);
}

Status RecordSetRows::failure() const
{
    if (m_records.failedReadings() == m_failedBefore)
        return {};
    return Status::failure(QStringLiteral("读取数据时出错：") + m_records.lastReadFailure().message());
}

} // namespace prdx
