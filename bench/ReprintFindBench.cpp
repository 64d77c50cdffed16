// The reprint window's find of one order by its number, on a workshop's
// million order lines against the same find on a thousand: the lines of one
// order are read through the index on the number, so the size of the table
// hardly counts. The ratio is printed at the end.
#include "BenchData.h"
#include "BenchRun.h"

#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace prdx::bench {
namespace {

UnexpectedMessages messages;

// Finds the order in the middle of `lines` generated lines (ten to an order)
// with the reprint window, as a user types its number and clicks 查找.
void findIn(benchmark::State &state, int lines)
{
    const QString folder = orderLinesFolder(lines);
    // A folder whose database has the first schema version gets its index as at a start.
    if (const Status s = prepareProgramFolder(folder); !s) {
        state.SkipWithError(qPrintable(s.message()));
        return;
    }
    services().programFolder = folder;
    Form *f = Forms::instance().open(window::Scrwdcd);
    f->at<QLineEdit>(QStringLiteral("Text39"))->setText(QString::number(lines / 20));
    QPushButton *find = f->at<QPushButton>(QStringLiteral("Command1"));
    for (auto _ : state) {
        find->click();
        QCoreApplication::processEvents();
    }
    state.counters["lines_found"] = f->at<DataGrid>(QStringLiteral("DataGrid1"))->model()->rowCount();
    closeAllWindows();
}

void BM_ReprintFind1M(benchmark::State &state)
{
    findIn(state, 1000000);
}

void BM_ReprintFind1k(benchmark::State &state)
{
    findIn(state, 1000);
}

const std::vector<RatioPair> Pairs = {
    {"ReprintFind/1M_lines", "ReprintFind/1k_lines", 2.0},
};

void registerAll()
{
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("ReprintFind/1M_lines", BM_ReprintFind1M)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("ReprintFind/1k_lines", BM_ReprintFind1k)->Unit(benchmark::kMicrosecond);
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    using namespace prdx::bench;
    RatioReporter reporter(Pairs, [](const RatioReporter &) { messages.tell(); });
    return RunWindowBenchmarks(argc, argv, messages, registerAll, reporter);
}
