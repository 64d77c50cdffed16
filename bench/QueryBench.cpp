// The order query window on a workshop's years of order lines, each against
// its floor measured in the same run: opening the window until its grid
// shows its first rows, a search of a tenth of the lines with its total, and
// the statistics report of 10,000 lines. The ratios are printed at the end.
#include "BenchData.h"

#include "app/WindowCatalog.h"
#include "common/Numbers.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/RecordingPrinter.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WindowNames.h"
#include "tracking/StatisticsReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace prdx::bench {
namespace {

constexpr int MillionLines = 1000000;
constexpr int ReportLines = 10000;

// Answers every message box with OK and keeps its text: a search's closing
// message is expected, anything else is reported at the end.
class AnsweringMessages : public MessageService
{
public:
    Answer show(const QString &text, const QString &, Buttons, Icon, int) override
    {
        if (text != QStringLiteral("查询结束，按确定后退出") && text != QStringLiteral("打印结束，按确定后退出"))
            unexpected.append(text);
        return Answer::Ok;
    }
    QStringList unexpected;
};

AnsweringMessages messages;
SystemClock clock;
ReturningModalRunner modal;
RecordingPrinterFactory printers;

struct Sqlite
{
    sqlite3 *db = nullptr;
    explicit Sqlite(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Sqlite() { sqlite3_close_v2(db); }
};

QString database(const QString &folder)
{
    return folder + QStringLiteral("/prdx.db");
}

void closeAllWindows()
{
    Forms::instance().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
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

// The same select stepped by the sqlite3 library, summing the quantities.
void BM_SearchTenthFloor(benchmark::State &state)
{
    Sqlite db(database(orderLinesFolder(MillionLines)));
    const auto [from, to] = tenthOfTheLines();
    const QByteArray first = from.toString(Qt::ISODate).toUtf8();
    const QByteArray afterLast = to.addDays(1).toString(Qt::ISODate).toUtf8();
    const char *sql = "select * from scrwb where gg like ? and bz like ? and bz1 like ? and bz2 like ? and "
                      "bz3 like ? and bz4 like ? and bh like ? and mc like ? and czr like ? and "
                      "jhq >= ? and jhq < ? order by rowid";
    long long lines = 0;
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.db, sql, -1, &st, nullptr);
        for (int i = 1; i <= 9; ++i)
            sqlite3_bind_text(st, i, "%%", 2, SQLITE_STATIC);
        sqlite3_bind_text(st, 10, first.constData(), int(first.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 11, afterLast.constData(), int(afterLast.size()), SQLITE_STATIC);
        const int sl = 6;
        double total = 0;
        lines = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, sl));
            total += NumberValue(QString::fromUtf8(text, sqlite3_column_bytes(st, sl)));
            ++lines;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(total);
    }
    state.counters["lines"] = double(lines);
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

// ---- The ratios ---------------------------------------------------------------

struct Pair
{
    std::string subject;
    std::string floor;
    double limit; // 0: stated, no limit
};

const std::vector<Pair> Pairs = {
    {"OpenQuery/1M_lines", "OpenQuery/floor_sqlite3_rowids", 1.5},
    {"SearchWithTotal/tenth_of_1M", "SearchWithTotal/floor_sqlite3_step_and_sum", 1.5},
    {"Report/10k_lines", "Report/floor_sqlite3_read_fields", 0},
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            std::string name = r.benchmark_name();
            if (const auto at = name.rfind("/real_time"); at != std::string::npos)
                name.erase(at);
            m_times[name] = r.GetAdjustedRealTime();
            if (const auto c = r.counters.find("pages_per_second"); c != r.counters.end())
                m_pagesPerSecond = c->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatio to the floor measured in this run (limit):\n");
        for (const Pair &p : Pairs) {
            auto s = m_times.find(p.subject);
            auto f = m_times.find(p.floor);
            if (s == m_times.end() || f == m_times.end() || f->second <= 0)
                continue;
            const double ratio = s->second / f->second;
            if (p.limit > 0)
                std::printf("  %-36s %7.2fx  (%.1fx) %s\n", p.subject.c_str(), ratio, p.limit,
                            ratio <= p.limit ? "ok" : "OVER");
            else
                std::printf("  %-36s %7.2fx\n", p.subject.c_str(), ratio);
        }
        if (m_pagesPerSecond > 0)
            std::printf("  Report into the recording printer: %.0f pages per second\n", m_pagesPerSecond);
        if (!messages.unexpected.isEmpty())
            std::printf("\nUnexpected message boxes: %s\n",
                        qPrintable(messages.unexpected.join(QStringLiteral(" | "))));
    }

private:
    std::map<std::string, double> m_times;
    double m_pagesPerSecond = 0;
};

void registerAll()
{
    using benchmark::RegisterBenchmark;
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
    ms(RegisterBenchmark("OpenQuery/1M_lines", BM_OpenQuery));
    ms(RegisterBenchmark("OpenQuery/floor_sqlite3_rowids", BM_OpenQueryFloor));
    ms(RegisterBenchmark("SearchWithTotal/tenth_of_1M", BM_SearchTenth));
    ms(RegisterBenchmark("SearchWithTotal/floor_sqlite3_step_and_sum", BM_SearchTenthFloor));
    ms(RegisterBenchmark("Report/10k_lines", BM_Report));
    ms(RegisterBenchmark("Report/floor_sqlite3_read_fields", BM_ReportFloor));
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    using namespace prdx;
    Services &s = services();
    s.clock = &bench::clock;
    s.messages = &bench::messages;
    s.modal = &bench::modal;
    s.printers = &bench::printers;
    registerAllWindows(Forms::instance());
    bench::registerAll();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
