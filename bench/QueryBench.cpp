// The order query window on a workshop's years of order lines, each against
// its floor measured in the same run: opening the window until its grid
// shows its first rows, a search of a tenth of the lines with its total (the
// window's click, and the search's own pass over the table), the exact sum of
// a million quantities against adding their doubles, the statistics report
// of 10,000 lines, the export of 100,000 lines to a workbook. The ratios are
// printed at the end.
#include "BenchData.h"
#include "BenchRun.h"

#include "common/Numbers.h"
#include "platform/Database.h"
#include "platform/Job.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"
#include "tables/OrderLinesTable.h"
#include "tracking/OrderLineExport.h"
#include "tracking/QuantityTotal.h"
#include "tracking/StatisticsReport.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace prdx::bench {
namespace {

constexpr int MillionLines = 1000000;
constexpr int ReportLines = 10000;
constexpr int ExportLines = 100000;

// A search's and a report's closing messages are expected.
UnexpectedMessages messages({QStringLiteral("查询结束，按确定后退出"), QStringLiteral("打印结束，按确定后退出")});

QString database(const QString &folder)
{
    return folder + QStringLiteral("/prdx.db");
}

// The delivery dates of about a tenth of the generated lines: 200 of their
// 2,000 days, from the middle of the table.
std::pair<QDate, QDate> tenthOfTheLines()
{
    const QDate from = QDate(2019, 1, 2).addDays(820);
    return {from, from.addDays(199)};
}

// ---- Opening the window ------------------------------------------------------

void BM_OpenQuery(benchmark::State &state)
{
    services().programFolder = orderLinesFolder(MillionLines);
    int shown = 0;
    for (auto _ : state) {
        Form *f = Forms::instance().open(window::Scrwdcz);
        QCoreApplication::processEvents(); // the grid lays out and paints its first rows
        shown = f->at<DataGrid>(QStringLiteral("DataGrid1"))->model()->rowCount();
        state.PauseTiming();
        closeAllWindows();
        state.ResumeTiming();
    }
    state.counters["lines"] = shown;
}

void BM_OpenQueryFloor(benchmark::State &state)
{
    Sqlite db(database(orderLinesFolder(MillionLines)));
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.db, "select rowid from scrwb order by rowid", -1, &st, nullptr);
        std::vector<sqlite3_int64> rowids;
        while (sqlite3_step(st) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rowids.data());
    }
}

// ---- A search of a tenth of the lines with its total --------------------------

void BM_SearchTenth(benchmark::State &state)
{
    services().programFolder = orderLinesFolder(MillionLines);
    Form *f = Forms::instance().open(window::Scrwdcz);
    const auto [from, to] = tenthOfTheLines();
    f->at<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(from);
    f->at<QDateEdit>(QStringLiteral("DTPicker2"))->setDate(to);
    QPushButton *find = f->at<QPushButton>(QStringLiteral("Command2"));
    for (auto _ : state) {
        find->click();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = f->at<DataGrid>(QStringLiteral("DataGrid1"))->model()->rowCount();
    closeAllWindows();
}

// The lines of the window's select of a tenth of the lines, its nine boxes
// empty, as the sqlite3 library alone prepares and binds it: `columns` of
// each line. The delivery dates come first, so that the nine likes are
// tested only on the lines of the range.
class TenthSelect
{
public:
    TenthSelect(sqlite3 *db, const char *columns)
    {
        const auto [from, to] = tenthOfTheLines();
        m_first = from.toString(Qt::ISODate).toUtf8();
        m_afterLast = to.addDays(1).toString(Qt::ISODate).toUtf8();
        const QByteArray sql = QByteArray("select ") + columns +
                               " from scrwb where jhq >= ? and jhq < ? and gg like ? and bz like ? and "
                               "bz1 like ? and bz2 like ? and bz3 like ? and bz4 like ? and bh like ? and "
                               "mc like ? and czr like ? order by rowid";
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, m_first.constData(), int(m_first.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, m_afterLast.constData(), int(m_afterLast.size()), SQLITE_STATIC);
        for (int i = 3; i <= 11; ++i)
            sqlite3_bind_text(st, i, "%%", 2, SQLITE_STATIC);
    }
    ~TenthSelect() { sqlite3_finalize(st); }
    TenthSelect(const TenthSelect &) = delete;
    TenthSelect &operator=(const TenthSelect &) = delete;
    sqlite3_stmt *st = nullptr;

private:
    QByteArray m_first;
    QByteArray m_afterLast;
};

// The same select stepped by the sqlite3 library, summing the quantities.
void BM_SearchTenthFloor(benchmark::State &state)
{
    Sqlite db(database(orderLinesFolder(MillionLines)));
    long long lines = 0;
    for (auto _ : state) {
        const TenthSelect select(db.db, "*");
        sqlite3_stmt *st = select.st;
        const int sl = 6;
        double total = 0;
        lines = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, sl));
            total += NumberValue(QString::fromUtf8(text, sqlite3_column_bytes(st, sl)));
            ++lines;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["lines"] = double(lines);
}

// ---- The search's own pass: rowids and the total of a tenth of the lines -------

// The window's selection with its nine boxes empty and the range of a tenth.
Selection tenthSelection()
{
    OrderLineCriteria criteria;
    for (const char *field : {"gg", "bz", "bz1", "bz2", "bz3", "bz4", "bh", "mc", "czr"})
        criteria.contains.emplace_back(QString::fromLatin1(field), QString());
    criteria.delivery = tenthOfTheLines();
    return OrderLinesTable::Matching(criteria);
}

// What the search's job does: its own connection, one pass keeping the
// rowids, the exact total.
void BM_FindTenth(benchmark::State &state)
{
    const QString path = database(orderLinesFolder(MillionLines));
    const Selection selection = tenthSelection();
    size_t lines = 0;
    for (auto _ : state) {
        std::unique_ptr<Database> db;
        FoundLines found;
        Status s = OpenJobDatabase(path, db);
        if (s)
            s = FindLinesWithTotal(*db, selection, found);
        if (!s)
            state.SkipWithError(s.message().toUtf8().constData());
        lines = found.rowids.size();
        benchmark::DoNotOptimize(found.total);
    }
    state.counters["lines"] = double(lines);
}

// The same pass by the sqlite3 library: rowids kept, quantities summed.
void BM_FindTenthFloor(benchmark::State &state)
{
    Sqlite db(database(orderLinesFolder(MillionLines)));
    size_t lines = 0;
    for (auto _ : state) {
        const TenthSelect select(db.db, "rowid, sl");
        sqlite3_stmt *st = select.st;
        std::vector<sqlite3_int64> rowids;
        double total = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            rowids.push_back(sqlite3_column_int64(st, 0));
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
            total += NumberValue(QString::fromUtf8(text, sqlite3_column_bytes(st, 1)));
        }
        lines = rowids.size();
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(rowids.data());
    }
    state.counters["lines"] = double(lines);
}

// ---- The exact sum of a million quantities ------------------------------------

// Quantities as a workshop types them: mostly whole numbers, some with one
// or two decimals, a few blank or beginning with text.
const QStringList &millionQuantities()
{
    static const QStringList texts = [] {
        std::mt19937 rng(20240305);
        std::uniform_int_distribution<int> kind(0, 99), whole(1, 5000), cents(0, 99);
        const QString words[] = {QString(), QString::fromUtf16(u"约5"), QString::fromUtf16(u"若干"),
                                 QString::fromUtf16(u"3个")};
        QStringList out;
        out.reserve(MillionLines);
        for (int i = 0; i < MillionLines; ++i) {
            const int k = kind(rng);
            if (k < 70)
                out.append(QString::number(whole(rng)));
            else if (k < 82)
                out.append(QStringLiteral("%1.%2").arg(whole(rng)).arg(cents(rng) % 10));
            else if (k < 94)
                out.append(QStringLiteral("%1.%2").arg(whole(rng)).arg(cents(rng), 2, 10, QLatin1Char('0')));
            else
                out.append(words[size_t(cents(rng) % 4)]);
        }
        return out;
    }();
    return texts;
}

void BM_ExactSum(benchmark::State &state)
{
    const QStringList &texts = millionQuantities();
    QString text;
    for (auto _ : state) {
        QuantityTotal total;
        for (const QString &quantity : texts)
            total.add(quantity);
        text = total.text();
        benchmark::DoNotOptimize(text);
    }
}

// The sum of the doubles that NumberValue reads, written as DecimalText.
void BM_DoubleSum(benchmark::State &state)
{
    const QStringList &texts = millionQuantities();
    QString text;
    for (auto _ : state) {
        double total = 0;
        for (const QString &quantity : texts)
            total += NumberValue(quantity);
        text = DecimalText(total);
        benchmark::DoNotOptimize(text);
    }
}

// ---- The statistics report of 10,000 lines ------------------------------------

void BM_Report(benchmark::State &state)
{
    auto db = Database::open(database(orderLinesFolder(MillionLines)));
    RecordSet lines(db.get(), QStringLiteral("scrwb"), QStringLiteral("where rowid <= ?"), {ReportLines});
    (void)lines.refresh();
    const ReportDates dates{QDate(2024, 3, 5), QDate(2024, 3, 5)};
    int pages = 0;
    for (auto _ : state) {
        QString notice;
        if (const Status s = PrintStatisticsReport(lines, dates, notice); !s)
            state.SkipWithError(s.message().toUtf8().constData());
        state.PauseTiming();
        pages = printers.lastDocument().pageCount();
        printers.clear();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}

// Reading the same lines' eight report fields with the sqlite3 library.
void BM_ReportFloor(benchmark::State &state)
{
    Sqlite db(database(orderLinesFolder(MillionLines)));
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.db, "select bh, mc, gg, dw, sl, jhq, czr, bz from scrwb where rowid <= ? order by rowid",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, ReportLines);
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 8; ++c)
                bytes += size_t(sqlite3_column_bytes(st, c)) + (sqlite3_column_text(st, c) ? 1 : 0);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
}

// ---- The export of 100,000 lines to a workbook ---------------------------------

// What the query window writes when its record set holds the first 100,000
// lines (the record set read as the window reads it, then the workbook).
void BM_Export(benchmark::State &state)
{
    auto db = Database::open(database(orderLinesFolder(MillionLines)));
    RecordSet lines(db.get(), QStringLiteral("scrwb"), QStringLiteral("where rowid <= ?"), {ExportLines});
    if (const Status s = lines.refresh(); !s)
        state.SkipWithError(s.message().toUtf8().constData());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("lines.xlsx"));
    for (auto _ : state) {
        if (const Status s = WriteOrderLinesWorkbook(lines, target); !s)
            state.SkipWithError(s.message().toUtf8().constData());
    }
    state.counters["lines"] = lines.recordCount();
    state.counters["file_MB"] = double(QFileInfo(target).size()) / 1e6;
}

// A bare program: the same 24 fields stepped by the sqlite3 library and
// written as they come by libxlsxwriter in constant-memory mode, dates as
// date cells.
void BM_ExportFloor(benchmark::State &state)
{
    Sqlite db(database(orderLinesFolder(MillionLines)));
    QTemporaryDir dir;
    const std::string target = dir.filePath(QStringLiteral("bare.xlsx")).toStdString();
    static const char *const Fields[] = {"xtbh", "bh",  "fdrq", "mc",    "gg",  "dw",   "sl",   "jhq",
                                         "czr",  "bz",  "fdr",  "sjjhq", "zt",  "bz1",  "bz2",  "bz3",
                                         "bz4",  "bz5", "bz6",  "bz8",   "bz9", "bz10", "bz11", "bz14"};
    constexpr int Columns = 24;
    std::string sql = "select ";
    for (int c = 0; c < Columns; ++c)
        sql += std::string(c ? ", " : "") + Fields[c];
    sql += " from scrwb where rowid <= ? order by rowid";
    auto isDate = [](int c) { return c == 2 || c == 7 || c == 11; };
    auto digits = [](const unsigned char *t, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    for (auto _ : state) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(target.c_str(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
        lxw_format *dateFormat = workbook_add_format(book);
        format_set_num_format(dateFormat, "yyyy/m/d");
        for (int c = 0; c < Columns; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), Fields[c], nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.db, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, ExportLines);
        lxw_row_t row = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++row;
            for (int c = 0; c < Columns; ++c) {
                const unsigned char *text = sqlite3_column_text(st, c);
                const int n = sqlite3_column_bytes(st, c);
                if (!text || n == 0)
                    continue;
                if (isDate(c) && n >= 10 && text[4] == '-' && text[7] == '-') {
                    lxw_datetime d{digits(text, 4), digits(text + 5, 2), digits(text + 8, 2), 0, 0, 0};
                    worksheet_write_datetime(sheet, row, lxw_col_t(c), &d, dateFormat);
                } else {
                    worksheet_write_string(sheet, row, lxw_col_t(c), reinterpret_cast<const char *>(text), nullptr);
                }
            }
        }
        sqlite3_finalize(st);
        workbook_close(book);
    }
}

// The heap that the export grows by, at 10,000 and at 100,000 lines: flat
// in the number of lines.
void BM_ExportHeap(benchmark::State &state)
{
    auto db = Database::open(database(orderLinesFolder(MillionLines)));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("lines.xlsx"));
    double grown = 0;
    for (auto _ : state) {
        RecordSet lines(db.get(), QStringLiteral("scrwb"), QStringLiteral("where rowid <= ?"),
                        {qlonglong(state.range(0))});
        (void)lines.refresh();
        HeapPeak heap;
        if (const Status s = WriteOrderLinesWorkbook(lines, target); !s)
            state.SkipWithError(s.message().toUtf8().constData());
        grown = heap.stop();
    }
    state.counters["heap_peak_MB"] = grown;
}

// ---- The ratios ---------------------------------------------------------------

// Compared by the wall clock, as these windows are used, unless told otherwise.
const std::vector<RatioPair> Pairs = {
    {"OpenQuery/1M_lines", "OpenQuery/floor_sqlite3_rowids", 1.5, true},
    {"SearchWithTotal/tenth_of_1M", "SearchWithTotal/floor_sqlite3_step_and_sum", 1.3, true},
    // Work on this thread alone, no waiting: compared by CPU time.
    {"FindWithTotal/tenth_of_1M", "FindWithTotal/floor_sqlite3_rowids_and_sum", 1.3},
    {"QuantitySum/exact_1M_texts", "QuantitySum/floor_double_1M_texts", 1.1},
    {"Report/10k_lines", "Report/floor_sqlite3_read_fields", 0, true},
    {"Export/100k_lines", "Export/floor_sqlite3_and_libxlsxwriter", 1.3, true},
};

void registerAll()
{
    using benchmark::RegisterBenchmark;
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
    ms(RegisterBenchmark("OpenQuery/1M_lines", BM_OpenQuery));
    ms(RegisterBenchmark("OpenQuery/floor_sqlite3_rowids", BM_OpenQueryFloor));
    ms(RegisterBenchmark("SearchWithTotal/tenth_of_1M", BM_SearchTenth));
    ms(RegisterBenchmark("SearchWithTotal/floor_sqlite3_step_and_sum", BM_SearchTenthFloor));
    ms(RegisterBenchmark("FindWithTotal/tenth_of_1M", BM_FindTenth));
    ms(RegisterBenchmark("FindWithTotal/floor_sqlite3_rowids_and_sum", BM_FindTenthFloor));
    ms(RegisterBenchmark("QuantitySum/exact_1M_texts", BM_ExactSum));
    ms(RegisterBenchmark("QuantitySum/floor_double_1M_texts", BM_DoubleSum));
    ms(RegisterBenchmark("Report/10k_lines", BM_Report));
    ms(RegisterBenchmark("Report/floor_sqlite3_read_fields", BM_ReportFloor));
    ms(RegisterBenchmark("Export/100k_lines", BM_Export));
    ms(RegisterBenchmark("Export/floor_sqlite3_and_libxlsxwriter", BM_ExportFloor));
    ms(RegisterBenchmark("Export/heap", BM_ExportHeap)->Arg(10000)->Arg(100000)->Iterations(1));
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    using namespace prdx::bench;
    RatioReporter reporter(Pairs, [](const RatioReporter &r) {
        if (const double pages = r.counter("pages_per_second"); pages > 0)
            std::printf("  Report into the recording printer: %.0f pages per second\n", pages);
        messages.tell();
    });
    return RunWindowBenchmarks(argc, argv, messages, registerAll, reporter);
}
