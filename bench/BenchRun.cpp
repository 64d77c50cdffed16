/*
 * Runs the window benchmarks headless and reports each subject's time against its floor.
 * RunWindowBenchmarks starts a QApplication on the offscreen platform unless another is set,
 * installs the shared services the windows need and registers the benchmarks. It then runs them
 * with default repetitions and random interleaving. RatioReporter collects the real and CPU time
 * of every repetition by benchmark name; after the usual console table it prints the median of the
 * pairwise ratios for each pair. Helpers close windows between iterations and measure heap use
 * through mallinfo2.
 */
#include "BenchRun.h"

#include "app/WindowCatalog.h"
#include "platform/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongJob.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

namespace prdx::bench {

// The printer factory handed to the windows; it lives for the whole process, since services()
// keeps a pointer to it.
RecordingPrinterFactory printers;

Sqlite::Sqlite(const QString &path)
{
    // Opened read-write without SQLITE_OPEN_CREATE, so a path to a missing file does not create
    // one.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
}

Sqlite::~Sqlite()
{
    sqlite3_close_v2(db);
}

void closeAllWindows()
{
    Forms::instance().unloadAll();
    // Delivers pending deleteLater requests now, so closed windows are destroyed before the next
    // iteration opens one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Colour output is used only when stdout is a terminal.
RatioReporter::RatioReporter(std::vector<RatioPair> pairs, std::function<void(const RatioReporter &)> after)
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    , m_pairs(std::move(pairs))
    , m_after(std::move(after))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &r : runs) {
        // Only the repetitions themselves count: aggregate rows such as mean or median, and
        // errored runs, are skipped.
        if (r.run_type != Run::RT_Iteration || r.error_occurred)
            continue;
        std::string name = r.benchmark_name();
        // Suffixes added by the options are cut so the name matches Pairs:
        // "SelectWalk/names_of_1M/total/real_time" becomes "SelectWalk/names_of_1M/total".
        if (const auto at = name.rfind("/real_time"); at != std::string::npos)
            name.erase(at);
        for (const char *suffix : {"/repeats:", "/iterations:"}) {
            if (const auto at = name.rfind(suffix); at != std::string::npos)
                name.erase(at);
        }
        // Repetitions are appended in the order reported, so entry i under two names is their i-th
        // repetition.
        m_times[name].emplace_back(r.GetAdjustedRealTime(), r.GetAdjustedCPUTime());
        // Counters are kept by counter name alone, so a later benchmark overwrites an earlier
        // one's value of the same counter.
        for (const auto &[counterName, value] : r.counters)
            m_counters[counterName] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\nRatio to the floor measured in this run (median of pairwise ratios):\n");
    for (const RatioPair &p : m_pairs) {
        auto s = m_times.find(p.subject);
        auto f = m_times.find(p.floor);
        if (s == m_times.end() || f == m_times.end())
            continue;
        std::vector<double> ratios;
        // The i-th subject repetition is paired with the i-th floor repetition, up to the shorter
        // of the two lists.
        for (size_t i = 0; i < std::min(s->second.size(), f->second.size()); ++i) {
            const auto &[subjectWall, subjectCpu] = s->second[i];
            const auto &[floorWall, floorCpu] = f->second[i];
            const double floorTime = p.wallClock ? floorWall : floorCpu;
            if (floorTime > 0)
                ratios.push_back((p.wallClock ? subjectWall : subjectCpu) / floorTime);
        }
        if (ratios.empty())
            continue;
        std::sort(ratios.begin(), ratios.end());
        const size_t n = ratios.size();
        // The median: for 5 ratios, the third after sorting; for 4, the mean of the second and
        // third.
        const double ratio = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        const char *measure = p.wallClock ? "wall" : "cpu";
        // A ratio equal to the limit still prints "ok".
        if (p.limit > 0)
            std::printf("  %-52s %6.2fx %s  (limit %.1fx, %zu pairs) %s\n", p.subject.c_str(), ratio, measure, p.limit,
                        n, ratio <= p.limit ? "ok" : "OVER");
        else
            std::printf("  %-52s %6.2fx %s  (for information, against %s, %zu pairs)\n", p.subject.c_str(), ratio,
                        measure, p.floor.c_str(), n);
    }
    if (m_after)
        m_after(*this);
}

std::vector<char *> WithAlternation(int argc, char **argv)
{
    // Static arrays, because benchmark::Initialize takes non-const char pointers that must stay
    // valid.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args(argv, argv + argc);
    // A flag counts as given when an argument after the program name begins with it, so
    // "--benchmark_repetitions=3" keeps the default from being added.
    const auto given = [&](const char *flag) {
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
                return true;
        }
        return false;
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleaving);
    // A terminating null pointer ends the list as it ends argv; the count passed on leaves it out.
    args.push_back(nullptr);
    return args;
}

double RatioReporter::counter(const std::string &name) const
{
    const auto c = m_counters.find(name);
    // An unknown counter reads as 0.
    return c == m_counters.end() ? 0 : c->second;
}

void InstallWindowServices(MessageService &messages)
{
    // Statics outlive every window, since services() keeps only pointers to them.
    static SystemClock clock;
    static ReturningModalRunner modal;
    static QtJobRunner jobs;
    Services &s = services();
    s.clock = &clock;
    s.messages = &messages;
    s.modal = &modal;
    s.printers = &printers;
    s.jobs = &jobs;
    // Registration fills Forms' catalog, which is what lets Forms::open find windows by name.
    registerAllWindows(Forms::instance());
}

int RunWindowBenchmarks(int argc, char **argv, MessageService &messages, const std::function<void()> &registerAll,
                        RatioReporter &reporter)
{
    // A platform set in the environment is kept; otherwise the offscreen platform needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform's notes ("does not support raise()") would bury the results.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        // Only critical and fatal messages get through; debug, info and warning messages are
        // dropped.
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    InstallWindowServices(messages);
    registerAll();
    std::vector<char *> args = WithAlternation(argc, argv);
    // The count excludes the trailing null pointer; Initialize may lower it as it takes out its
    // own flags.
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Returns 0 whatever the ratios show.
    return 0;
}

Answer UnexpectedMessages::show(const QString &text, const QString &, Buttons, Icon, int)
{
    // Each unexpected text is recorded every time it appears, so a repeated box shows up
    // repeatedly.
    if (!m_expected.contains(text))
        unexpected.append(text);
    // Every box is answered Ok, so a question never stops a run.
    return Answer::Ok;
}

void UnexpectedMessages::tell() const
{
    if (!unexpected.isEmpty())
        std::printf("\nUnexpected message boxes: %s\n", qPrintable(unexpected.join(QStringLiteral(" | "))));
}

size_t HeapInUse()
{
    // The glibc in-use bytes: uordblks for blocks in the heap arenas plus hblkhd for blocks mapped
    // separately.
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

HeapPeak::HeapPeak()
    : m_base(HeapInUse())
    , m_peak(m_base)
{
    // The sampler starts with the object and checks the heap about every millisecond, so a peak
    // between two samples can go unseen.
    m_sampler = std::thread([this] {
        while (!m_stop.load()) {
            const size_t now = HeapInUse();
            if (now > m_peak.load())
                m_peak.store(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

HeapPeak::~HeapPeak()
{
    (void)stop();
}

double HeapPeak::stop()
{
    m_stop.store(true);
    if (m_sampler.joinable())
        m_sampler.join();
    const size_t now = HeapInUse();
    if (now > m_peak.load())
        m_peak.store(now);
    // The peak above the starting level, in megabytes of 1,000,000 bytes. A second call finds the
    // thread already joined and just samples once more.
    return double(m_peak.load() - m_base) / 1e6;
}

} // namespace prdx::bench
