#pragma once

// What every benchmark program over the program's windows shares: a sqlite3
// handle for the floors, closing the windows between runs, the report of
// ratios to the floors, and the set-up that lets windows run without a user.
#include "platform/Services.h"
#include "support/RecordingPrinter.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The real clock, modal runner and job runner, `messages` and the recording
// printer as the services, and every window registered.
void InstallWindowServices(MessageService &messages);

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

// The console report, then each subject's time as a ratio to its floor's:
// the median of the ratios of the subject's and the floor's repetitions
// taken pairwise (the first with the first, ...). RunWindowBenchmarks runs
// five repetitions interleaved at random unless told otherwise, so a subject
// and its floor alternate and a burst of load on the machine touches both.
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
    // Each repetition's wall clock and CPU time, in the order they ran.
    std::map<std::string, std::vector<std::pair<double, double>>> m_times;
    std::map<std::string, double> m_counters;
};

// The arguments with the runner's defaults added where the command line
// does not set them: five repetitions, interleaved at random.
std::vector<char *> WithAlternation(int argc, char **argv);

// Answers every message box with OK. A text not among `expected` is kept:
// a message during a benchmark is a failure of its set-up, told after the run.
class UnexpectedMessages : public MessageService
{
public:
    explicit UnexpectedMessages(QStringList expected = {})
        : m_expected(std::move(expected))
    {
    }
    Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton) override;
    // Prints the kept texts, if any.
    void tell() const;
    QStringList unexpected;

private:
    QStringList m_expected;
};

// Runs the benchmarks on the offscreen platform with every window registered:
// the system clock, modal windows that return at once, `printers`, and
// `messages` for every message box. Returns the program's exit code.
int RunWindowBenchmarks(int argc, char **argv, MessageService &messages, const std::function<void()> &registerAll,
                        RatioReporter &reporter);

// The heap in use now, over every arena, the large blocks mapped apart from
// it included.
size_t HeapInUse();

// The heap's peak growth while it runs, sampled every millisecond on a
// thread of its own, so that what a worker thread allocates counts too.
class HeapPeak
{
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak &) = delete;
    HeapPeak &operator=(const HeapPeak &) = delete;

    // Ends the sampling; the growth over the heap at the start, in MB.
    double stop();

private:
    size_t m_base;
    std::atomic<size_t> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

} // namespace prdx::bench
