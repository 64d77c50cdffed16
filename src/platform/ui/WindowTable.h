#pragma once

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <memory>

namespace prdx {

class DataGrid;

// A window's own table: its connection to a database file and one record set
// over one table of it. Opening tells a failure itself, so a window only says
// what it shows. The record set always exists once opened: without a
// connection or a table it holds no row, and every operation finds nothing.
// It goes before its connection (it may hold statements on it) and lets go
// of the grid bound to it first.
class WindowTable
{
public:
    WindowTable() = default;
    ~WindowTable();
    WindowTable(const WindowTable &) = delete;
    WindowTable &operator=(const WindowTable &) = delete;

    // Opens the file and reads every row of `table`, the first current.
    // A file that cannot be opened, and a table that cannot be read, are told
    // ("数据库错误"); the window then opens without data.
    void open(const QString &databasePath, const QString &table);

    // Reads every row of the table again, after a search too (activation,
    // 刷新). A failure is told unless one was told since opening: a missing
    // table is said once, not at every return.
    void readAgain();

    bool isOpen() const { return m_records != nullptr; }
    bool connected() const { return m_db != nullptr; }
    Database *database() const { return m_db.get(); }
    // Only once opened.
    RecordSet &records() const { return *m_records; }

    // Binds the grid to the record set; it is let go before the record set goes.
    void bindGrid(DataGrid *grid, QVector<GridColumn> columns);

private:
    void tell(const Status &s);

    std::unique_ptr<Database> m_db;
    std::unique_ptr<RecordSet> m_records;
    QPointer<DataGrid> m_grid;
    bool m_told = false;
};

} // namespace prdx
