#pragma once

// What every benchmark program over the program's windows shares: a sqlite3
// handle for the floors, closing the windows between runs, the report of
// ratios to the floors, and the set-up that lets windows run without a user.
#include "support/RecordingPrinter.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace prdx {
class MessageService;
}

namespace prdx::bench {

// The printer every window prints to during a run.
extern RecordingPrinterFactory printers;

struct Sqlite
{
    sqlite3 *db = nullptr;
    explicit Sqlite(const QString &path);
    ~Sqlite();
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;
};

// Unloads every window and lets Qt delete them, so the next run starts afresh.
void closeAllWindows();

// A benchmark and the floor it is compared with.
struct RatioPair
{
    std::string subject;
    std::string floor;
    double limit; // 0: shown for information, no requirement
    // Compared by the process's CPU time (user and system) unless told
    // otherwise: reading pages from the system's cache is CPU work, and on a
    // busy machine the wall clock mostly measures the others. Work that
    // waits for the disk is compared by the wall clock.
    bool wallClock = false;
};

// The console report, then each subject's time as a ratio to its floor's.
// With repetitions, the median stands for a benchmark.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // `after` runs once the ratios are printed, to add what a program states besides.
    explicit RatioReporter(std::vector<RatioPair> pairs, std::function<void(const RatioReporter &)> after = {});
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;
    // The last value a run reported for a counter; 0 when none did.
    double counter(const std::string &name) const;

private:
    std::vector<RatioPair> m_pairs;
    std::function<void(const RatioReporter &)> m_after;
    std::map<std::string, std::pair<double, double>> m_times; // wall clock, CPU
    std::set<std::string> m_medians;
    std::map<std::string, double> m_counters;
};

// Runs the benchmarks on the offscreen platform with every window registered:
// the system clock, modal windows that return at once, `printers`, and
// `messages` for every message box. Returns the program's exit code.
int RunWindowBenchmarks(int argc, char **argv, MessageService &messages, const std::function<void()> &registerAll,
                        RatioReporter &reporter);

} // namespace prdx::bench
