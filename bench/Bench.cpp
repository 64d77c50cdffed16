// How the program's record sets and windows cope with a workshop's data after
// years of use, each against its floor: the same work done by the sqlite3
// library alone (or, for opening a window, the same opening on an empty
// table), measured in the same run. The ratios are printed at the end.
#include "BenchData.h"
#include "BenchRun.h"

#include "common/Numbers.h"
#include "orders/common/OrderWriter.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "reference/pickers/Picker.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace prdx::bench {
namespace {

// Size of the large order-line table. It goes into orderLinesFolder, so every benchmark passing
// this value shares one generated folder of a million lines.
constexpr int MillionLines = 1000000;
// Number of products in the table behind the product manager and picker windows, and in the floor
// that reads that table.
constexpr int Products = 100000;

// Collects the message-box texts the windows raise without their being expected. main passes it to
// the run as the message service and prints what it gathered after the ratio table.
UnexpectedMessages messages;

// Windows and record sets find their database through services().programFolder, so this must run
// before a benchmark opens anything. The folder stays selected until the next call.
void useFolder(const QString &folder)
{
    services().programFolder = folder;
}

// Steps `sql` and reads every column of every row as its text, as any reader
// of the rows must; returns the rows read.
long long stepAll(sqlite3 *db, const char *sql, const std::vector<QByteArray> &params = {})
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // Parameters are bound by position from 1, in the order of `params`. SQLITE_STATIC is enough
    // because the vector outlives the statement, which is finalized before return.
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, params[i].constData(), int(params[i].size()), SQLITE_STATIC);
    long long rows = 0;
    size_t bytes = 0;
    // Read once, since every row of a statement has the same column count.
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // Asking for the text first makes SQLite convert the value, so the byte count that
            // follows is that of the text. A NULL gives a null pointer and zero bytes.
            const unsigned char *text = sqlite3_column_text(st, c);
            // One extra byte per non-NULL value counts the terminator, as a copy into a C string
            // would need; the text "12" adds 3.
            bytes += size_t(sqlite3_column_bytes(st, c)) + (text ? 1 : 0);
        }
        ++rows;
    }
    sqlite3_finalize(st);
    // Keeps the byte sum alive so the compiler cannot drop the column reads that feed it.
    benchmark::DoNotOptimize(bytes);
    return rows;
}

// ---- Opening order form one ------------------------------------------------

void openFormOne(benchmark::State &state, const QString &folder)
{
    // The folder is chosen once; each iteration opens the form afresh over it.
    useFolder(folder);
    for (auto _ : state) {
        // Only this open is timed. The window is found by this name among those
        // InstallWindowServices registered with Forms.
        Form *f = Forms::instance().open(QStringLiteral("scrwd1"));
        benchmark::DoNotOptimize(f);
        // Closing is left out of the timing but still done each time, so every open starts with no
        // window loaded.
        state.PauseTiming();
        closeAllWindows();
        state.ResumeTiming();
    }
}

// ---- Saving a ten-line order -------------------------------------------------

std::vector<OrderRow> tenRows()
{
    // Ten lines that share name, unit, delivery, operator and remark and differ only in
    // specification and quantity, so the program's save and the floor write the same text.
    std::vector<OrderRow> rows;
    for (int i = 0; i < 10; ++i) {
        OrderRow r;
        r.name = QString::fromUtf16(u"齿轮箱组件");
        r.spec = QStringLiteral("M12×%1").arg(40 + i);
        r.unit = QString::fromUtf16(u"个");
        // Quantities are stored as text: 10, 20 and so on up to 100 for the tenth line.
        r.quantity = QString::number(10 * (i + 1));
        r.delivery = QDate(2026, 12, 30);
        r.operatorName = QString::fromUtf16(u"王芳");
        r.remark = QString::fromUtf16(u"加急");
        rows.push_back(r);
    }
    return rows;
}

void BM_SaveOrder(benchmark::State &state)
{
    // A throwaway copy is used because every iteration adds lines. The kept generated folder stays
    // at exactly a million lines for the other benchmarks, and this copy is removed when the next
    // copy is made.
    const QString folder = copyOfFolder(orderLinesFolder(MillionLines));
    auto db = Database::open(folder + QStringLiteral("/prdx.db"));
    // The record set as order form one holds it while the user types.
    RecordSet lines(db.get(), QStringLiteral("scrwb"));
    (void)lines.refresh();
    // The refresh and this move run before the timing loop, so only the saves are measured.
    lines.moveLast();
    OrderHeader header;
    header.number = QStringLiteral("100001");
    header.issuer = QString::fromUtf16(u"张伟");
    const std::vector<OrderRow> rows = tenRows();
    // Each iteration writes ten more lines under the same order number and header. The table
    // therefore grows by ten lines per iteration, and later saves meet a slightly bigger table.
    for (auto _ : state) {
        // A failed save marks the benchmark as errored, and RatioReporter then leaves its runs out
        // of the ratios.
        if (const Status s = WriteOrderLines(lines, header, rows, QDateTime::currentDateTime()); !s)
            state.SkipWithError(s.message().toUtf8().constData());
    }
}

void BM_SaveOrderFloor(benchmark::State &state)
{
    // Its own copy of the same million-line folder, so the floor inserts into a table of the same
    // size as the subject does.
    const QString folder = copyOfFolder(orderLinesFolder(MillionLines));
    Sqlite db(folder + QStringLiteral("/prdx.db"));
    // One "?" plus 32 more gives 33 placeholders, one for each column named in the insert below.
    std::string marks = "?";
    for (int i = 1; i < 33; ++i)
        marks += ",?";
    const std::string sql =
        "insert into scrwb (xtbh, bh, fdrq, mc, gg, dw, sl, jhq, czr, bz, fdr, sjjhq, zt, bz1, bz2, "
        "bz3, bz4, bz5, bz6, bz7, bz8, bz9, bz10, bz11, bz12, bz13, bz14, bz15, bz16, bz17, bz18, "
        "bz19, bz20) values (" +
        marks + ")";
    const std::vector<OrderRow> rows = tenRows();
    for (auto _ : state) {
        // One immediate transaction per ten-line save, so the commit cost is paid once per
        // iteration.
        sqlite3_exec(db.db, "begin immediate", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        // Prepared inside the timed loop, so the floor pays for preparing the statement on every
        // save.
        sqlite3_prepare_v2(db.db, sql.c_str(), -1, &st, nullptr);
        for (const OrderRow &r : rows) {
            // The first eleven columns, in the order of the insert's column list: stamp, order
            // number, issue date, then the row's own fields and the issuer.
            const QByteArray values[] = {QByteArrayLiteral("20261216080409"),
                                         QByteArrayLiteral("100001"),
                                         QByteArrayLiteral("2026-12-16"),
                                         r.name.toUtf8(),
                                         r.spec.toUtf8(),
                                         r.unit.toUtf8(),
                                         r.quantity.toUtf8(),
                                         QByteArrayLiteral("2026-12-30"),
                                         r.operatorName.toUtf8(),
                                         r.remark.toUtf8(),
                                         QString::fromUtf16(u"张伟").toUtf8()};
            for (int c = 0; c < 11; ++c)
                sqlite3_bind_text(st, c + 1, values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
            // Column 12 (sjjhq) stays NULL and column 13 (zt) gets a fixed status text, as in the
            // generated lines that are not yet delivered.
            sqlite3_bind_null(st, 12);
            const QByteArray status = QString::fromUtf16(u"未交货").toUtf8();
            sqlite3_bind_text(st, 13, status.constData(), int(status.size()), SQLITE_TRANSIENT);
            // Columns 14 to 33 are bz1 to bz20, each given its own name; k = 3 binds "bz3" to
            // column 16.
            for (int k = 1; k <= 20; ++k) {
                const QByteArray spare = "bz" + QByteArray::number(k);
                // SQLITE_TRANSIENT makes SQLite copy the text. That is needed here because `spare`
                // is destroyed at the end of each pass, before the step runs.
                sqlite3_bind_text(st, 13 + k, spare.constData(), int(spare.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db.db));
            // Reset lets the same prepared statement take the next row; every binding is
            // overwritten before the next step.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db.db, "commit", nullptr, nullptr, nullptr);
    }
}

// ---- Selecting 100,000 of 1,000,000 lines and walking them -----------------

// Two selections of a tenth of the lines: a stretch of issue dates (the rows
// lie together), and a kind of product by name (the rows are scattered).
struct Selection
{
    // The SQL condition text, with one "?" per parameter.
    const char *where;
    // The parameters as UTF-8 text, bound in order to the "?" marks.
    std::vector<QByteArray> params;
};

Selection datesSelection()
{
    // 200 days of 500 lines: 100,000 lines from the middle of the table.
    const QDate from = QDate(2019, 1, 2).addDays(800);
    // The range is half-open. ISO dates compare as text in the same order as by date, so the
    // string comparison in SQL picks the right days.
    return {"where fdrq >= ? and fdrq < ?",
            {from.toString(Qt::ISODate).toUtf8(), from.addDays(200).toString(Qt::ISODate).toUtf8()}};
}

// A pattern that starts with a wildcard is checked against every name. With the tails drawn
// evenly, it selects roughly 1,000,000 / 12 ≈ 83,000 lines.
Selection nameSelection()
{
    // About one in twelve names ends so (tails are drawn evenly from twelve).
    return {"where mc like ?", {QString::fromUtf16(u"%不锈钢").toUtf8()}};
}

// RecordSet takes its parameters as a QVariantList of strings, so the UTF-8 bytes are turned back
// into QString.
QVariantList asParams(const Selection &s)
{
    QVariantList out;
    for (const QByteArray &p : s.params)
        out.append(QString::fromUtf8(p));
    return out;
}

// How a walk reads each selected line.
enum class Reading
{
    Total,        // a total: the quantity, as its number value
    ExportUtf8,   // an export: every field as its stored UTF-8 text
    AllAsQString, // every field converted to a QString
    Moves,        // the current row moved line by line, every field read
};

// The record set selects, then walks every selected line. The memory the
// selection keeps is stated per line, SQLite's own page cache left out.
// With `alreadySelected`, only the walk is timed: a window that shows the
// selection exports or totals what it already holds.
void walkRecordSet(benchmark::State &state, const Selection &sel, Reading reading, bool alreadySelected)
{
    // The shared generated folder is used directly, not a copy, since this benchmark only reads.
    useFolder(orderLinesFolder(MillionLines));
    auto db = Database::open(services().programFolder + QStringLiteral("/prdx.db"));
    double bytesPerLine = 0;
    long long selected = 0;
    // Built before the loop. In walk-only mode it is refreshed once here, outside the timing, and
    // reused by every iteration.
    RecordSet shown(db.get(), QStringLiteral("scrwb"), QString::fromUtf8(sel.where), asParams(sel));
    if (alreadySelected)
        (void)shown.refresh();
    for (auto _ : state) {
        // Heap and SQLite totals are taken before the record set is made, so their difference
        // covers both its construction and its selection.
        const size_t heapBefore = HeapInUse();
        const long long sqliteBefore = sqlite3_memory_used();
        // Made every iteration, even in walk-only mode. There it is never refreshed, and only its
        // construction falls inside the timing.
        RecordSet fresh(db.get(), QStringLiteral("scrwb"), QString::fromUtf8(sel.where), asParams(sel));
        if (!alreadySelected)
            (void)fresh.refresh();
        RecordSet &rs = alreadySelected ? shown : fresh;
        // Heap growth minus SQLite's own growth is what the record set keeps for itself. For
        // example, 30 MB of heap growth, of which SQLite reports 10 MB, over 100,000 lines gives
        // 200 bytes per line.
        const long long kept = (long long)(HeapInUse() - heapBefore) - (sqlite3_memory_used() - sqliteBefore);
        selected = rs.recordCount();
        // Only a fresh selection measures memory; in walk-only mode `fresh` has selected nothing,
        // so the counter is left out.
        if (!alreadySelected)
            bytesPerLine = selected ? double(kept) / double(selected) : 0;
        double total = 0;
        size_t chars = 0;
        // The width and the quantity column's index are looked up once, before the walk, so the
        // per-line reads go by index.
        const int width = int(rs.columns().size());
        const int quantity = rs.columnIndex(QStringLiteral("sl"));
        switch (reading) {
        case Reading::Total:
            (void)rs.forEachRow([&](const RecordSet::WalkedRow &row) {
                total += NumberValue(row.text(quantity));
                return true;
            });
            break;
        case Reading::ExportUtf8:
            (void)rs.forEachRow([&](const RecordSet::WalkedRow &row) {
                for (int c = 0; c < width; ++c)
                    chars += size_t(row.utf8(c).size());
                return true;
            });
            break;
        case Reading::AllAsQString:
            (void)rs.forEachRow([&](const RecordSet::WalkedRow &row) {
                for (int c = 0; c < width; ++c)
                    chars += size_t(row.text(c).size());
                return true;
            });
            break;
        case Reading::Moves:
            // Moves steps the current row itself with moveFirst, eof and moveNext, and reads each
            // field as a QVariant turned to text.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                for (int c = 0; c < width; ++c)
                    chars += size_t(rs.field(c).toString().size());
                // Unlike Total, this finds the quantity by column name again on every line.
                total += NumberValue(rs.text(QStringLiteral("sl")));
            }
            break;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
    // Set after the loop, so both counters hold the last iteration's values; `lines` shows how
    // many lines the selection held.
    state.counters["lines"] = double(selected);
    if (!alreadySelected)
        state.counters["selection_bytes_per_line"] = bytesPerLine;
}

// The selection alone: what a window pays before it shows its first rows.
void selectOnly(benchmark::State &state, const Selection &sel)
{
    useFolder(orderLinesFolder(MillionLines));
    auto db = Database::open(services().programFolder + QStringLiteral("/prdx.db"));
    for (auto _ : state) {
        // Timing covers making the record set and its refresh only; nothing is read back beyond
        // the count.
        RecordSet rs(db.get(), QStringLiteral("scrwb"), QString::fromUtf8(sel.where), asParams(sel));
        (void)rs.refresh();
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void walkFloor(benchmark::State &state, const Selection &sel)
{
    useFolder(orderLinesFolder(MillionLines));
    Sqlite db(services().programFolder + QStringLiteral("/prdx.db"));
    // `select *` with the same condition, in rowid order, so the floor reads every column of the
    // same lines in table order.
    const std::string sql = std::string("select * from scrwb ") + sel.where + " order by rowid";
    long long rows = 0;
    // Every iteration selects the same lines, so the count kept from the last one stands for all.
    for (auto _ : state)
        rows = stepAll(db.db, sql.c_str(), sel.params);
    state.counters["lines"] = double(rows);
}

// ---- Opening the product manager and the product picker --------------------

void openWindow(benchmark::State &state, const QString &name)
{
    // Both windows open over the generated products folder; `name` picks pmgg2 for the manager or
    // productPickerName() for the picker.
    useFolder(productsFolder(Products));
    for (auto _ : state) {
        Form *f = Forms::instance().open(name);
        benchmark::DoNotOptimize(f);
        QCoreApplication::processEvents(); // the grid lays out and paints its rows
        state.PauseTiming();
        closeAllWindows();
        state.ResumeTiming();
    }
}

// The floor for both product windows: one plain read of every column of every pmgg row, with no
// window.
void BM_ReadProductsFloor(benchmark::State &state)
{
    useFolder(productsFolder(Products));
    Sqlite db(services().programFolder + QStringLiteral("/prdx.db"));
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(db.db, "select * from pmgg"));
}

// ---- The ratios ------------------------------------------------------------

// A limit of 0: shown for information, no requirement.
const std::vector<RatioPair> Pairs = {
    {"OpenFormOne/1M_lines", "OpenFormOne/empty_table", 2.0},
    {"SaveTenLineOrder/1M_lines", "SaveTenLineOrder/floor_10_prepared_inserts", 2.0, true},
    {"SelectWalk/dates_100k_of_1M/total", "SelectWalk/dates_100k_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/dates_100k_of_1M/export_utf8", "SelectWalk/dates_100k_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/dates_100k_of_1M/total_walk_only", "SelectWalk/dates_100k_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/dates_100k_of_1M/export_utf8_walk_only", "SelectWalk/dates_100k_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/dates_100k_of_1M/all_fields_as_QString", "SelectWalk/dates_100k_of_1M/floor_sqlite3_step", 0},
    {"SelectWalk/dates_100k_of_1M/moves", "SelectWalk/dates_100k_of_1M/floor_sqlite3_step", 0},
    {"SelectWalk/dates_100k_of_1M/select_only", "SelectWalk/dates_100k_of_1M/floor_sqlite3_step", 0},
    {"SelectWalk/names_of_1M/total", "SelectWalk/names_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/names_of_1M/export_utf8", "SelectWalk/names_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/names_of_1M/total_walk_only", "SelectWalk/names_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/names_of_1M/export_utf8_walk_only", "SelectWalk/names_of_1M/floor_sqlite3_step", 1.5},
    {"SelectWalk/names_of_1M/all_fields_as_QString", "SelectWalk/names_of_1M/floor_sqlite3_step", 0},
    {"SelectWalk/names_of_1M/moves", "SelectWalk/names_of_1M/floor_sqlite3_step", 0},
    {"SelectWalk/names_of_1M/select_only", "SelectWalk/names_of_1M/floor_sqlite3_step", 0},
    {"OpenProductManager/100k_products", "ReadProducts/floor_sqlite3_once", 1.5},
    {"OpenProductPicker/100k_products", "ReadProducts/floor_sqlite3_once", 1.5},
};

void registerAll()
{
    using benchmark::RegisterBenchmark;
    // Every benchmark reports in milliseconds and is timed by the wall clock. UseRealTime also
    // adds "/real_time" to the run name, which RatioReporter strips so the names match Pairs.
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
    ms(RegisterBenchmark("OpenFormOne/1M_lines",
                         [](benchmark::State &s) { openFormOne(s, orderLinesFolder(MillionLines)); }));
    ms(RegisterBenchmark("OpenFormOne/empty_table", [](benchmark::State &s) { openFormOne(s, emptyFolder()); }));
    ms(RegisterBenchmark("SaveTenLineOrder/1M_lines", BM_SaveOrder));
    ms(RegisterBenchmark("SaveTenLineOrder/floor_10_prepared_inserts", BM_SaveOrderFloor));
    // Each selection is built by calling its function when the benchmark runs, not at
    // registration.
    const std::pair<const char *, Selection (*)()> selections[] = {{"dates_100k_of_1M", datesSelection},
                                                                   {"names_of_1M", nameSelection}};
    const std::pair<const char *, Reading> readings[] = {{"total", Reading::Total},
                                                         {"export_utf8", Reading::ExportUtf8},
                                                         {"all_fields_as_QString", Reading::AllAsQString},
                                                         {"moves", Reading::Moves}};
    for (const auto &[selName, selection] : selections) {
        const std::string prefix = std::string("SelectWalk/") + selName + "/";
        for (const auto &[readName, reading] : readings) {
            // Names such as "SelectWalk/dates_100k_of_1M/total" are the subjects that Pairs
            // compares with the floor of the same selection.
            ms(RegisterBenchmark((prefix + readName).c_str(), [selection, reading](benchmark::State &s) {
                walkRecordSet(s, selection(), reading, false);
            }));
        }
        // Walk-only variants exist just for Total and ExportUtf8, giving names ending in
        // "total_walk_only" and "export_utf8_walk_only".
        for (const auto &[readName, reading] : readings) {
            if (reading != Reading::Total && reading != Reading::ExportUtf8)
                continue;
            ms(RegisterBenchmark((prefix + readName + "_walk_only").c_str(), [selection, reading](benchmark::State &s) {
                walkRecordSet(s, selection(), reading, true);
            }));
        }
        ms(RegisterBenchmark((prefix + "select_only").c_str(),
                             [selection](benchmark::State &s) { selectOnly(s, selection()); }));
        // One floor per selection, shared by all readings of that selection in Pairs.
        ms(RegisterBenchmark((prefix + "floor_sqlite3_step").c_str(),
                             [selection](benchmark::State &s) { walkFloor(s, selection()); }));
    }
    ms(RegisterBenchmark("OpenProductManager/100k_products",
                         [](benchmark::State &s) { openWindow(s, QStringLiteral("pmgg2")); }));
    ms(RegisterBenchmark("OpenProductPicker/100k_products",
                         [](benchmark::State &s) { openWindow(s, productPickerName()); }));
    ms(RegisterBenchmark("ReadProducts/floor_sqlite3_once", BM_ReadProductsFloor));
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    using namespace prdx::bench;
    // The callback runs after the ratio table is printed, so unexpected message boxes are listed
    // last.
    RatioReporter reporter(Pairs, [](const RatioReporter &) { messages.tell(); });
    // The exit code comes from RunWindowBenchmarks, which returns 0 even when a ratio is over its
    // limit.
    return RunWindowBenchmarks(argc, argv, messages, registerAll, reporter);
}
