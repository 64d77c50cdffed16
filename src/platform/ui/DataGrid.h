#pragma once

#include "platform/RecordSetModel.h"

#include <QTableView>

namespace prdx {

class RecordSet;

// A read-only grid of whole rows bound to a record set: it shows the named
// columns, follows the current row, and the row the user chooses becomes
// current (rowChosen is then emitted).
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void bind(RecordSet *records, QVector<GridColumn> columns = {});
    RecordSet *recordSet() const { return m_model.recordSet(); }
    RecordSetModel *recordModel() { return &m_model; }

    // Chooses a row as a user's click does.
    void chooseRow(int row);

signals:
    void rowChosen(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void followCurrent(int position);

    RecordSetModel m_model;
    bool m_following = false;
    // A press on another row makes it current, which is the choice; the
    // click that the release then reports is the same choice, not a second.
    bool m_pressing = false;
    int m_choiceByPress = -1;
};

} // namespace prdx
