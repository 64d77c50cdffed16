// The customer import against its floor: the same rows stored by the sqlite3
// library alone, one prepared insert in one transaction, measured in the
// same run. Both start from an empty customer table of a new second file.
#include "BenchRun.h"

#include "customers/BankCustomerImport.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/XlsReaderChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace prdx::bench {
namespace {

constexpr int Customers = 10000;

QTemporaryDir &programFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString databasePath()
{
    return programFolder().filePath(QStringLiteral("sjk.db"));
}

// Customers as the sheet gives them: a name, an account, a bank, a province, a city.
QList<SheetCustomer> sheetCustomers(int count)
{
    QList<SheetCustomer> customers;
    for (int i = 0; i < count; ++i) {
        customers.append(
            {i + 2,
             {QStringLiteral("第%1机械制造有限公司").arg(i), QStringLiteral("6222%1").arg(i, 12, 10, QChar(u'0')),
              QStringLiteral("工商银行朝阳支行"), QStringLiteral("北京"), QStringLiteral("朝阳区")}});
    }
    return customers;
}

void emptyTable(Database &db)
{
    if (!db.exec(QStringLiteral("delete from khb")).ok())
        std::abort();
}

void BM_ImportCustomers(benchmark::State &state)
{
    const QList<SheetCustomer> customers = sheetCustomers(int(state.range(0)));
    auto db = Database::open(databasePath());
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(*db);
        state.ResumeTiming();
        bool duplicate = false;
        if (!ImportBankCustomers(*db, customers, duplicate).ok() || duplicate)
            state.SkipWithError("the import failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the six values of every customer (made beforehand, the initials
// code included) bound to one prepared insert inside one transaction.
void BM_PreparedInsertFloor(benchmark::State &state)
{
    std::vector<std::vector<QByteArray>> rows;
    for (const SheetCustomer &c : sheetCustomers(int(state.range(0)))) {
        std::vector<QByteArray> row;
        for (const QVariant &v : bankCustomerValues(c.cells))
            row.push_back(v.toString().toUtf8());
        rows.push_back(std::move(row));
    }
    auto db = Database::open(databasePath());
    sqlite3 *h = db->handle();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(*db);
        state.ResumeTiming();
        sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "insert into khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) values (?, ?, ?, ?, ?, ?)", -1,
                           &st, nullptr);
        for (const auto &row : rows) {
            for (size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_text(st, int(i) + 1, row[i].constData(), int(row[i].size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// For information: the part of the import that is no database work, the
// six values of every customer with its initials code.
void BM_CustomerValues(benchmark::State &state)
{
    const QList<SheetCustomer> customers = sheetCustomers(int(state.range(0)));
    for (auto _ : state) {
        for (const SheetCustomer &c : customers)
            benchmark::DoNotOptimize(bankCustomerValues(c.cells));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ImportCustomers)->Arg(Customers)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PreparedInsertFloor)->Arg(Customers)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CustomerValues)->Arg(Customers)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    if (const int code = prdx::RunXlsReaderChild(argc, argv); code >= 0)
        return code;
    QCoreApplication app(argc, argv);
    if (!prdx::prepareProgramFolder(prdx::bench::programFolder().path()).ok())
        return 1;
    prdx::bench::RatioReporter reporter({
        {"BM_ImportCustomers/10000", "BM_PreparedInsertFloor/10000", 1.5},
        {"BM_CustomerValues/10000", "BM_PreparedInsertFloor/10000", 0},
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
