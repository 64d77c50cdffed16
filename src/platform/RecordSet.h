#pragma once

#include "platform/Database.h"
#include "platform/Status.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace prdx {

// A static snapshot of the rows that a selection on one table found, each
// with its rowid, in the table's own order (rowid order), and one current row.
// It stands in for a data control and its record set: fields by name and by
// position, moves, BOF/EOF, bookmarks, add, update, delete and refresh.
class RecordSet : public QObject
{
    Q_OBJECT
public:
    // Selects all columns of `table`; `where` is an optional condition whose
    // values are bound from `params` (user text never enters the SQL).
    RecordSet(Database *db, QString table, QString where = {}, QVariantList params = {},
              QObject *parent = nullptr);

    // Changes the selection (a search) and reads again.
    Status setSource(QString where, QVariantList params = {});
    // Runs the same selection again; the first row becomes current.
    Status refresh();

    const QString &table() const { return m_table; }
    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;

    int recordCount() const { return int(m_rows.size()); }
    bool bof() const { return m_rows.empty() || m_current < 0; }
    bool eof() const { return m_rows.empty() || m_current >= recordCount(); }
    bool hasCurrent() const { return !bof() && !eof(); }
    // 0-based position of the current row, -1 when there is none.
    int absolutePosition() const { return hasCurrent() ? m_current : -1; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void moveTo(int position);

    // The rowid of the current row; it survives a refresh.
    qint64 bookmark() const;
    // Makes the row with this rowid current; when it is gone, the first row.
    bool setBookmark(qint64 bookmark);

    // Fields of the current row. A null QVariant is a database NULL.
    QVariant field(const QString &name) const;
    QVariant field(int position) const;
    // The field as display text: NULL reads as "".
    QString text(const QString &name) const;
    QVariant value(int row, int column) const;

    // Changes are pending until update().
    void setField(const QString &name, const QVariant &value);
    void setField(int position, const QVariant &value);
    bool hasPendingChange() const { return !m_pending.empty(); }
    void cancelUpdate() { m_pending.clear(); }
    // Writes the pending change of the current row by its rowid. A row that
    // is no longer in the table is a failure; the change then stays pending.
    Status update();

    // Adds a row from values by column position (missing positions get no
    // value); the new row becomes current, last in the snapshot.
    Status addNew(const QVariantList &valuesByPosition);
    // Deletes the current row. The next row becomes current, or the first
    // row when the deleted one was the last.
    Status deleteCurrent();

    Database *database() const { return m_db; }

signals:
    void rowsReset();
    void currentChanged(int position);
    void rowChanged(int position);

private:
    void setCurrent(int position);

    Database *m_db;
    QString m_table;
    QString m_where;
    QVariantList m_params;
    QStringList m_columns;
    std::vector<qint64> m_rowids;
    std::vector<Row> m_rows;
    int m_current = -1;
    std::vector<std::pair<int, QVariant>> m_pending;
};

} // namespace prdx
