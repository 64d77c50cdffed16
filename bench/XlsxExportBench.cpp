// Exporting order lines to an .xlsx workbook through our writer, against the
// floor: a bare libxlsxwriter program writing the same cells from texts it
// already holds in UTF-8. Both use constant-memory mode. Prints the ratio and
// the heap that each run grew by at its peak (flat in the number of lines).
#include "platform/XlsxWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

// Column count shared by the generated lines, the bare cells and both writers' column setups;
// makeLines builds 13 values and 11 notes per line to match it.
constexpr int Columns = 24;
// The query window's grid: which of its 24 columns hold dates.
constexpr bool DateColumn[Columns] = {false, false, true, false, false, false, false, true, false, false, false, true};

// Realistic order lines: 14-digit system numbers, order numbers with
// leading zeros, Chinese names and specifications, dates, many empty notes.
// Texts repeat as in a real table, so the table itself stays small.
std::vector<QVariantList> makeLines(int count)
{
    std::vector<QVariantList> lines;
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Forty lines share a day and ten lines share a system and order number: for i = 1234
        // these are 2024-01-31, "20240000000123" and "0124".
        const QDate day = QDate(2024, 1, 1).addDays(i / 40);
        QVariantList v;
        // Every third line has a note and every other line a third date; the others are empty
        // texts or null variants, and the bare copy turns both into empty strings that it skips.
        v << QStringLiteral("2024%1").arg(i / 10, 10, 10, QLatin1Char('0'))
          << QStringLiteral("%1").arg(i / 10 + 1, 4, 10, QLatin1Char('0')) << day.toString(u"yyyy-MM-dd")
          << QStringLiteral("离心风机%1").arg(i % 97) << QStringLiteral("4-72-%1A 右旋 φ500").arg(i % 13)
          << QStringLiteral("台") << QString::number(i % 50 + 1) << day.addDays(15).toString(u"yyyy-MM-dd")
          << QStringLiteral("张三") << (i % 3 ? QString() : QStringLiteral("加急，喷涂银灰色"))
          << QStringLiteral("李四") << (i % 2 ? QVariant() : QVariant(day.addDays(20).toString(u"yyyy-MM-dd")))
          << QStringLiteral("未交货");
        // Of the eleven trailing note columns, the first four hold one of seven texts and the last
        // seven stay null.
        for (int k = 0; k < 11; ++k)
            v << (k < 4 ? QVariant(QStringLiteral("备注%1-%2").arg(k).arg(i % 7)) : QVariant());
        lines.push_back(v);
    }
    return lines;
}

// Gives our writer the header 列n, the key fN, width 10 and the date flag of each column, which are
// the same headers and width that writeBare sets by hand.
std::vector<prdx::XlsxColumn> columnTable()
{
    std::vector<prdx::XlsxColumn> columns;
    for (int c = 0; c < Columns; ++c)
        columns.push_back({QStringLiteral("列%1").arg(c + 1), QStringLiteral("f%1").arg(c), 10, DateColumn[c]});
    return columns;
}

// Bytes the glibc allocator has currently handed out; each run is judged by how far this rises
// above its value at the run's start.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Feeds the writer and notes the heap's peak every thousand rows.
class LineRows : public prdx::XlsxRowSource
{
public:
    // Keeps only a reference, so the lines must outlive the source.
    explicit LineRows(const std::vector<QVariantList> &lines)
        : m_lines(lines)
    {
    }
    qint64 rowCount() const override { return qint64(m_lines.size()); }
    // m_row starts at size_t(-1), so the first call wraps it to row 0. Each call advances one row
    // and samples the heap on rows 0, 1000, 2000 and so on, and the call that passes the last row
    // returns false.
    bool next() override
    {
        if (++m_row % 1000 == 0)
            peak = std::max(peak, heapInUse());
        return m_row < m_lines.size();
    }
    // Reads a cell of the current row, so it is valid only after next() has returned true.
    QVariant value(int column) const override { return m_lines[m_row].at(column); }
    size_t peak = 0;

private:
    const std::vector<QVariantList> &m_lines;
    size_t m_row = size_t(-1);
};

// The same cells as plain UTF-8 texts and ready date values.
struct BareCell
{
    std::string text;
    bool isDate = false;
    // Filled only for a non-empty date column; isDate then makes writeBare write this value
    // instead of the text.
    lxw_datetime date{};
};

// Does all QString-to-UTF-8 conversion and date parsing before any timing, so the bare run
// measures only libxlsxwriter; a null variant becomes an empty text.
std::vector<std::vector<BareCell>> bareCells(const std::vector<QVariantList> &lines)
{
    std::vector<std::vector<BareCell>> out;
    out.reserve(lines.size());
    for (const QVariantList &line : lines) {
        std::vector<BareCell> row(Columns);
        for (int c = 0; c < Columns; ++c) {
            const QString t = line.at(c).toString();
            row[size_t(c)].text = t.toStdString();
            // An empty date column stays a plain empty text, which writeBare leaves blank.
            if (DateColumn[c] && !t.isEmpty()) {
                const QDate d = QDate::fromString(t, u"yyyy-MM-dd");
                row[size_t(c)].isDate = true;
                row[size_t(c)].date = {d.year(), d.month(), d.day(), 0, 0, 0};
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Returns the heap growth at the sampled peak. The cells are non-const because
// worksheet_write_datetime takes a non-const date pointer.
size_t writeBare(const std::string &path, std::vector<std::vector<BareCell>> &cells)
{
    const size_t base = heapInUse();
    size_t peak = base;
    lxw_workbook_options options{};
    // Constant-memory mode flushes each row as the next one begins, so rows go out strictly in
    // order: the header at row 0 and line r at row r + 1.
    options.constant_memory = LXW_TRUE;
    // Lets the package grow past the plain ZIP size limits.
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy/m/d");
    for (int c = 0; c < Columns; ++c) {
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), 10, nullptr);
        worksheet_write_string(sheet, 0, lxw_col_t(c), ("列" + std::to_string(c + 1)).c_str(), nullptr);
    }
    for (size_t r = 0; r < cells.size(); ++r) {
        // Samples the heap every thousand lines, as LineRows does, so both peaks are taken in the
        // same way.
        if (r % 1000 == 0)
            peak = std::max(peak, heapInUse());
        for (int c = 0; c < Columns; ++c) {
            BareCell &cell = cells[r][size_t(c)];
            // Dates go out as numbers in the yyyy/m/d format; empty texts are skipped so that they
            // stay blank cells.
            if (cell.isDate)
                worksheet_write_datetime(sheet, lxw_row_t(r + 1), lxw_col_t(c), &cell.date, dateFormat);
            else if (!cell.text.empty())
                worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.text.c_str(), nullptr);
        }
    }
    workbook_close(book);
    return peak - base;
}

// Builds the data once per size; each iteration then writes our file and the bare file back to
// back into the same temporary directory.
void BM_ExportOrderLines(benchmark::State &state)
{
    const int count = int(state.range(0));
    const auto lines = makeLines(count);
    auto cells = bareCells(lines);
    const auto columnsVector = columnTable();
    const QVector<prdx::XlsxColumn> columns(columnsVector.begin(), columnsVector.end());
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const std::string bare = dir.filePath(QStringLiteral("bare.xlsx")).toStdString();

    double oursSeconds = 0;
    double bareSeconds = 0;
    size_t oursHeap = 0;
    size_t bareHeap = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The base is read after the lines are built, so only the export's own growth counts; a
        // rows.peak below the base is clamped to zero.
        const size_t base = heapInUse();
        LineRows rows(lines);
        if (!prdx::writeXlsx(ours, columns, rows).ok())
            state.SkipWithError("export failed");
        const auto t1 = std::chrono::steady_clock::now();
        oursHeap = std::max(oursHeap, rows.peak > base ? rows.peak - base : 0);
        // The bare run follows ours in the same iteration and is timed from t1 to t2.
        bareHeap = std::max(bareHeap, writeBare(bare, cells));
        const auto t2 = std::chrono::steady_clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        // With UseManualTime the reported time is ours alone; the bare time feeds only the
        // counters.
        state.SetIterationTime(o);
    }
    // bare_ms is averaged over the iterations, while the ratio uses summed times: 3.0 s of ours
    // against 1.5 s of bare gives 2.
    state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1000.0 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(oursSeconds / bareSeconds);
    // Heap peaks are the largest seen over all iterations, in millions of bytes.
    state.counters["heap_peak_MB"] = benchmark::Counter(double(oursHeap) / 1e6);
    state.counters["bare_heap_peak_MB"] = benchmark::Counter(double(bareHeap) / 1e6);
    state.SetLabel(std::to_string(count) + " lines x 24 columns, time is ours; ratio = ours / bare libxlsxwriter");
}
// Two sizes, each run for exactly three iterations and reported in milliseconds.
BENCHMARK(BM_ExportOrderLines)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt's application object lives for the whole run; Initialize then removes the benchmark flags
    // from argc and argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
