#pragma once

#include "common/Status.h"
#include "platform/Database.h"

#include <QByteArrayView>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace prdx {

class RecordSetLoader;

// The rows that a selection on one table found, in the table's own order
// (rowid order), and one current row. It stands in for a data control and its
// record set: fields by name and by position, moves, BOF/EOF, bookmarks, add,
// update, delete and refresh.
// A selection keeps only the rowids it found (8 bytes a row); the values of a
// row are read when they are asked for, a block of neighbouring rows at a
// time, and a few recent blocks are kept. So its cost follows what is shown
// and touched, not the size of the table. A row that another connection
// deleted after the selection reads as NULLs.
// A large selection shows its first rows at once: the rest of its rowids are
// read by a worker thread on a read-only connection of its own and arrive in
// chunks (rowsAboutToBeAppended, rowsAppended); see RecordSetLoader. Whatever
// needs the whole selection (the count, the last row, a bookmark not yet
// arrived, a walk, an added row) waits for them, with the windows kept
// painted and the user's input to them dropped; inside a write of its own
// thread it reads them itself. A fault a slot lets out while rows arrive
// leaves the rows and the grid in step; memory running out on the worker's
// thread ends the loading short with the rows that have arrived, as it does
// on this one.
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

    // Takes `rowids` as what the selection found, without selecting: a search
    // that has already walked its lines (on a connection of its own) hands
    // them over in the table's order. Rows are then read by rowid as after a
    // refresh, which selects again; the first row becomes current.
    Status adopt(std::vector<qint64> rowids);

    const QString &table() const { return m_table; }
    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;

    // The whole selection's count: waits for the rows still on their way.
    int recordCount();
    // The rows that have arrived so far (a grid shows these), without waiting.
    int loadedCount() const { return int(m_rowids.size()); }
    bool isLoading() const { return m_loader != nullptr; }
    // Returns once the whole selection is there. Events are handled
    // meanwhile, so the windows keep painting and the rows come in; the
    // clicks, keys and close boxes given meanwhile to the windows shown when
    // it began are dropped, never handled inside the caller's handler nor
    // after it. A window opened meanwhile (the box telling a fault a slot
    // let out) takes its input (InputDrop).
    void waitUntilLoaded();

    bool bof();
    bool eof();
    bool hasCurrent() const { return m_current >= 0 && m_current < loadedCount(); }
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
    // of it. It waits for the whole selection first.
    Status forEachRow(const std::function<bool(const WalkedRow &)> &visit);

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
    // Rows first..last of the selection have arrived (between the two).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();
    void loadingFinished();

private:
    // Rowids read before the rest is left to the worker: more than a screen.
    static constexpr int FirstRows = 256;

    // Ends the worker, if any, and forgets whatever it sent.
    void stopLoading();
    // Ends the loading and forgets the rows, the pending change and the
    // cache, before the rows are read again; fails without a connection.
    Status forgetRows();
    // The table's columns, in order, from its statement.
    Status readColumns();
    // Reads the selection's rowids; on the windows' thread, where a worker
    // can hand over the rest, only the first FirstRows, and `more` says
    // whether the rest is left to it.
    Status readFirstRows(bool &more);
    // Starts the worker on the rest, after the rows read so far.
    void startLoading();
    // After a fault in a refresh: no rows, and the grid hears so.
    void tellRowsGone();
    // The selection could not be read whole.
    void noteLoadFailure(const Status &failure);
    // A chunk from the worker; `last` ends the loading. A failed worker
    // leaves the rest to this thread's own connection; one stopped by a fault
    // of its own (memory running out) ends the loading short, and the fault
    // is thrown here.
    void takeRowids(quint64 generation, const std::vector<qint64> &rowids, bool last, bool failed,
                    const std::exception_ptr &fault);
    // Adds arrived rows between rowsAboutToBeAppended and rowsAppended. The
    // rows get in and the pair is closed also when a slot throws; memory
    // running out leaves the rows and the grid as they were.
    void appendRowids(const std::vector<qint64> &rowids);
    void finishLoading();
    // Ends the worker and reads the rest of the selection on this thread's
    // own connection.
    void readRestHere();
    // The rows of the selection after rowid `after`, read on this connection.
    Status readRest(qint64 after);
    // "select rowid … where (condition) and rowid > ? order by rowid"; empty
    // when the condition cannot be joined to one on the rowid.
    QString continuationSql() const;
    // True when `position` is a row of the whole selection; waits only when
    // it lies beyond the rows that have arrived.
    bool within(int position);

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
    std::unique_ptr<RecordSetLoader> m_loader;
    quint64 m_generation = 0;
    // The greatest rowid that has arrived: the rest of the selection lies after it.
    qint64 m_cursor = 0;
    // Why the selection could not be read whole, when it could not.
    Status m_loadFailure;
};

} // namespace prdx
