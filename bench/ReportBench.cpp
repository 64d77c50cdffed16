// The statistics report of the order query window at 10,000 and 100,000
// lines, printed through the real printers: into a PDF file (no default
// printer), and onto a default printer, a paused queue of a CUPS server of
// the run's own that keeps every job. Each against a floor that draws the
// same pages into the same printer one by one; and the peak memory of each
// size on each path measured in a process of its own (its VmHWM).
#include "BenchData.h"
#include "BenchRun.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/QtPrinter.h"
#include "support/PrivateCups.h"
#include "tracking/QuantityTotal.h"
#include "tracking/StatisticsReport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace prdx::bench {
namespace {

constexpr int MillionLines = 1000000;

UnexpectedMessages messages;

QString database()
{
    return orderLinesFolder(MillionLines) + QStringLiteral("/prdx.db");
}

// Each print goes to a new PDF file in a folder of the run.
class PdfPrinters : public PrinterFactory
{
public:
    std::unique_ptr<Printer> create() override
    {
        return QtPrinter::toPdf(m_dir.filePath(QStringLiteral("report.pdf")), false);
    }
    qint64 lastSize() const { return QFileInfo(m_dir.filePath(QStringLiteral("report.pdf"))).size(); }

private:
    QTemporaryDir m_dir;
};

// The default printer: a paused queue of a CUPS server of the run's own.
// The document waits under prints/ of a program folder of its own.
class CupsPrinters : public PrinterFactory
{
public:
    CupsPrinters()
        : m_cups(m_dir.path())
    {
        services().programFolder = m_dir.path();
    }
    QString failure() const { return m_cups.failure(); }
    const test::PrivateCups &server() const { return m_cups; }
    std::unique_ptr<Printer> create() override { return QtPrinter::onDefaultPrinter(m_dir.path()); }

private:
    QTemporaryDir m_dir;
    test::PrivateCups m_cups;
};

// What the report job does: selects the first `lines` lines on a connection
// of its own and prints them.
Status printReport(int lines)
{
    auto db = Database::open(database());
    RecordSet selected(db.get(), QStringLiteral("scrwb"), QStringLiteral("where rowid <= ?"), {lines});
    if (Status s = selected.refresh(); !s)
        return s;
    QString notice;
    return PrintStatisticsReport(selected, {QDate(2024, 3, 5), QDate(2024, 3, 5)}, notice);
}

// The floor: the eight report fields stepped by the sqlite3 library, each
// page made from its 30 lines and drawn into the same PDF printer as it is made.
class BarePages : public PageSource
{
public:
    BarePages(sqlite3 *db, int lines)
    {
        sqlite3_prepare_v2(db, "select bh, mc, gg, dw, sl, jhq, czr, bz from scrwb where rowid <= ? order by rowid", -1,
                           &m_st, nullptr);
        sqlite3_bind_int(m_st, 1, lines);
        m_more = step();
    }
    ~BarePages() override { sqlite3_finalize(m_st); }
    bool next(PageItems &page) override
    {
        if (m_done)
            return false;
        std::vector<OrderLineBuffer> rows;
        while (m_more && int(rows.size()) < ReportRowsPerPage) {
            rows.push_back(m_line);
            m_total.add(m_line.sl);
            m_more = step();
        }
        m_done = !m_more;
        page = StatisticsReportPage({QDate(2024, 3, 5), QDate(2024, 3, 5)}, m_page++, rows,
                                    m_done && !rows.empty() ? std::optional<QString>(m_total.text()) : std::nullopt);
        return true;
    }

private:
    bool step()
    {
        if (sqlite3_step(m_st) != SQLITE_ROW)
            return false;
        QString *fields[] = {&m_line.bh, &m_line.mc,  &m_line.gg,  &m_line.dw,
                             &m_line.sl, &m_line.jhq, &m_line.czr, &m_line.bz};
        for (int c = 0; c < 8; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
            *fields[c] = QString::fromUtf8(text, sqlite3_column_bytes(m_st, c));
        }
        m_line.jhq = DisplayDate(m_line.jhq);
        return true;
    }

    sqlite3_stmt *m_st = nullptr;
    OrderLineBuffer m_line;
    QuantityTotal m_total;
    bool m_more = false;
    bool m_done = false;
    int m_page = 0;
};

// The floor: the same pages drawn one by one into the printer `printers` makes,
// under the report's name, so that its job and PDF are named alike.
Status printFloor(int lines, PrinterFactory &printers)
{
    Sqlite db(database());
    BarePages pages(db.db, lines);
    std::unique_ptr<Printer> printer = printers.create();
    printer->setDocumentName(QStringLiteral("统计报表"));
    return printer->print(pages);
}

enum class Path
{
    Pdf,
    Printer,
};

// The printers of each path, made once for the run.
PrinterFactory &printersOf(Path path)
{
    static PdfPrinters pdfs;
    if (path == Path::Pdf)
        return pdfs;
    static CupsPrinters cups;
    if (!cups.failure().isEmpty())
        std::fprintf(stderr, "no print server for the printer path: %s\n", qPrintable(cups.failure()));
    return cups;
}

// Each print the printer path told done, in order, by what printed it:
// the queue must hold each as a job with its whole document. A print that
// quietly went to a PDF under prints/ would time the wrong thing.
struct SentPrint
{
    std::string by;
    int lines = 0;
};
std::vector<SentPrint> sentToQueue;

void BM_Report(benchmark::State &state, int lines, Path path)
{
    services().printers = &printersOf(path);
    for (auto _ : state) {
        if (const Status s = printReport(lines); !s)
            state.SkipWithError(s.message().toUtf8().constData());
        else if (path == Path::Printer)
            sentToQueue.push_back({"report", lines});
    }
    state.counters["lines"] = lines;
}

void BM_ReportFloor(benchmark::State &state, int lines, Path path)
{
    for (auto _ : state) {
        if (const Status s = printFloor(lines, printersOf(path)); !s)
            state.SkipWithError(s.message().toUtf8().constData());
        else if (path == Path::Printer)
            sentToQueue.push_back({"floor", lines});
    }
}

// What the private queue holds against the prints told done: a job each, in
// the same order, whose document has every page of its lines. A job between
// them that matches none (one a failed print left) is counted apart.
void reportQueue()
{
    if (sentToQueue.empty())
        return;
    const auto &cups = static_cast<const CupsPrinters &>(printersOf(Path::Printer));
    const std::vector<test::PrivateCups::Job> jobs = cups.server().jobs();
    const auto pagesOf = [](int lines) { return (lines + ReportRowsPerPage - 1) / ReportRowsPerPage; };
    struct Seen
    {
        int told = 0;
        int whole = 0; // a job with its document and every page
        qint64 smallest = -1;
        qint64 largest = -1;
    };
    std::map<std::pair<std::string, int>, Seen> seen;
    for (const SentPrint &p : sentToQueue)
        ++seen[{p.by, p.lines}].told;
    size_t next = 0;
    int unmatched = 0;
    for (const test::PrivateCups::Job &job : jobs) {
        const int pages = job.document.isEmpty() ? -1 : test::PdfPageCount(job.document);
        if (next >= sentToQueue.size() || pages != pagesOf(sentToQueue[next].lines)) {
            ++unmatched;
            continue;
        }
        const SentPrint &p = sentToQueue[next++];
        Seen &s = seen[{p.by, p.lines}];
        ++s.whole;
        const qint64 size = QFileInfo(job.document).size();
        s.smallest = s.smallest < 0 ? size : qMin(s.smallest, size);
        s.largest = qMax(s.largest, size);
    }
    std::printf("\nThe private queue: %zu prints told done, %zu jobs held, %d matching none of them %s\n",
                sentToQueue.size(), jobs.size(), unmatched, next == sentToQueue.size() ? "ok" : "MISSING");
    for (const auto &[key, s] : seen) {
        std::printf("  %-6s %6d lines: %d prints, %d jobs with all %d pages (%.2f-%.2f MB) %s\n", key.first.c_str(),
                    key.second, s.told, s.whole, pagesOf(key.second), s.smallest / 1e6, s.largest / 1e6,
                    s.whole == s.told ? "ok" : "MISSING");
    }
}

const std::vector<RatioPair> Pairs = {
    {"Report/10k_lines", "Report/floor_pages_one_by_one/10k_lines", 1.5},
    {"Report/100k_lines", "Report/floor_pages_one_by_one/100k_lines", 1.5},
    {"Report/printer/10k_lines", "Report/printer/floor_pages_one_by_one/10k_lines", 1.5},
    {"Report/printer/100k_lines", "Report/printer/floor_pages_one_by_one/100k_lines", 1.5},
};

void registerAll()
{
    using benchmark::RegisterBenchmark;
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
    for (const Path path : {Path::Pdf, Path::Printer}) {
        const std::string on = path == Path::Pdf ? "Report/" : "Report/printer/";
        ms(RegisterBenchmark((on + "10k_lines").c_str(), BM_Report, 10000, path)->Iterations(2));
        ms(RegisterBenchmark((on + "floor_pages_one_by_one/10k_lines").c_str(), BM_ReportFloor, 10000, path)
               ->Iterations(2));
        ms(RegisterBenchmark((on + "100k_lines").c_str(), BM_Report, 100000, path)->Iterations(1));
        ms(RegisterBenchmark((on + "floor_pages_one_by_one/100k_lines").c_str(), BM_ReportFloor, 100000, path)
               ->Iterations(1));
    }
}

// ---- Peak memory, each size in a process of its own -------------------------

// The process's peak resident memory. VmHWM rather than getrusage's
// ru_maxrss: Linux keeps ru_maxrss across fork and exec, so a child would
// report its parent's peak.
double peakMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024; // kB
    }
    return -1;
}

// The peak memory of a child process that prints `lines` lines on `path`
// (`floor`: the floor).
double peakOfChild(const char *self, int lines, Path path, bool floor)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self),
                {QStringLiteral("--peak-of=%1").arg(lines),
                 path == Path::Pdf ? QStringLiteral("--pdf") : QStringLiteral("--printer"),
                 floor ? QStringLiteral("--floor") : QString()});
    child.waitForFinished(-1);
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble();
}

void reportPeaks(const char *self)
{
    std::printf("\nPeak memory of the report (each size in its own process, VmHWM):\n");
    for (const Path path : {Path::Pdf, Path::Printer}) {
        const double small = peakOfChild(self, 10000, path, false);
        const double large = peakOfChild(self, 100000, path, false);
        const double floorSmall = peakOfChild(self, 10000, path, true);
        const double floorLarge = peakOfChild(self, 100000, path, true);
        const double growth = small > 0 ? large / small : 0;
        std::printf("  %s: 10k lines %.1f MB, 100k lines %.1f MB: %.2fx (limit 1.5x) %s\n",
                    path == Path::Pdf ? "PDF file" : "printer (CUPS)", small, large, growth,
                    growth > 0 && growth <= 1.5 ? "ok" : "OVER");
        std::printf("    floor: 10k lines %.1f MB, 100k lines %.1f MB\n", floorSmall, floorLarge);
    }
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    using namespace prdx::bench;
    // A child that measures one size's peak memory and prints it.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak-of=", 10) == 0) {
            const int lines = std::atoi(argv[i] + 10);
            const Path path = i + 1 < argc && std::strcmp(argv[i + 1], "--printer") == 0 ? Path::Printer : Path::Pdf;
            const bool floor = i + 2 < argc && std::strcmp(argv[i + 2], "--floor") == 0;
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            prdx::PrinterFactory &printers = printersOf(path);
            prdx::services().printers = &printers;
            const prdx::Status s = floor ? printFloor(lines, printers) : printReport(lines);
            std::printf("%.1f\n", s ? peakMB() : -1.0);
            return s ? 0 : 1;
        }
    }
    const char *self = argv[0];
    RatioReporter reporter(Pairs, [self](const RatioReporter &) {
        reportQueue();
        reportPeaks(self);
    });
    return RunWindowBenchmarks(argc, argv, messages, registerAll, reporter);
}
