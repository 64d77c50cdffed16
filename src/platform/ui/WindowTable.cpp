/*
 * Opens a window's database and record set and binds its grid. m_told lets a database error be
 * shown at most once per open.
 */
#include "platform/ui/WindowTable.h"

#include "platform/ui/Conventions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"

namespace prdx {

WindowTable::~WindowTable()
{
    // The grid is unbound before its record set goes, and the record set goes before the
    // connection it uses.
    if (m_grid)
        m_grid->bind(nullptr);
    m_records.reset();
    m_db.reset();
}

void WindowTable::open(const QString &databasePath, const QString &table)
{
    if (m_grid)
        m_grid->bind(nullptr);
    m_records.reset();
    m_told = false;
    m_db = openWindowDatabase(databasePath);
    // An open that failed counts as told, so a refresh without a connection shows nothing more.
    // The record set is still built, over a null connection.
    m_told = !m_db; // the failure to open is told already
    m_records = std::make_unique<RecordSet>(m_db.get(), table);
    if (m_db)
        tell(m_records->refresh());
}

void WindowTable::readAgain()
{
    if (!m_records)
        return;
    const Status s = m_records->setSource(QString());
    if (m_db)
        tell(s);
}

void WindowTable::bindGrid(DataGrid *grid, QVector<GridColumn> columns)
{
    m_grid = grid;
    if (grid)
        grid->bind(m_records.get(), std::move(columns));
}

void WindowTable::tell(const Status &s)
{
    // Only the first failure after open reaches the user.
    if (s.ok() || m_told)
        return;
    m_told = true;
    MessageBox::show(s.message(), QStringLiteral("数据库错误"), Buttons::Ok, Icon::Critical);
}

} // namespace prdx
