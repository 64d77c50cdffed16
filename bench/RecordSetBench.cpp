// Reading the order line table as the order windows do, on databases of N
// order lines made by the generator below.
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fills scrwb with `lines` order lines of ten lines per order.
std::unique_ptr<prdx::Database> makeDatabase(QTemporaryDir &dir, int lines)
{
    // Returns null when the program folder cannot be prepared, so no database is opened in it.
    if (!prdx::prepareProgramFolder(dir.path()).ok())
        return nullptr;
    auto db = prdx::Database::open(dir.filePath(QStringLiteral("prdx.db")));
    (void)db->transaction([&] {
        for (int i = 0; i < lines; ++i) {
            QVariantList v = {QStringLiteral("20240305080409"), QString::number(i / 10 + 1), QStringLiteral("2024-03-05"),
                              QStringLiteral("内件%1").arg(i % 97), QStringLiteral("规格%1").arg(i % 13), QStringLiteral("个"),
                              QString::number(i % 50 + 1), QStringLiteral("2024-03-20"), QStringLiteral("张三"),
                              QStringLiteral("备注"), QStringLiteral("李四"), QVariant(), QStringLiteral("未交货")};
            // Twenty extra columns bz1 to bz20 follow the thirteen fields, giving 33 values per
            // row.
            for (int k = 1; k <= 20; ++k)
                v << QStringLiteral("bz%1").arg(k);
            QStringList marks;
            // One placeholder per value keeps the statement as wide as the row: 33 question marks
            // joined by commas.
            for (int k = 0; k < v.size(); ++k)
                marks << QStringLiteral("?");
            if (auto s = db->exec(QStringLiteral("insert into scrwb values (%1)").arg(marks.join(u',')), v); !s)
                return s;
        }
        return prdx::Status();
    });
    return db;
}

void BM_OpenOrderLines(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = makeDatabase(dir, int(state.range(0)));
    for (auto _ : state) {
        // A new record set is built and refreshed on each iteration, so every timing includes the
        // whole read.
        prdx::RecordSet rs(db.get(), QStringLiteral("scrwb"));
        (void)rs.refresh();
        rs.moveLast();
        benchmark::DoNotOptimize(rs.text(QStringLiteral("bh")));
    }
    state.SetLabel(std::to_string(state.range(0)) + " order lines");
}
BENCHMARK(BM_OpenOrderLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ContainsSearch(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = makeDatabase(dir, int(state.range(0)));
    for (auto _ : state) {
        // The % on both sides makes this a contains search; of 内件0 to 内件96 it matches 内件4 and 内件40
        // to 内件49, which is 11 of the 97 names.
        prdx::RecordSet rs(db.get(), QStringLiteral("scrwb"), QStringLiteral("where mc like ?"), {QStringLiteral("%内件4%")});
        (void)rs.refresh();
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.SetLabel(std::to_string(state.range(0)) + " order lines");
}
BENCHMARK(BM_ContainsSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
