// The four windows over the order lines (query, search by 规格, delivery
// management, line correction) opened on a million order lines, each against
// its floor: the same window opened on a table that holds only the lines it
// shows at its first paint (the same columns, the same rows in the grid), so
// the floor draws what the subject draws and reads nothing more. As a user
// sees it: the window shown and its first screen painted. The ratios are
// printed at the end; an empty table is timed too, for information.
#include "BenchData.h"
#include "BenchRun.h"

#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace prdx::bench {
namespace {

constexpr int MillionLines = 1000000;
// The rows a window holds at its first paint over a large table: the record
// set's first read (a screen and more), the rest arriving afterwards.
constexpr int FirstPaintRows = 256;

enum class Table
{
    Million,
    FirstRows,
    Empty
};

UnexpectedMessages messages;

const QString Windows[] = {window::Scrwdcz, window::Aggcz, window::Jhgl, window::Scrwdxg};

void BM_Open(benchmark::State &state, const QString &name, Table table)
{
    services().programFolder = table == Table::Million     ? orderLinesFolder(MillionLines)
                               : table == Table::FirstRows ? firstLinesFolder(MillionLines, FirstPaintRows)
                                                           : emptyFolder();
    int shown = 0;
    for (auto _ : state) {
        Form *f = Forms::instance().open(name);
        QCoreApplication::processEvents(); // shown and laid out
        DataGrid *grid = f->at<DataGrid>(QStringLiteral("DataGrid1"));
        f->repaint(); // the first screen painted, grid rows included
        shown = grid->model()->rowCount();
        state.PauseTiming();
        closeAllWindows();
        state.ResumeTiming();
    }
    state.counters["rows_at_first_paint"] = shown;
}

std::string benchName(const QString &window, Table table)
{
    return "Open_" + window.toStdString() +
           (table == Table::Million     ? "/1M_lines"
            : table == Table::FirstRows ? "/floor_first_rows_only"
                                        : "/empty_table");
}

std::vector<RatioPair> pairs()
{
    std::vector<RatioPair> out;
    for (const QString &w : Windows) {
        out.push_back({benchName(w, Table::Million), benchName(w, Table::FirstRows), 1.5, true});
        out.push_back({benchName(w, Table::Million), benchName(w, Table::Empty), 0, true});
    }
    return out;
}

void registerAll()
{
    for (const QString &w : Windows) {
        for (const Table table : {Table::Empty, Table::FirstRows, Table::Million}) {
            benchmark::RegisterBenchmark(benchName(w, table).c_str(),
                                         [w, table](benchmark::State &state) { BM_Open(state, w, table); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    using namespace prdx::bench;
    RatioReporter reporter(pairs(), [](const RatioReporter &) { messages.tell(); });
    return RunWindowBenchmarks(argc, argv, messages, registerAll, reporter);
}
