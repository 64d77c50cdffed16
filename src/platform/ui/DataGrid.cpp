/*
 * A read-only table view over its own RecordSetModel. It keeps the selection on the record set's
 * current row, and a user's choice moves that row. A current-row change or click goes through
 * chooseRow, which moves the record set and emits rowChosen. m_following keeps the grid's own
 * selection changes from counting as choices.
 */
#include "platform/ui/DataGrid.h"

#include "platform/RecordSet.h"

#include <QHeaderView>
#include <utility>

namespace prdx {

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(20);
    setModel(&m_model);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // A press on row 3 while row 1 is current chooses row 3 and stores 3, so this click is
        // skipped. A click on the row already current stored nothing, so it still chooses.
        if (std::exchange(m_choiceByPress, -1) != index.row())
            chooseRow(index.row());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_following || !current.isValid())
            return;
        if (m_pressing)
            m_choiceByPress = current.row();
        chooseRow(current.row());
    });
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    // Reset before each press, so a press that moved nothing leaves no row that would swallow the
    // next click.
    m_choiceByPress = -1;
    m_pressing = true;
    QTableView::mousePressEvent(event);
    m_pressing = false;
}

void DataGrid::bind(RecordSet *records, QVector<GridColumn> columns)
{
    if (RecordSet *old = m_model.recordSet())
        disconnect(old, nullptr, this, nullptr);
    // A grid's only column takes its whole width: customer and company names
    // often share their first characters (the city), and a narrow column
    // would show them alike.
    horizontalHeader()->setStretchLastSection(columns.size() == 1);
    m_model.setRecordSet(records, std::move(columns));
    if (records) {
        connect(records, &RecordSet::currentChanged, this, &DataGrid::followCurrent);
        // rowsReset carries no position, so the current one is read back from the record set.
        connect(records, &RecordSet::rowsReset, this, [this, records] { followCurrent(records->absolutePosition()); });
        followCurrent(records->absolutePosition());
    }
}

void DataGrid::followCurrent(int position)
{
    m_following = true;
    if (position < 0) {
        selectionModel()->clearSelection();
    } else {
        const QModelIndex index = m_model.index(position, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    m_following = false;
}

void DataGrid::chooseRow(int row)
{
    RecordSet *records = m_model.recordSet();
    if (!records || row < 0 || row >= records->loadedCount())
        return;
    records->moveTo(row);
    followCurrent(row);
    emit rowChosen(row);
}

} // namespace prdx
