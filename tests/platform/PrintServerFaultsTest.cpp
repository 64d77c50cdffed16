#include "platform/PrintPage.h"
#include "platform/PrintServer.h"
#include "platform/ui/QtPrinter.h"
#include "support/CupsFixture.h"
#include "support/CupsRelay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cups/cups.h>
#include <future>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

// A print server that stops answering, dies or loses its answer while the
// program talks to it: each print is over within a bounded time, and what
// it is told is what the queue holds.
class PrintServerFaultsTest : public CupsFixture
{
protected:
    // Three pages: a document of some tens of kilobytes, more than a relay
    // lets through when it cuts a request short.
    static std::vector<PageItems> document()
    {
        std::vector<PageItems> pages;
        for (int p = 1; p <= 3; ++p) {
            PageItems page;
            for (int line = 0; line < 40; ++line)
                page.push_back(
                    PageText{855, 855 + 300.0 * line, 12, u"第%1页 第%2行 轴承 6205"_s.arg(p).arg(line), false});
            pages.push_back(std::move(page));
        }
        return pages;
    }
};

TEST_F(PrintServerFaultsTest, AServerThatStopsOrLosesItsAnswerIsToldWhatTheQueueHolds)
{
    const QString queue = cups->queue();
    enum class Queue
    {
        Nothing,    // no job that would print
        WholeJob,   // one new job with the whole document, that prints
        NewJobGone, // the new job is cancelled
    };
    const struct
    {
        const char *name;
        CupsRelay::Behaviour document;
        bool pauseBefore = false;
        bool pauseAtHandOver = false;
        bool pauseOnceStalled = false;
        // What the print is told, from the newest job's number (empty: printed).
        std::function<QString(int)> told;
        Queue after;
    } cases[] = {
        {"the server stopped before the print", CupsRelay::Behaviour::Pass, true, false, false,
         [](int) { return u"无法找到默认打印机：打印服务（CUPS）没有响应"_s; }, Queue::Nothing},
        {"the server stopped as the document is handed over", CupsRelay::Behaviour::Pass, false, true, false,
         [&](int) { return u"无法把打印任务交给打印机 %1：打印服务（CUPS）没有响应"_s.arg(queue); }, Queue::Nothing},
        {"the server stops answering in the middle of the document", CupsRelay::Behaviour::Stall, false, false, false,
         [&](int job) {
             return u"无法把打印任务交给打印机 %1：打印服务（CUPS）没有响应（作业 %2 已取消）"_s.arg(queue).arg(job);
         },
         Queue::NewJobGone},
        {"the connection breaks in the middle of the document", CupsRelay::Behaviour::CutRequest, false, false, false,
         [&](int job) {
             return u"无法把打印任务交给打印机 %1：与打印服务（CUPS）的连接中断（作业 %2 已取消）"_s.arg(queue).arg(
                 job);
         },
         Queue::NewJobGone},
        {"the answer to the whole document is lost", CupsRelay::Behaviour::LoseAnswer, false, false, false,
         [](int) { return QString(); }, Queue::WholeJob},
        {"the document stalls and the server cannot be asked again", CupsRelay::Behaviour::Stall, false, false, true,
         [&](int job) {
             return u"无法确认打印机 %1 是否收到了打印任务（作业 %2）：打印服务（CUPS）没有响应。"
                    u"请先查看打印机是否已打印，再决定是否重新打印。"_s.arg(queue)
                        .arg(job);
         },
         Queue::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int jobBefore = newestJob();
        const size_t printingBefore = jobsThatWouldPrint().size();
        CupsRelay relay(folder(), *cups);
        ASSERT_TRUE(relay.failure().isEmpty()) << relay.failure().toStdString();
        relay.setNextDocument(c.document);
        AtHandOver pausing([&] { cups->pause(); });
        if (c.pauseAtHandOver)
            services().printers = &pausing;
        if (c.pauseBefore)
            cups->pause();

        QElapsedTimer took;
        took.start();
        auto printing = std::async(std::launch::async, [] {
            QString notice;
            return PrintPages(document(), notice, u"统计报表"_s);
        });
        if (c.pauseOnceStalled) {
            ASSERT_TRUE(relay.waitForDocument(10000));
            cups->pause();
        }
        const Status s = printing.get();
        const qint64 elapsed = took.elapsed();
        cups->resume();
        services().printers = &realPrinters;

        // Bounded: the document's wait, then the question asked again.
        EXPECT_LT(elapsed, 3 * AnswerLimitMilliseconds + 2000);
        const int newest = newestJob();
        const QString told = c.told(newest);
        if (told.isEmpty()) {
            EXPECT_TRUE(s.ok()) << s.message().toStdString();
        } else {
            EXPECT_FALSE(s.ok());
            EXPECT_EQ(s.message(), told);
        }
        const auto printable = jobsThatWouldPrint();
        switch (c.after) {
        case Queue::Nothing:
            EXPECT_EQ(printable.size(), printingBefore) << "no new job that would print";
            break;
        case Queue::WholeJob:
            ASSERT_EQ(printable.size(), printingBefore + 1);
            EXPECT_GT(printable.back().id, jobBefore);
            EXPECT_EQ(printable.back().documents, 1);
            EXPECT_EQ(PdfPageCount(printable.back().document), 3);
            break;
        case Queue::NewJobGone: {
            EXPECT_EQ(printable.size(), printingBefore);
            ASSERT_GT(newest, jobBefore);
            const auto all = cups->jobs();
            EXPECT_EQ(all.back().state, IPP_JSTATE_CANCELED);
            break;
        }
        }
        EXPECT_TRUE(printsFolderFiles().isEmpty()) << "neither the waiting document nor a PDF";
    }
}

// Nothing there to ask is no printer: the PDF under prints/ as ever. A
// server that answers that it has no default printer is the same.
TEST_F(PrintServerFaultsTest, WithoutAPrintServiceOrADefaultPrinterThePrintIsAPdf)
{
    const struct
    {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"the server answers that there is no default printer",
         [&] {
             QProcess remove;
             remove.start(u"lpadmin"_s, {u"-x"_s, cups->queue()});
             ASSERT_TRUE(remove.waitForFinished(20000));
             ASSERT_EQ(remove.exitCode(), 0) << remove.readAllStandardError().toStdString();
         }},
        {"no print service runs", [&] { cups->stop(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        QString notice;
        const Status s = PrintPages(document(), notice);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        EXPECT_TRUE(notice.startsWith(u"没有找到默认打印机，打印内容已保存为 PDF 文件：\n"_s)) << notice.toStdString();
        EXPECT_EQ(PdfPageCount(notice.section(u'\n', 1)), 3);
    }
}

// The queue lists the job by the program's name and the document's, with
// the paper and sides it was sent with.
TEST_F(PrintServerFaultsTest, TheJobIsNamedForTheProgramAndTheDocumentWithItsPaperAndSides)
{
    const struct
    {
        QString document;
        QString listed;
    } cases[] = {
        {u"生产任务单 0012"_s, u"澄屿生产管理 - 生产任务单 0012"_s},
        {u"统计报表"_s, u"澄屿生产管理 - 统计报表"_s},
        {QString(), u"澄屿生产管理"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.listed.toStdString());
        QString notice;
        const Status s = PrintPages(document(), notice, c.document);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        const auto queued = cups->jobs();
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued.back().name, c.listed);
        EXPECT_EQ(queued.back().media, u"iso_a4_210x297mm"_s);
        EXPECT_EQ(queued.back().sides, u"one-sided"_s);
        EXPECT_EQ(queued.back().documents, 1);
    }
}

// A job whose document's answer was lost is asked after: it is printed only
// where the server holds its whole document and will print it by itself;
// else it is cancelled and told failed; what cannot be learned is told so.
TEST_F(PrintServerFaultsTest, AJobWhoseAnswerWasLostIsPrintedOnlyWhereItHoldsItsWholeDocument)
{
    const QString pdf = path(u"order.pdf"_s);
    {
        auto printer = QtPrinter::toPdf(pdf, false);
        QString notice;
        ListedPages pages(document());
        ASSERT_TRUE(printer->print(pages).ok());
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray queue = cups->queue().toUtf8();
    // A job made on the server, its document sent as the last one or not
    // (a server that ended before it recorded it so), or none.
    enum class Document
    {
        None,
        WholeAndLast,
        KeptButNotLast,
    };
    const auto makeJob = [&](Document document) {
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), "澄屿生产管理", 0, nullptr);
        EXPECT_GT(job, 0) << cupsLastErrorString();
        if (document != Document::None) {
            EXPECT_EQ(cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, "澄屿生产管理", CUPS_FORMAT_PDF,
                                        document == Document::WholeAndLast),
                      HTTP_STATUS_CONTINUE);
            EXPECT_EQ(cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())),
                      HTTP_STATUS_CONTINUE);
            EXPECT_LE(cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()), IPP_STATUS_OK_CONFLICTING);
        }
        return job;
    };
    const QString failure = u"无法把打印任务交给打印机 %1：与打印服务（CUPS）的连接中断"_s.arg(cups->queue());
    const auto notKnown = [&](int job, const QString &why) {
        return u"无法确认打印机 %1 是否收到了打印任务（作业 %2）：%3。请先查看打印机是否已打印，再决定是否重新打印。"_s
            .arg(cups->queue())
            .arg(job)
            .arg(why);
    };
    const struct
    {
        const char *name;
        Document document;
        std::function<void()> server; // what becomes of the server before it is asked
        bool printed;
        std::optional<ipp_jstate_t> state; // the job's state after; none: not asked
        std::function<QString(int)> told;  // for a print not done
    } cases[] = {
        {"the whole document, the last", Document::WholeAndLast, [] {}, true, IPP_JSTATE_PENDING, {}},
        {"a document kept, the job still waiting for it", Document::KeptButNotLast, [] {}, false, IPP_JSTATE_CANCELED,
         [&](int) { return failure; }},
        {"no document", Document::None, [] {}, false, IPP_JSTATE_CANCELED, [&](int) { return failure; }},
        {"the server does not answer", Document::WholeAndLast, [&] { cups->pause(); }, false, std::nullopt,
         [&](int job) { return notKnown(job, u"打印服务（CUPS）没有响应"_s); }},
        {"the server is gone", Document::None, [&] { cups->stop(); }, false, std::nullopt,
         [&](int job) { return notKnown(job, u"无法连接到打印服务（CUPS）"_s); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int job = makeJob(c.document);
        c.server();
        const Status s = SettleUnansweredJob(cups->queue(), job, u"澄屿生产管理"_s, failure);
        cups->resume();
        if (c.printed) {
            EXPECT_TRUE(s.ok()) << s.message().toStdString();
        } else {
            EXPECT_FALSE(s.ok());
            EXPECT_EQ(s.message(), c.told(job));
        }
        if (c.state) {
            const auto all = cups->jobs();
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all.back().id, job);
            EXPECT_EQ(all.back().state, *c.state);
        }
    }
    // A job the server does not have prints nothing.
    ASSERT_TRUE(cups->restart()) << cups->failure().toStdString();
    const Status gone = SettleUnansweredJob(cups->queue(), 9999, u"澄屿生产管理"_s, failure);
    EXPECT_EQ(gone.message(), failure);
}

} // namespace
} // namespace prdx::test
