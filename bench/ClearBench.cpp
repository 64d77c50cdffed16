// 数据清空 on a million order lines against its floor: the one statement
// "delete from scrwb where rowid <> (the first)" run through SQLite's C API on
// a copy of the same database, as the sqlite3 shell runs it, with no window.
// The subject is a click on 清空所有数据 answered Yes, from the click until
// the handler returns with the grid listing the line that is left. Each
// iteration, of either, starts from a fresh copy made untimed; the window is
// opened and its lines read whole untimed as well (a user looks at them
// before clicking). A timer on the windows' thread ticks throughout the
// subject's run: the longest time between two of its ticks, or between the
// click and the first or the last and the return, is the longest stall, and
// it is printed at the end against half a second. The heap's peak growth
// during either run is printed beside it.
#include "BenchData.h"
#include "BenchRun.h"

#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace prdx::bench {
namespace {

constexpr int MillionLines = 1000000;
constexpr qint64 StallLimitMilliseconds = 500;

const std::string Subject = "Clear_sjqk/1M_lines";
const std::string Floor = "Clear_floor_one_delete_statement/1M_lines";

// Answers the clear's question with Yes; any other message is kept and told
// after the run.
class ClearMessages : public MessageService
{
public:
    Answer show(const QString &text, const QString &, Buttons buttons, Icon, int) override
    {
        if (text == QStringLiteral("是否确认清空客户所有数据?") && buttons == Buttons::YesNo)
            return Answer::Yes;
        unexpected.append(text);
        return Answer::Ok;
    }
    QStringList unexpected;
};

ClearMessages messages;
qint64 longestStall = 0;
double subjectHeapMB = 0;
double floorHeapMB = 0;

qint64 linesIn(const QString &folder)
{
    const Sqlite copy(folder + QStringLiteral("/prdx.db"));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(copy.db, "select count(*) from scrwb", -1, &st, nullptr);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

void BM_Clear(benchmark::State &state)
{
    qint64 left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        services().programFolder = copyOfFolder(orderLinesFolder(MillionLines));
        Form *f = Forms::instance().open(window::Sjqk);
        QCoreApplication::processEvents();
        RecordSet *lines = f->at<DataGrid>(QStringLiteral("DataGrid1"))->recordSet();
        lines->waitUntilLoaded();
        if (lines->recordCount() != MillionLines)
            state.SkipWithError("the window does not list a million lines");
        QPushButton *clear = f->button(QStringLiteral("Command2"));
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 stall = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            stall = std::max(stall, now - lastTick);
            lastTick = now;
        });
        auto heap = std::make_unique<HeapPeak>();
        state.ResumeTiming();

        clock.start();
        ticks.start();
        clear->click();
        stall = std::max(stall, clock.elapsed() - lastTick);

        state.PauseTiming();
        ticks.stop();
        subjectHeapMB = std::max(subjectHeapMB, heap->stop());
        longestStall = std::max(longestStall, stall);
        left = f->at<DataGrid>(QStringLiteral("DataGrid1"))->model()->rowCount();
        closeAllWindows();
        if (linesIn(services().programFolder) != 1)
            state.SkipWithError("the clear left more than the first line");
        state.ResumeTiming();
    }
    state.counters["lines_listed_after"] = double(left);
    state.counters["longest_stall_ms"] = double(longestStall);
}

void BM_Floor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyOfFolder(orderLinesFolder(MillionLines));
        {
            const Sqlite copy(folder + QStringLiteral("/prdx.db"));
            auto heap = std::make_unique<HeapPeak>();
            state.ResumeTiming();
            const int rc = sqlite3_exec(
                copy.db, "delete from scrwb where rowid <> (select rowid from scrwb order by rowid limit 1)", nullptr,
                nullptr, nullptr);
            state.PauseTiming();
            floorHeapMB = std::max(floorHeapMB, heap->stop());
            if (rc != SQLITE_OK)
                state.SkipWithError("the delete failed");
        }
        if (linesIn(folder) != 1)
            state.SkipWithError("the delete left more than the first line");
        state.ResumeTiming();
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark(Subject.c_str(), BM_Clear)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(Floor.c_str(), BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void tellStallAndMessages(const RatioReporter &)
{
    std::printf("\nLongest stall of the windows' thread during a clear: %lld ms (limit %lld ms) %s\n",
                static_cast<long long>(longestStall), static_cast<long long>(StallLimitMilliseconds),
                longestStall <= StallLimitMilliseconds ? "ok" : "OVER");
    std::printf("Peak heap growth during a clear: %.1f MB (the one statement alone: %.1f MB)\n", subjectHeapMB,
                floorHeapMB);
    if (!messages.unexpected.isEmpty())
        std::printf("\nUnexpected message boxes: %s\n", qPrintable(messages.unexpected.join(QStringLiteral(" | "))));
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    using namespace prdx::bench;
    // The delete waits for the disk (its journal, its sync): compared by the wall clock.
    RatioReporter reporter({{Subject, Floor, 1.5, true}}, tellStallAndMessages);
    return RunWindowBenchmarks(argc, argv, messages, registerAll, reporter);
}
