#include "platform/ui/DataGrid.h"
#include "platform/ui/LongJob.h"
#include "platform/ui/QtPrinter.h"
#include "support/CupsFixture.h"
#include "support/CupsRelay.h"
#include "tracking/OrderLines.h"
#include "tracking/Scrwdcz.h"

#include <QDir>
#include <QTimer>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// The statistics report of the order query window on the real printer: a
// private CUPS server whose paused default queue keeps every job.
class ReportOnPrinterTest : public CupsFixture
{
protected:
    // `n` order lines, 30 to a page of the report.
    void addLines(int n)
    {
        ASSERT_TRUE(db().transaction([&] {
            for (int i = 1; i <= n; ++i)
                insert(u"scrwb"_s, orderLine({{"bh", QString::number(i)}, {"sl", u"2"_s}}));
            return Status();
        }));
    }
    Scrwdcz *openQuery()
    {
        auto *w = static_cast<Scrwdcz *>(open(u"scrwdcz"_s));
        EXPECT_TRUE(w);
        return w;
    }
    // 打印 with `told` expected, then the window closed.
    void printReport(const QString &told)
    {
        Scrwdcz *w = openQuery();
        messages.expect(told);
        click(w, u"Command5"_s);
        processEvents();
        w->unloadForm();
        processEvents();
    }
};

// Without a printer the report's PDF of the same lines.
class PdfPrinters : public PrinterFactory
{
public:
    explicit PdfPrinters(QString path)
        : m_path(std::move(path))
    {
    }
    std::unique_ptr<Printer> create() override { return QtPrinter::toPdf(m_path, false); }

private:
    QString m_path;
};

// The whole report is one job with every page of its PDF; stopped at half
// it sends no job and says so.
TEST_F(ReportOnPrinterTest, TheWholeReportIsOneJobWithEveryPageAndOneCancelledAtHalfSendsNothing)
{
    addLines(3'001);

    jobs.cancelAfter(1'500);
    printReport(u"打印已取消"_s);
    EXPECT_TRUE(cups->jobs().empty()) << "no page of the half-drawn report reached the printer";
    EXPECT_TRUE(printsFolderFiles().isEmpty()) << "no temporary document is left";

    printReport(u"打印结束，按确定后退出"_s);
    const auto queued = cups->jobs();
    ASSERT_EQ(queued.size(), 1u);

    PdfPrinters pdf(path(u"report.pdf"_s));
    services().printers = &pdf;
    printReport(u"打印结束，按确定后退出"_s);
    const int pdfPages = PdfPageCount(path(u"report.pdf"_s));
    EXPECT_EQ(pdfPages, 101) << "30 lines to a page";
    EXPECT_EQ(PdfPageCount(queued[0].document), pdfPages);
    EXPECT_TRUE(printsFolderFiles().isEmpty());
}

// The report begins finishing as its whole document goes to the printer: a
// cancel a moment before sends nothing and is told; one a moment after is
// refused, and the whole report is printed and told done.
TEST_F(ReportOnPrinterTest, ACancelJustBeforeTheHandOverSendsNothingAndOneJustAfterIsRefused)
{
    addLines(95);
    using At = ScriptedJobs::AtFinishing;
    for (const At at : {At::CancelJustBefore, At::CancelJustAfter}) {
        const bool done = at == At::CancelJustAfter;
        SCOPED_TRACE(done ? "just after" : "just before");
        jobs.atFinishing(at);
        printReport(done ? u"打印结束，按确定后退出"_s : u"打印已取消"_s);
        ASSERT_FALSE(jobs.ran.empty());
        EXPECT_EQ(jobs.ran.back().cancelRefused, done);
        EXPECT_EQ(cups->jobs().size(), done ? 1u : 0u);
        EXPECT_TRUE(printsFolderFiles().isEmpty());
    }
    ASSERT_EQ(cups->jobs().size(), 1u);
    EXPECT_EQ(PdfPageCount(cups->jobs()[0].document), 4);
}

// A printer that refuses the job, or a print server gone once the printer
// was chosen: the report says that printing failed and why, never that it
// ended.
TEST_F(ReportOnPrinterTest, AJobThePrinterDoesNotTakeIsToldAsAFailure)
{
    addLines(95);
    const QString queue = cups->queue();
    ASSERT_TRUE(cups->refuseJobs()) << cups->failure().toStdString();
    printReport(u"打印失败：打印机 %1 拒绝了打印任务：打印机现在不接受新的打印任务"_s.arg(queue));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().icon, Icon::Critical);

    ServerGoneAfterChoosing gone(*cups);
    services().printers = &gone;
    printReport(u"打印失败：无法把打印任务交给打印机 %1：无法连接到打印服务（CUPS）"_s.arg(queue));
    EXPECT_TRUE(cups->spooledDocuments().isEmpty());
    EXPECT_TRUE(printsFolderFiles().isEmpty());
}

// The report is told printed only on the server's answer that it holds the
// whole document: a lost answer is asked again; where the server cannot be
// asked, the report says that it is not known, never that it ended.
TEST_F(ReportOnPrinterTest, AReportIsToldPrintedOnlyWhenTheServerSaysItHoldsIt)
{
    addLines(95);
    QtJobRunner runner;
    services().jobs = &runner;
    const QString queue = cups->queue();
    const struct
    {
        const char *name;
        CupsRelay::Behaviour document;
        bool pauseOnceStalled;
        QString told; // %2: the newest job's number
        bool printed;
    } cases[] = {
        {"the answer is lost, and the server asked again holds the report", CupsRelay::Behaviour::LoseAnswer, false,
         u"打印结束，按确定后退出"_s, true},
        {"the report stalls and the server cannot be asked again", CupsRelay::Behaviour::Stall, true,
         u"打印失败：无法确认打印机 %1 是否收到了打印任务（作业 %2）：打印服务（CUPS）没有响应。"
         u"请先查看打印机是否已打印，再决定是否重新打印。"_s.arg(queue),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t printingBefore = jobsThatWouldPrint().size();
        CupsRelay relay(folder(), *cups);
        ASSERT_TRUE(relay.failure().isEmpty()) << relay.failure().toStdString();
        relay.setNextDocument(c.document);
        std::unique_ptr<QTimer> pauseOnceStalled;
        if (c.pauseOnceStalled)
            pauseOnceStalled = pauseOnceDocumentMet(relay);
        Scrwdcz *w = openQuery();
        messages.expectAny();
        click(w, u"Command5"_s);
        cups->resume();
        w->unloadForm();
        processEvents();

        const int newest = newestJob();
        ASSERT_GT(newest, 0);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, WithJob(c.told, newest));
        const auto printable = jobsThatWouldPrint();
        ASSERT_EQ(printable.size(), printingBefore + (c.printed ? 1 : 0));
        if (c.printed) {
            EXPECT_EQ(printable.back().name, u"澄屿生产管理 - 统计报表"_s);
            EXPECT_EQ(PdfPageCount(printable.back().document), 4);
        }
        EXPECT_TRUE(printsFolderFiles().isEmpty());
    }
}

} // namespace
} // namespace prdx::test
