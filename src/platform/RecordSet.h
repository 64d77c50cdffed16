#pragma once

#include "platform/Database.h"
#include "platform/Status.h"

#include <QByteArrayView>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

struct sqlite3_stmt;

namespace prdx {

// The rows that a selection on one table found, in the table's own order
// (rowid order), and one current row. It stands in for a data control and its
// record set: fields by name and by position, moves, BOF/EOF, bookmarks, add,
// update, delete and refresh.
// A selection keeps only the rowids it found (8 bytes a row); the values of a
// row are read when they are asked for, a block of neighbouring rows at a
// time, and a few recent blocks are kept. So its cost follows what is shown
// and touched, not the size of the table. A row that another connection
// deleted after the selection reads as NULLs.
class RecordSet : public QObject
{
    Q_OBJECT
public:
    // Selects all columns of `table`; `where` is an optional condition whose
    // values are bound from `params` (user text never enters the SQL).
    RecordSet(Database *db, QString table, QString where = {}, QVariantList params = {}, QObject *parent = nullptr);
    ~RecordSet() override;

    // Changes the selection (a search) and reads again.
    Status setSource(QString where, QVariantList params = {});
    // Runs the same selection again; the first row becomes current.
    Status refresh();

    const QString &table() const { return m_table; }
    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;

    int recordCount() const { return int(m_rowids.size()); }
    bool bof() const { return m_rowids.empty() || m_current < 0; }
    bool eof() const { return m_rowids.empty() || m_current >= recordCount(); }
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
    // Readings of rows through value() and field() that failed (the file
    // held by another program, say) since the record set was made, and the
    // reason of the last one: a row that could not be read reads as NULLs.
    int failedReadings() const { return m_failedReadings; }
    const Status &lastReadFailure() const { return m_lastReadFailure; }

    // One row of a walk, read straight from the table. It is valid only while
    // `visit` runs, and converts only the values that are asked for.
    class WalkedRow
    {
    public:
        // By column position; a null QVariant is a database NULL (also for
        // a row that another connection deleted meanwhile).
        QVariant value(int column) const;
        // NULL reads as "".
        QString text(int column) const;
        // The stored text as UTF-8, unconverted (an export writes it as it
        // is); NULL reads as empty. Valid only while `visit` runs.
        QByteArrayView utf8(int column) const;

    private:
        friend class RecordSet;
        sqlite3_stmt *m_stmt = nullptr;
        int m_width = 0;
    };

    // Visits the rows in order, one at a time, without keeping them (a total,
    // an export). `visit` returns false to stop. Pending changes are not part
    // of it.
    Status forEachRow(const std::function<bool(const WalkedRow &)> &visit) const;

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
    static constexpr int BlockRows = 64;
    static constexpr size_t WalkRows = 1024;
    static constexpr size_t CachedBlocks = 8;
    struct Block
    {
        int index = -1;
        quint64 used = 0;
        std::vector<Row> rows;
    };

    void setCurrent(int position);
    // The row at `position` through the block cache; null when unreadable.
    const Row *rowAt(int position) const;
    // Reads the rows at positions first..end-1.
    Status readRows(size_t first, size_t end, std::vector<Row> &rows) const;
    // A statement kept for reading rows: "select rowid, * … <condition>".
    sqlite3_stmt *statement(sqlite3_stmt *&slot, const QString &condition) const;
    void dropCache() const { m_cache.clear(); }

    Database *m_db;
    QString m_table;
    QString m_where;
    QVariantList m_params;
    QStringList m_columns;
    std::vector<qint64> m_rowids;
    mutable std::vector<Block> m_cache;
    mutable quint64 m_useCounter = 0;
    mutable sqlite3_stmt *m_rangeStatement = nullptr;
    mutable sqlite3_stmt *m_seekStatement = nullptr;
    int m_current = -1;
    mutable int m_failedReadings = 0;
    mutable Status m_lastReadFailure;
    std::vector<std::pair<int, QVariant>> m_pending;
};

} // namespace prdx
