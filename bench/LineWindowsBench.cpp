// The four windows over the order lines (query, search by 规格, delivery
// management, line correction) opened on a million order lines, each against
// the same window opened on an empty table, as a user sees it: the window
// shown and its first screen painted. The ratios are printed at the end.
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

UnexpectedMessages messages;

const QString Windows[] = {window::Scrwdcz, window::Aggcz, window::Jhgl, window::Scrwdxg};

void BM_Open(benchmark::State &state, const QString &name, bool full)
{
    services().programFolder = full ? orderLinesFolder(MillionLines) : emptyFolder();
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

std::string benchName(const QString &window, bool full)
{
    return "Open_" + window.toStdString() + (full ? "/1M_lines" : "/empty_table");
}

std::vector<RatioPair> pairs()
{
    std::vector<RatioPair> out;
    for (const QString &w : Windows)
        out.push_back({benchName(w, true), benchName(w, false), 1.5, true});
    return out;
}

void registerAll()
{
    for (const QString &w : Windows) {
        for (const bool full : {false, true}) {
            benchmark::RegisterBenchmark(benchName(w, full).c_str(),
                                         [w, full](benchmark::State &state) { BM_Open(state, w, full); })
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
