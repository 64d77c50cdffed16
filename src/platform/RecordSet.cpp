#include "platform/RecordSet.h"

namespace prdx {

namespace {

// Table names come from our own code, never from the user; quote them anyway.
QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

RecordSet::RecordSet(Database *db, QString table, QString where, QVariantList params, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_table(std::move(table))
    , m_where(std::move(where))
    , m_params(std::move(params))
{
}

Status RecordSet::setSource(QString where, QVariantList params)
{
    m_where = std::move(where);
    m_params = std::move(params);
    return refresh();
}

Status RecordSet::refresh()
{
    m_pending.clear();
    QString sql = QStringLiteral("select rowid, * from ") + quoted(m_table);
    if (!m_where.isEmpty())
        sql += u' ' + m_where;
    sql += QStringLiteral(" order by rowid");
    std::vector<Row> rows;
    QStringList columns;
    Status s = m_db ? m_db->query(sql, m_params, rows, &columns) : Status::failure(QStringLiteral("没有数据库连接"));
    m_rows.clear();
    m_rowids.clear();
    if (s.ok()) {
        columns.removeFirst();
        m_columns = columns;
        for (Row &r : rows) {
            m_rowids.push_back(r.front().toLongLong());
            r.erase(r.begin());
            m_rows.push_back(std::move(r));
        }
    }
    m_current = m_rows.empty() ? -1 : 0;
    emit rowsReset();
    emit currentChanged(m_current);
    return s;
}

int RecordSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RecordSet::setCurrent(int position)
{
    m_pending.clear();
    m_current = position;
    emit currentChanged(hasCurrent() ? m_current : -1);
}

void RecordSet::moveFirst() { setCurrent(m_rows.empty() ? -1 : 0); }
void RecordSet::moveLast() { setCurrent(m_rows.empty() ? -1 : recordCount() - 1); }
void RecordSet::moveNext() { setCurrent(std::min(m_current + 1, recordCount())); }
void RecordSet::movePrevious() { setCurrent(std::max(m_current - 1, -1)); }

void RecordSet::moveTo(int position)
{
    if (position >= 0 && position < recordCount() && position != m_current)
        setCurrent(position);
}

qint64 RecordSet::bookmark() const
{
    return hasCurrent() ? m_rowids[size_t(m_current)] : -1;
}

bool RecordSet::setBookmark(qint64 bookmark)
{
    for (size_t i = 0; i < m_rowids.size(); ++i) {
        if (m_rowids[i] == bookmark) {
            setCurrent(int(i));
            return true;
        }
    }
    moveFirst();
    return false;
}

QVariant RecordSet::field(const QString &name) const
{
    return field(columnIndex(name));
}

QVariant RecordSet::field(int position) const
{
    if (!hasCurrent() || position < 0 || position >= m_columns.size())
        return {};
    for (const auto &[column, value] : m_pending) {
        if (column == position)
            return Database::storedValue(value);
    }
    return m_rows[size_t(m_current)][size_t(position)];
}

QString RecordSet::text(const QString &name) const
{
    const QVariant v = field(name);
    return v.isNull() ? QString() : v.toString();
}

QVariant RecordSet::value(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[size_t(row)][size_t(column)];
}

void RecordSet::setField(const QString &name, const QVariant &value)
{
    setField(columnIndex(name), value);
}

void RecordSet::setField(int position, const QVariant &value)
{
    if (!hasCurrent() || position < 0 || position >= m_columns.size())
        return;
    for (auto &entry : m_pending) {
        if (entry.first == position) {
            entry.second = value;
            return;
        }
    }
    m_pending.emplace_back(position, value);
}

Status RecordSet::update()
{
    if (m_pending.empty() || !hasCurrent())
        return {};
    QStringList assignments;
    QVariantList params;
    for (const auto &[column, value] : m_pending) {
        assignments.append(quoted(m_columns.at(column)) + QStringLiteral(" = ?"));
        params.append(Database::storedValue(value));
    }
    params.append(QVariant(qlonglong(m_rowids[size_t(m_current)])));
    const QString sql = QStringLiteral("update ") + quoted(m_table) + QStringLiteral(" set ")
        + assignments.join(QStringLiteral(", ")) + QStringLiteral(" where rowid = ?");
    if (Status s = m_db->exec(sql, params); !s)
        return s;
    // The row went meanwhile (another connection deleted it): the change is
    // stored nowhere, so it stays pending and the caller is told.
    if (m_db->changes() == 0)
        return Status::failure(QStringLiteral("数据表 %1 中找不到要保存的记录，它可能已被删除").arg(m_table));
    Row &row = m_rows[size_t(m_current)];
    for (const auto &[column, value] : m_pending)
        row[size_t(column)] = Database::storedValue(value);
    m_pending.clear();
    emit rowChanged(m_current);
    return {};
}

Status RecordSet::addNew(const QVariantList &valuesByPosition)
{
    if (!m_db)
        return Status::failure(QStringLiteral("没有数据库连接"));
    if (m_columns.isEmpty()) {
        if (Status s = m_db->tableColumns(m_table, m_columns); !s)
            return s;
        if (m_columns.isEmpty())
            return Status::failure(QStringLiteral("找不到数据表 %1").arg(m_table));
    }
    if (valuesByPosition.size() > m_columns.size())
        return Status::failure(QStringLiteral("数据表 %1 的字段不足").arg(m_table));
    QStringList names;
    QStringList marks;
    QVariantList params;
    Row row(size_t(m_columns.size()));
    for (int i = 0; i < valuesByPosition.size(); ++i) {
        names.append(quoted(m_columns.at(i)));
        marks.append(QStringLiteral("?"));
        const QVariant stored = Database::storedValue(valuesByPosition.at(i));
        params.append(stored);
        row[size_t(i)] = stored;
    }
    QString sql = QStringLiteral("insert into ") + quoted(m_table);
    if (names.isEmpty())
        sql += QStringLiteral(" default values");
    else
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + u')';
    if (Status s = m_db->exec(sql, params); !s)
        return s;
    m_rowids.push_back(m_db->lastInsertRowid());
    m_rows.push_back(std::move(row));
    emit rowsReset();
    setCurrent(recordCount() - 1);
    return {};
}

Status RecordSet::deleteCurrent()
{
    if (!hasCurrent())
        return Status::failure(QStringLiteral("没有当前记录"));
    const QString sql = QStringLiteral("delete from ") + quoted(m_table) + QStringLiteral(" where rowid = ?");
    if (Status s = m_db->exec(sql, {QVariant(qlonglong(m_rowids[size_t(m_current)]))}); !s)
        return s;
    m_rows.erase(m_rows.begin() + m_current);
    m_rowids.erase(m_rowids.begin() + m_current);
    const int next = m_current < recordCount() ? m_current : (m_rows.empty() ? -1 : 0);
    emit rowsReset();
    setCurrent(next);
    return {};
}

} // namespace prdx
