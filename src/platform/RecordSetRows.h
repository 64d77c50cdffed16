#pragma once

#include "platform/RecordSet.h"
#include "platform/XlsxWriter.h"

#include <QVector>

namespace prdx {

// The rows of a record set, first to last, as the rows of an export: each
// column's value is read from its field; a field the table lacks has no
// value. The record set's current row is not moved.
class RecordSetRows : public XlsxRowSource
{
public:
    RecordSetRows(RecordSet &records, const QVector<XlsxColumn> &columns);

    qint64 rowCount() const override { return m_records.recordCount(); }
    bool next() override;
    QVariant value(int column) const override;
    // A row that the record set could not read since these rows were made.
    Status failure() const override;

private:
    RecordSet &m_records;
    QVector<int> m_fieldIndex;
    int m_row = -1;
    int m_failedBefore;
};

} // namespace prdx
