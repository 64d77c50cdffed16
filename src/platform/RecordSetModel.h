#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <QVector>

#include "platform/RecordSet.h"

namespace prdx {

struct GridColumn
{
    QString field;       // column of the table
    QString caption;     // heading shown above it
    bool isDate = false; // a stored date, shown in the short form yyyy/M/d
};

// The rows of a record set for a grid: the named columns under their
// captions, in the record set's order. NULL shows as an empty cell. The rows
// are those that have arrived; more are inserted as they arrive.
class RecordSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordSetModel(QObject *parent = nullptr);

    // No columns given: every column, headed by its own name.
    void setRecordSet(RecordSet *records, QVector<GridColumn> columns = {});
    RecordSet *recordSet() const { return m_records; }
    const QVector<GridColumn> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reset();

    QPointer<RecordSet> m_records;
    QVector<GridColumn> m_requested;
    QVector<GridColumn> m_columns;
    QVector<int> m_fieldIndex;
    // Between the record set's announcement of arriving rows and their arrival.
    bool m_inserting = false;
};

} // namespace prdx
