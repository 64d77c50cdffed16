#include "platform/RecordSet.h"

#include "platform/Database.h"
#include "platform/InputDrop.h"
#include "platform/RecordSetLoader.h"
#include "platform/WritePriority.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <new>
#include <sqlite3.h>

namespace prdx {

namespace {

// Why a selection was not read whole after a fault the program caught: rows
// read that found no room, or a fault that stopped the reading after them.
QString NoRoomForRows()
{
    return QStringLiteral("内存不足，未能读出全部记录");
}
QString RowsCutShort()
{
    return QStringLiteral("程序出现意外错误，未能读出全部记录");
}

// Whether a fault is memory running out.
bool NoRoom(const std::exception_ptr &fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (const std::bad_alloc &) {
        return true;
    } catch (...) {
        return false;
    }
}

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
    bool prepare(sqlite3 *db, const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        return sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) == SQLITE_OK;
    }
};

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

Status RecordSet::forgetRows()
{
    stopLoading();
    m_pending.clear();
    dropCache();
    m_rowids.clear();
    m_loadFailure = {};
    return m_db ? Status() : Status::failure(QStringLiteral("没有数据库连接"));
}

Status RecordSet::readColumns()
{
    // The columns come from the statement itself; it is never stepped.
    Statement all;
    if (!all.prepare(m_db->handle(), QStringLiteral("select * from ") + QuotedIdentifier(m_table)))
        return Status::failure(SqliteLastFailure(m_db->handle()));
    QStringList columns;
    for (int c = 0; c < sqlite3_column_count(all.stmt); ++c)
        columns.append(QString::fromUtf8(sqlite3_column_name(all.stmt, c)));
    m_columns = columns;
    return {};
}

Status RecordSet::adopt(std::vector<qint64> rowids)
{
    Status s;
    try {
        s = forgetRows();
        if (s)
            s = readColumns();
    } catch (...) {
        tellRowsGone();
        throw;
    }
    if (s)
        m_rowids = std::move(rowids);
    m_current = m_rowids.empty() ? -1 : 0;
    emit rowsReset();
    emit currentChanged(m_current);
    return s;
}

Status RecordSet::refresh()
{
    Status s;
    try {
        s = forgetRows();
        if (s)
            s = readColumns();
        bool more = false;
        if (s)
            s = readFirstRows(more);
        if (more)
            startLoading();
    } catch (...) {
        tellRowsGone();
        throw;
    }
    m_current = m_rowids.empty() ? -1 : 0;
    emit rowsReset();
    emit currentChanged(m_current);
    return s;
}

void RecordSet::tellRowsGone()
{
    // The rows the grid showed are forgotten: it hears so, whatever failed
    // before the new ones were read.
    stopLoading();
    m_rowids.clear();
    m_current = -1;
    emit rowsReset();
    emit currentChanged(m_current);
}

Status RecordSet::readFirstRows(bool &more)
{
    more = false;
    // The rest of a large selection is left to a worker, which only this
    // (the windows') thread can receive from. Inside a transaction the
    // worker's connection would not see what it holds: all is read here.
    const QCoreApplication *app = QCoreApplication::instance();
    const bool inBackground = app && QThread::currentThread() == app->thread() &&
                              thread() == QThread::currentThread() && sqlite3_get_autocommit(m_db->handle()) &&
                              !continuationSql().isEmpty();
    QString sql = QStringLiteral("select rowid from ") + QuotedIdentifier(m_table);
    if (!m_where.isEmpty())
        sql += u' ' + m_where;
    sql += QStringLiteral(" order by rowid");
    Statement select;
    if (!select.prepare(m_db->handle(), sql))
        return Status::failure(SqliteLastFailure(m_db->handle()));
    if (Status s = Database::bind(select.stmt, m_params); !s)
        return s;
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        m_rowids.push_back(sqlite3_column_int64(select.stmt, 0));
        if (inBackground && m_rowids.size() == size_t(FirstRows)) {
            more = true;
            return {};
        }
    }
    if (rc != SQLITE_DONE) {
        m_rowids.clear();
        return Status::failure(SqliteLastFailure(m_db->handle()));
    }
    m_rowids.shrink_to_fit();
    return {};
}

void RecordSet::startLoading()
{
    m_cursor = m_rowids.back();
    RecordSetLoader::Rest rest{QFile::encodeName(m_db->path()), continuationSql().toUtf8(), m_params, m_cursor};
    // Chunks go to this (the windows') thread; one sent before a refresh is
    // known there by its generation and dropped.
    m_loader = std::make_unique<RecordSetLoader>(
        std::move(rest), [this, generation = m_generation](std::vector<qint64> rowids, bool last, bool failed,
                                                           std::exception_ptr fault) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, rowids = std::move(rowids), last, failed, fault = std::move(fault)] {
                    takeRowids(generation, rowids, last, failed, fault);
                },
                Qt::QueuedConnection);
        });
}

QString RecordSet::continuationSql() const
{
    QString condition;
    if (!m_where.isEmpty()) {
        const QString where = m_where.trimmed();
        if (!where.startsWith(QStringLiteral("where "), Qt::CaseInsensitive))
            return {};
        condition = u'(' + where.mid(6) + QStringLiteral(") and ");
    }
    return QStringLiteral("select rowid from ") + QuotedIdentifier(m_table) + QStringLiteral(" where ") + condition +
           QStringLiteral("rowid > ? order by rowid limit ") + QString::number(RecordSetLoader::ChunkRows);
}

void RecordSet::stopLoading()
{
    ++m_generation;
    if (!m_loader)
        return;
    m_loader.reset();
    // Whoever waits for the rows waits no longer.
    emit loadingFinished();
}

void RecordSet::appendRowids(const std::vector<qint64> &rowids)
{
    if (rowids.empty())
        return;
    // Room first, before anyone hears of the rows: memory running out here
    // leaves the rows and the grid as they were. Grown in steps, as a
    // million rows come in many chunks.
    const size_t size = m_rowids.size() + rowids.size();
    if (size > m_rowids.capacity())
        m_rowids.reserve(std::max(size, 2 * m_rowids.capacity()));
    const int first = loadedCount();
    // Taking them in cannot fail now. It happens also when a slot of the
    // announcement throws, and the grid's insert is then ended all the same.
    const auto takeIn = [&] {
        m_rowids.insert(m_rowids.end(), rowids.begin(), rowids.end());
        m_cursor = rowids.back();
    };
    try {
        emit rowsAboutToBeAppended(first, first + int(rowids.size()) - 1);
    } catch (...) {
        takeIn();
        emit rowsAppended();
        throw;
    }
    takeIn();
    emit rowsAppended();
}

void RecordSet::takeRowids(quint64 generation, const std::vector<qint64> &rowids, bool last, bool failed,
                           const std::exception_ptr &fault)
{
    if (generation != m_generation || !m_loader)
        return; // sent before a refresh
    if (fault) {
        // The worker stopped on a fault of its own (memory running out): the
        // loading ends short with the rows that have arrived, and the fault is
        // met here as one of this thread's, and told.
        noteLoadFailure(Status::failure(NoRoom(fault) ? NoRoomForRows() : RowsCutShort()));
        stopLoading();
        std::rethrow_exception(fault);
    }
    const size_t before = m_rowids.size();
    // The loading goes on or ends as the chunk says, also when a slot of the
    // arrival throws. A chunk that found no room leaves a gap the worker would
    // read on after: the loading ends short there, and says so.
    const auto settle = [&] {
        if (m_rowids.size() == before && !rowids.empty()) {
            noteLoadFailure(Status::failure(NoRoomForRows()));
            stopLoading();
        } else if (failed) {
            readRestHere();
        } else if (last) {
            finishLoading();
        }
    };
    try {
        appendRowids(rowids);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

void RecordSet::noteLoadFailure(const Status &failure)
{
    m_loadFailure = failure;
    ++m_failedReadings;
    m_lastReadFailure = failure;
}

void RecordSet::readRestHere()
{
    // What the worker sent and has not arrived yet is read again here.
    ++m_generation;
    m_loader.reset();
    // Whoever waits for the rows waits no longer, also after a fault.
    try {
        if (Status s = readRest(m_cursor); !s)
            noteLoadFailure(s);
    } catch (...) {
        emit loadingFinished();
        throw;
    }
    emit loadingFinished();
}

void RecordSet::finishLoading()
{
    m_loader.reset();
    emit loadingFinished();
}

Status RecordSet::readRest(qint64 after)
{
    const auto failed = [this] { return Status::failure(SqliteLastFailure(m_db->handle())); };
    Statement st;
    if (!st.prepare(m_db->handle(), continuationSql()))
        return failed();
    if (Status s = Database::bind(st.stmt, m_params); !s)
        return s;
    const int cursor = sqlite3_bind_parameter_count(st.stmt);
    for (;;) {
        std::vector<qint64> rowids;
        sqlite3_bind_int64(st.stmt, cursor, after);
        int rc;
        while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(st.stmt, 0));
        if (rc != SQLITE_DONE)
            return failed();
        sqlite3_reset(st.stmt);
        const bool whole = rowids.size() < size_t(RecordSetLoader::ChunkRows);
        const size_t before = m_rowids.size();
        try {
            appendRowids(rowids);
        } catch (...) {
            // The rows that did not get in, or those after them, stay unread.
            if (!whole || m_rowids.size() == before)
                noteLoadFailure(Status::failure(m_rowids.size() == before ? NoRoomForRows() : RowsCutShort()));
            throw;
        }
        if (whole)
            return {};
        after = rowids.back();
    }
}

void RecordSet::waitUntilLoaded()
{
    if (!m_loader)
        return;
    if (WriteInProgress::onThisThread()) {
        // The worker waits for this thread's write to end, and this thread
        // would wait for the worker: the rest is read here, where the write's
        // own rows are seen as well.
        readRestHere();
        return;
    }
    // Every event is handled meanwhile, so the windows keep painting and the
    // chunks come in, and the filter drops the user's input to the windows
    // shown now; a box opened meanwhile can be answered. (A loop that
    // excluded input would only hold the window system's back, to be handled
    // after the caller's handler: a double click would run it twice.)
    InputDrop dropInput;
    while (m_loader) {
        QEventLoop loop;
        connect(this, &RecordSet::loadingFinished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Input the window system queued as the last rows came goes the same way.
    dropInput.dropHeldInput();
}

int RecordSet::recordCount()
{
    waitUntilLoaded();
    return loadedCount();
}

bool RecordSet::within(int position)
{
    if (position < 0)
        return false;
    if (position < loadedCount())
        return true;
    waitUntilLoaded();
    return position < loadedCount();
}

bool RecordSet::bof()
{
    return m_current < 0 || !within(0);
}

bool RecordSet::eof()
{
    return !within(std::max(m_current, 0)) || m_current >= loadedCount();
}

RecordSet::~RecordSet()
{
    stopLoading();
    sqlite3_finalize(m_rangeStatement);
    sqlite3_finalize(m_seekStatement);
}

sqlite3_stmt *RecordSet::statement(sqlite3_stmt *&slot, const QString &condition) const
{
    if (!slot) {
        const QByteArray sql =
            (QStringLiteral("select rowid, * from ") + QuotedIdentifier(m_table) + u' ' + condition).toUtf8();
        if (sqlite3_prepare_v2(m_db->handle(), sql.constData(), int(sql.size()), &slot, nullptr) != SQLITE_OK) {
            sqlite3_finalize(slot);
            slot = nullptr;
        }
    }
    return slot;
}

namespace {

// Reads the columns after the rowid into `row`. A text equal to the one in
// the row above (when there is one) shares that string: order lines repeat
// most of their fields, so this saves most of the allocations.
void takeRow(sqlite3_stmt *stmt, Row &row, const Row *above, size_t width)
{
    row.clear();
    row.reserve(width);
    for (size_t c = 0; c < width; ++c) {
        const int col = int(c) + 1;
        if (above && sqlite3_column_type(stmt, col) == SQLITE_TEXT) {
            const QVariant &prev = (*above)[c];
            if (prev.typeId() == QMetaType::QString) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
                const QUtf8StringView bytes(text, sqlite3_column_bytes(stmt, col));
                if (QAnyStringView::equal(bytes, *static_cast<const QString *>(prev.constData()))) {
                    row.push_back(prev);
                    continue;
                }
            }
        }
        row.push_back(Database::columnValue(stmt, col));
    }
}

// Rows found close together (a day's orders, a range of dates) are read in
// one pass over their stretch of the table; scattered ones one by one.
bool liesTogether(const std::vector<qint64> &rowids, size_t first, size_t end)
{
    return quint64(rowids[end - 1] - rowids[first]) < 4 * quint64(end - first) + 64 &&
           std::is_sorted(rowids.begin() + qsizetype(first), rowids.begin() + qsizetype(end));
}

} // namespace

Status RecordSet::readRows(size_t first, size_t end, std::vector<Row> &rows) const
{
    end = std::min(end, m_rowids.size());
    rows.resize(first < end ? end - first : 0);
    if (!m_db || first >= end)
        return {};
    sqlite3 *handle = m_db->handle();
    const size_t width = size_t(m_columns.size());
    const Row none(width);
    const Row *above = nullptr;
    if (liesTogether(m_rowids, first, end)) {
        sqlite3_stmt *st = statement(m_rangeStatement, QStringLiteral("where rowid between ? and ? order by rowid"));
        if (!st)
            return Status::failure(SqliteLastFailure(handle));
        sqlite3_bind_int64(st, 1, m_rowids[first]);
        sqlite3_bind_int64(st, 2, m_rowids[end - 1]);
        size_t at = first;
        int rc = SQLITE_ROW;
        while (at < end && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            while (at < end && m_rowids[at] < rowid)
                rows[at++ - first] = none; // gone from the table meanwhile
            if (at < end && m_rowids[at] == rowid) {
                Row &row = rows[at++ - first];
                takeRow(st, row, above, width);
                above = &row;
            }
        }
        // A reading that failed (the file is locked, say) is no row of NULLs.
        const Status s = rc == SQLITE_ROW || rc == SQLITE_DONE ? Status() : Status::failure(SqliteLastFailure(handle));
        for (; at < end; ++at)
            rows[at - first] = none;
        sqlite3_reset(st); // ends the reading, so no lock stays behind
        return s;
    }
    sqlite3_stmt *st = statement(m_seekStatement, QStringLiteral("where rowid = ?"));
    if (!st)
        return Status::failure(SqliteLastFailure(handle));
    for (size_t at = first; at < end; ++at) {
        sqlite3_bind_int64(st, 1, m_rowids[at]);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            takeRow(st, rows[at - first], above, width);
            above = &rows[at - first];
        } else {
            rows[at - first] = none;
        }
        sqlite3_reset(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return Status::failure(SqliteLastFailure(handle));
    }
    return {};
}

const Row *RecordSet::rowAt(int position) const
{
    if (position < 0 || position >= loadedCount())
        return nullptr;
    const int index = position / BlockRows;
    const size_t offset = size_t(position % BlockRows);
    for (Block &b : m_cache) {
        if (b.index == index) {
            b.used = ++m_useCounter;
            return offset < b.rows.size() ? &b.rows[offset] : nullptr;
        }
    }
    Block *slot = nullptr;
    if (m_cache.size() < CachedBlocks) {
        slot = &m_cache.emplace_back();
    } else {
        slot = &*std::min_element(m_cache.begin(), m_cache.end(),
                                  [](const Block &a, const Block &b) { return a.used < b.used; });
    }
    slot->index = index;
    slot->used = ++m_useCounter;
    if (Status s = readRows(size_t(index) * BlockRows, size_t(index + 1) * BlockRows, slot->rows); !s) {
        ++m_failedReadings;
        m_lastReadFailure = Status::failure(SqliteFailureText(sqlite3_errcode(m_db->handle()), s.message()));
        slot->index = -1;
        return nullptr;
    }
    return offset < slot->rows.size() ? &slot->rows[offset] : nullptr;
}

QVariant RecordSet::WalkedRow::value(int column) const
{
    if (!m_stmt || column < 0 || column >= m_width)
        return {};
    return Database::columnValue(m_stmt, column + 1);
}

QString RecordSet::WalkedRow::text(int column) const
{
    if (!m_stmt || column < 0 || column >= m_width || sqlite3_column_type(m_stmt, column + 1) == SQLITE_NULL)
        return {};
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column + 1));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column + 1));
}

QByteArrayView RecordSet::WalkedRow::utf8(int column) const
{
    if (!m_stmt || column < 0 || column >= m_width)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column + 1));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(m_stmt, column + 1)) : QByteArrayView();
}

Status RecordSet::forEachRow(const std::function<bool(const WalkedRow &)> &visit)
{
    // A walk is over the whole selection, or it is no walk at all.
    waitUntilLoaded();
    if (!m_loadFailure)
        return m_loadFailure;
    const size_t count = m_rowids.size();
    if (count == 0 || !m_db)
        return {};
    sqlite3 *handle = m_db->handle();
    const auto failed = [handle] { return Status::failure(SqliteLastFailure(handle)); };
    WalkedRow row;
    row.m_width = int(m_columns.size());
    const WalkedRow gone = [&] {
        WalkedRow g;
        g.m_width = row.m_width;
        return g;
    }();
    // Steps `st` (rows in rowid order) in step with the rowids at first..end-1;
    // a kept rowid that it does not give is read by `missing`.
    auto merge = [&](sqlite3_stmt *st, size_t first, size_t end, bool &stopped,
                     const std::function<bool(size_t)> &missing) -> Status {
        size_t at = first;
        int rc = SQLITE_ROW;
        while (at < end && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            while (at < end && m_rowids[at] < rowid) {
                if (!missing(at++))
                    return stopped = true, Status();
            }
            if (at < end && m_rowids[at] == rowid) {
                ++at;
                row.m_stmt = st;
                if (!visit(row))
                    return stopped = true, Status();
            }
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return failed();
        while (at < end) {
            if (!missing(at++))
                return stopped = true, Status();
        }
        return {};
    };
    Status error; // of a reading by rowid
    auto byRowid = [&](size_t position) {
        sqlite3_stmt *seek = statement(m_seekStatement, QStringLiteral("where rowid = ?"));
        if (!seek)
            return visit(gone);
        sqlite3_bind_int64(seek, 1, m_rowids[position]);
        const int rc = sqlite3_step(seek);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            error = failed();
            sqlite3_reset(seek);
            return false;
        }
        WalkedRow one = gone;
        one.m_stmt = rc == SQLITE_ROW ? seek : nullptr;
        const bool more = visit(one);
        sqlite3_reset(seek);
        return more;
    };
    auto goneRow = [&](size_t) { return visit(gone); };
    bool stopped = false;

    const bool sorted = std::is_sorted(m_rowids.begin(), m_rowids.end());
    if (!m_where.isEmpty() && sorted && !liesTogether(m_rowids, 0, count)) {
        // Scattered rows: one pass of the selection itself. A kept row that
        // no longer matches is read by its rowid; one that another connection
        // added meanwhile is not part of this record set.
        const QByteArray sql = (QStringLiteral("select rowid, * from ") + QuotedIdentifier(m_table) + u' ' + m_where +
                                QStringLiteral(" order by rowid"))
                                   .toUtf8();
        Statement select;
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &select.stmt, nullptr) != SQLITE_OK)
            return failed();
        if (Status s = Database::bind(select.stmt, m_params); !s)
            return s;
        const Status s = merge(select.stmt, 0, count, stopped, byRowid);
        return error.ok() ? s : error;
    }
    // Stretches of the table at a time, or row by row where they lie apart.
    for (size_t first = 0; first < count && !stopped; first += WalkRows) {
        const size_t end = std::min(first + WalkRows, count);
        if (liesTogether(m_rowids, first, end)) {
            sqlite3_stmt *st =
                statement(m_rangeStatement, QStringLiteral("where rowid between ? and ? order by rowid"));
            if (!st)
                return failed();
            sqlite3_bind_int64(st, 1, m_rowids[first]);
            sqlite3_bind_int64(st, 2, m_rowids[end - 1]);
            const Status s = merge(st, first, end, stopped, goneRow);
            sqlite3_reset(st);
            if (!s)
                return s;
        } else {
            for (size_t at = first; at < end && !stopped; ++at)
                stopped = !byRowid(at);
        }
    }
    return error;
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

void RecordSet::moveFirst()
{
    setCurrent(within(0) ? 0 : -1);
}
void RecordSet::moveLast()
{
    waitUntilLoaded();
    setCurrent(m_rowids.empty() ? -1 : loadedCount() - 1);
}
void RecordSet::moveNext()
{
    setCurrent(within(m_current + 1) ? m_current + 1 : loadedCount());
}
void RecordSet::movePrevious()
{
    setCurrent(std::max(m_current - 1, -1));
}

void RecordSet::moveTo(int position)
{
    if (position != m_current && within(position))
        setCurrent(position);
}

qint64 RecordSet::bookmark() const
{
    return hasCurrent() ? m_rowids[size_t(m_current)] : -1;
}

bool RecordSet::setBookmark(qint64 bookmark)
{
    size_t from = 0;
    for (bool waited = false;; waited = true) {
        for (size_t i = from; i < m_rowids.size(); ++i) {
            if (m_rowids[i] == bookmark) {
                setCurrent(int(i));
                return true;
            }
        }
        if (waited || !isLoading())
            break;
        // Not among the rows that have arrived: perhaps among the rest.
        from = m_rowids.size();
        waitUntilLoaded();
        from = std::min(from, m_rowids.size());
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
    const Row *row = rowAt(m_current);
    return row ? (*row)[size_t(position)] : QVariant();
}

QString RecordSet::text(const QString &name) const
{
    const QVariant v = field(name);
    return v.isNull() ? QString() : v.toString();
}

QVariant RecordSet::value(int row, int column) const
{
    if (row < 0 || row >= loadedCount() || column < 0 || column >= m_columns.size())
        return {};
    const Row *values = rowAt(row);
    return values ? (*values)[size_t(column)] : QVariant();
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
        assignments.append(QuotedIdentifier(m_columns.at(column)) + QStringLiteral(" = ?"));
        params.append(Database::storedValue(value));
    }
    params.append(QVariant(qlonglong(m_rowids[size_t(m_current)])));
    const QString sql = QStringLiteral("update ") + QuotedIdentifier(m_table) + QStringLiteral(" set ") +
                        assignments.join(QStringLiteral(", ")) + QStringLiteral(" where rowid = ?");
    if (Status s = m_db->exec(sql, params); !s)
        return s;
    // The row went meanwhile (another connection deleted it): the change is
    // stored nowhere, so it stays pending and the caller is told.
    if (m_db->changes() == 0)
        return Status::failure(QStringLiteral("数据表 %1 中找不到要保存的记录，它可能已被删除").arg(m_table));
    // The row is read again from the table when it is next shown.
    dropCache();
    m_pending.clear();
    emit rowChanged(m_current);
    return {};
}

Status RecordSet::addNew(const QVariantList &valuesByPosition)
{
    if (!m_db)
        return Status::failure(QStringLiteral("没有数据库连接"));
    // The new row goes after the whole selection.
    waitUntilLoaded();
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
    for (int i = 0; i < valuesByPosition.size(); ++i) {
        names.append(QuotedIdentifier(m_columns.at(i)));
        marks.append(QStringLiteral("?"));
        const QVariant stored = Database::storedValue(valuesByPosition.at(i));
        params.append(stored);
    }
    QString sql = QStringLiteral("insert into ") + QuotedIdentifier(m_table);
    if (names.isEmpty())
        sql += QStringLiteral(" default values");
    else
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
               marks.join(QStringLiteral(", ")) + u')';
    if (Status s = m_db->exec(sql, params); !s)
        return s;
    m_rowids.push_back(m_db->lastInsertRowid());
    dropCache();
    emit rowsReset();
    setCurrent(recordCount() - 1);
    return {};
}

Status RecordSet::deleteCurrent()
{
    if (!hasCurrent())
        return Status::failure(QStringLiteral("没有当前记录"));
    const QString sql = QStringLiteral("delete from ") + QuotedIdentifier(m_table) + QStringLiteral(" where rowid = ?");
    if (Status s = m_db->exec(sql, {QVariant(qlonglong(m_rowids[size_t(m_current)]))}); !s)
        return s;
    m_rowids.erase(m_rowids.begin() + m_current);
    dropCache();
    const int next = within(m_current) ? m_current : (m_rowids.empty() ? -1 : 0);
    emit rowsReset();
    setCurrent(next);
    return {};
}

} // namespace prdx
