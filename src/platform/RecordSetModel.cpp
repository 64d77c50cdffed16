#include "platform/RecordSetModel.h"

#include "platform/RecordSet.h"

#include "common/Dates.h"

#include <utility>

namespace prdx {

RecordSetModel::RecordSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RecordSetModel::setRecordSet(RecordSet *records, QVector<GridColumn> columns)
{
    if (m_records)
        disconnect(m_records, nullptr, this, nullptr);
    m_records = records;
    m_requested = std::move(columns);
    if (m_records) {
        connect(m_records, &RecordSet::rowsReset, this, &RecordSetModel::reset);
        // The rows of a large selection arrive after the first ones. When a
        // slot heard before this one threw, the announcement never came: the
        // rows are there all the same, and the grid reads them afresh.
        connect(m_records, &RecordSet::rowsAboutToBeAppended, this, [this](int first, int last) {
            beginInsertRows({}, first, last);
            m_inserting = true;
        });
        connect(m_records, &RecordSet::rowsAppended, this, [this] {
            if (std::exchange(m_inserting, false))
                endInsertRows();
            else
                reset();
        });
        connect(m_records, &RecordSet::rowChanged, this,
                [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    }
    reset();
}

void RecordSetModel::reset()
{
    beginResetModel();
    // Ended on every way out: a grid left inside a reset would follow no
    // change again. A column without its index shows nothing (data()).
    try {
        m_columns = m_requested;
        if (m_columns.isEmpty() && m_records) {
            for (const QString &name : m_records->columns())
                m_columns.append({name, name});
        }
        m_fieldIndex.clear();
        for (const GridColumn &c : m_columns)
            m_fieldIndex.append(m_records ? m_records->columnIndex(c.field) : -1);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_records ? 0 : m_records->loadedCount();
}

int RecordSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordSetModel::data(const QModelIndex &index, int role) const
{
    if (!m_records || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QVariant v = m_records->value(index.row(), m_fieldIndex.value(index.column(), -1));
    if (v.isNull())
        return QString();
    if (m_columns.at(index.column()).isDate) {
        if (const QDate d = ParseDate(v.toString()); d.isValid())
            return ShortDate(d);
    }
    return v.toString();
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? m_columns.at(section).caption : QString();
    return QString();
}

} // namespace prdx
