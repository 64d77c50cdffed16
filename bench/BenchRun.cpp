#include "BenchRun.h"

#include "app/WindowCatalog.h"
#include "platform/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace prdx::bench {

RecordingPrinterFactory printers;

Sqlite::Sqlite(const QString &path)
{
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
}

Sqlite::~Sqlite()
{
    sqlite3_close_v2(db);
}

void closeAllWindows()
{
    Forms::instance().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

RatioReporter::RatioReporter(std::vector<RatioPair> pairs, std::function<void(const RatioReporter &)> after)
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    , m_pairs(std::move(pairs))
    , m_after(std::move(after))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &r : runs) {
        const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
        if ((r.run_type != Run::RT_Iteration && !median) || r.error_occurred)
            continue;
        std::string name = r.benchmark_name();
        if (const auto at = name.rfind("_median"); median && at != std::string::npos)
            name.erase(at);
        if (const auto at = name.rfind("/real_time"); at != std::string::npos)
            name.erase(at);
        if (median || !m_medians.count(name))
            m_times[name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        if (median)
            m_medians.insert(name);
        for (const auto &[counterName, value] : r.counters)
            m_counters[counterName] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\nRatio to the floor measured in this run:\n");
    for (const RatioPair &p : m_pairs) {
        auto s = m_times.find(p.subject);
        auto f = m_times.find(p.floor);
        if (s == m_times.end() || f == m_times.end())
            continue;
        const double floorTime = p.wallClock ? f->second.first : f->second.second;
        if (floorTime <= 0)
            continue;
        const double ratio = (p.wallClock ? s->second.first : s->second.second) / floorTime;
        const char *measure = p.wallClock ? "wall" : "cpu";
        if (p.limit > 0)
            std::printf("  %-52s %6.2fx %s  (limit %.1fx) %s\n", p.subject.c_str(), ratio, measure, p.limit,
                        ratio <= p.limit ? "ok" : "OVER");
        else
            std::printf("  %-52s %6.2fx %s  (for information)\n", p.subject.c_str(), ratio, measure);
    }
    if (m_after)
        m_after(*this);
}

double RatioReporter::counter(const std::string &name) const
{
    const auto c = m_counters.find(name);
    return c == m_counters.end() ? 0 : c->second;
}

int RunWindowBenchmarks(int argc, char **argv, MessageService &messages, const std::function<void()> &registerAll,
                        RatioReporter &reporter)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform's notes ("does not support raise()") would bury the results.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    static SystemClock clock;
    static ReturningModalRunner modal;
    Services &s = services();
    s.clock = &clock;
    s.messages = &messages;
    s.modal = &modal;
    s.printers = &printers;
    registerAllWindows(Forms::instance());
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace prdx::bench
