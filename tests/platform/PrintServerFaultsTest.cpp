#include "platform/PrintPage.h"
#include "platform/PrintServer.h"
#include "platform/ui/QtPrinter.h"
#include "support/CupsFixture.h"
#include "support/CupsRelay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <atomic>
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
    const auto notKnown = [&](int job) {
        return u"无法确认打印机 %1 是否收到了打印任务（作业 %2）：打印服务（CUPS）没有响应。"
               u"请先查看打印机是否已打印，再决定是否重新打印。"_s.arg(queue)
                   .arg(job);
    };
    const struct
    {
        const char *name;
        CupsRelay::Behaviour document;
        bool pauseBefore = false;
        bool pauseAtHandOver = false;
        bool pauseOnceMet = false; // once the document's request met its behaviour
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
        {"only the head of the answer to the whole document comes", CupsRelay::Behaviour::AnswerHeadOnly, false, false,
         false, [](int) { return QString(); }, Queue::WholeJob},
        {"the server stops as the head of its answer has come", CupsRelay::Behaviour::AnswerHeadOnly, false, false,
         true, notKnown, Queue::WholeJob},
        {"the document stalls and the server cannot be asked again", CupsRelay::Behaviour::Stall, false, false, true,
         notKnown, Queue::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int jobBefore = newestJob();
        const size_t printingBefore = jobsThatWouldPrint().size();
        CupsRelay relay(folder(), *cups);
        ASSERT_TRUE(relay.failure().isEmpty()) << relay.failure().toStdString();
        relay.setNextDocument(c.document);
        // The bound is on the waits, not on the drawing before them: it runs
        // from the hand-over (from the start where the lookup fails).
        QElapsedTimer waited;
        waited.start();
        std::atomic<bool> handedOver = false;
        AtHandOver timing([&] {
            waited.start();
            handedOver = true;
            if (c.pauseAtHandOver)
                cups->pause();
        });
        services().printers = &timing;
        if (c.pauseBefore)
            cups->pause();

        auto printing = std::async(std::launch::async, [] {
            QString notice;
            return PrintPages(document(), notice, u"统计报表"_s);
        });
        if (c.pauseOnceMet) {
            ASSERT_TRUE(relay.waitForDocument(10000));
            cups->pause();
        }
        const Status s = printing.get();
        const qint64 elapsed = waited.elapsed();
        cups->resume();
        services().printers = &realPrinters;

        // One limit for the document's whole answer, one more to ask again;
        // a request stalled from its start adds the second libcups waits
        // for a "100 Continue" on its own.
        EXPECT_EQ(handedOver, !c.pauseBefore);
        const qint64 continueWait = c.document == CupsRelay::Behaviour::Stall ? 1000 : 0;
        EXPECT_LT(elapsed, 2 * AnswerLimitMilliseconds + 1000 + continueWait);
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
            ASSERT_FALSE(all.empty());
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

// A job made on the server as a print of the program's does: its document
// sent as the last one or not (a server that ended before it recorded it
// so), or none.
class SettleTest : public PrintServerFaultsTest
{
protected:
    enum class Document
    {
        None,
        WholeAndLast,
        KeptButNotLast,
    };

    void SetUp() override
    {
        PrintServerFaultsTest::SetUp();
        const QString pdf = path(u"order.pdf"_s);
        auto printer = QtPrinter::toPdf(pdf, false);
        ListedPages pages(document());
        ASSERT_TRUE(printer->print(pages).ok());
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        m_bytes = file.readAll();
    }

    int makeJob(Document document, const QString &name = JobName)
    {
        const QByteArray queue = cups->queue().toUtf8();
        const QByteArray title = name.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), 0, nullptr);
        EXPECT_GT(job, 0) << cupsLastErrorString();
        if (document != Document::None) {
            EXPECT_EQ(cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(), CUPS_FORMAT_PDF,
                                        document == Document::WholeAndLast),
                      HTTP_STATUS_CONTINUE);
            EXPECT_EQ(cupsWriteRequestData(CUPS_HTTP_DEFAULT, m_bytes.constData(), size_t(m_bytes.size())),
                      HTTP_STATUS_CONTINUE);
            EXPECT_LE(cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()), IPP_STATUS_OK_CONFLICTING);
        }
        return job;
    }

    std::optional<PrivateCups::Job> jobNumbered(int id) const
    {
        for (const PrivateCups::Job &job : cups->jobs()) {
            if (job.id == id)
                return job;
        }
        return std::nullopt;
    }

    QString failure() const
    {
        return u"无法把打印任务交给打印机 %1：与打印服务（CUPS）的连接中断"_s.arg(cups->queue());
    }
    QString notKnown(int job, const QString &why) const
    {
        return u"无法确认打印机 %1 是否收到了打印任务（作业 %2）：%3。请先查看打印机是否已打印，再决定是否重新打印。"_s
            .arg(cups->queue())
            .arg(job)
            .arg(why);
    }

    static inline const QString JobName = u"澄屿生产管理 - 生产任务单 0012"_s;

private:
    QByteArray m_bytes;
};

// A job whose document's answer was lost is asked after: it is printed only
// where it is this print's own and will print by itself, a job held for good
// released first; else it is cancelled and told failed; a job that is not
// this print's, or that the server no longer has, is told as not known and
// left as it is; what cannot be learned is told so.
TEST_F(SettleTest, AJobWhoseAnswerWasLostIsPrintedOnlyWhereItIsThisPrintsAndWillPrint)
{
    const struct
    {
        const char *name;
        Document document;
        QString jobName = JobName;
        // What becomes of the job and its server before it is asked.
        std::function<void(int)> server = [](int) {};
        bool printed = false;
        std::optional<ipp_jstate_t> state; // the job's state after; none: not asked
        std::function<QString(int)> told;  // for a print not done
    } cases[] = {
        {"the whole document, the last", Document::WholeAndLast, JobName, [](int) {}, true, IPP_JSTATE_PENDING, {}},
        {"a document kept, the job still waiting for it",
         Document::KeptButNotLast,
         JobName,
         [](int) {},
         true,
         IPP_JSTATE_PENDING,
         {}},
        {"a document kept, the server killed and started again: held for good",
         Document::KeptButNotLast,
         JobName,
         [&](int job) {
             cups->kill();
             ASSERT_TRUE(cups->restart()) << cups->failure().toStdString();
             const auto held = jobNumbered(job);
             ASSERT_TRUE(held);
             EXPECT_EQ(held->state, IPP_JSTATE_HELD) << "the fault as a crash leaves it";
         },
         true,
         IPP_JSTATE_PENDING,
         {}},
        {"no document", Document::None, JobName, [](int) {}, false, IPP_JSTATE_CANCELED,
         [&](int) { return failure(); }},
        {"the job cancelled meanwhile", Document::WholeAndLast, JobName,
         [&](int job) {
             ASSERT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, cups->queue().toUtf8().constData(), job, 0), IPP_STATUS_OK);
         },
         false, IPP_JSTATE_CANCELED, [&](int) { return failure(); }},
        {"the number is another print's", Document::WholeAndLast, u"别的程序 - 送货单"_s, [](int) {}, false,
         IPP_JSTATE_PENDING, [&](int job) { return notKnown(job, u"这个作业编号已属于另一个打印任务"_s); }},
        {"the server does not answer", Document::WholeAndLast, JobName, [&](int) { cups->pause(); }, false,
         std::nullopt, [&](int job) { return notKnown(job, u"打印服务（CUPS）没有响应"_s); }},
        {"the server is gone", Document::None, JobName, [&](int) { cups->stop(); }, false, std::nullopt,
         [&](int job) { return notKnown(job, u"无法连接到打印服务（CUPS）"_s); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!cups->pid()) {
            ASSERT_TRUE(cups->restart()) << cups->failure().toStdString();
        }
        const int job = makeJob(c.document, c.jobName);
        c.server(job);
        const Status s = SettleUnansweredJob(cups->queue(), job, JobName, failure());
        cups->resume();
        if (c.printed) {
            EXPECT_TRUE(s.ok()) << s.message().toStdString();
        } else {
            EXPECT_FALSE(s.ok());
            EXPECT_EQ(s.message(), c.told(job));
        }
        if (c.state) {
            const auto after = jobNumbered(job);
            ASSERT_TRUE(after);
            EXPECT_EQ(after->state, *c.state);
            if (c.printed) {
                EXPECT_EQ(after->documents, 1);
            }
        }
    }
    // A job the server does not have: nobody can tell whether it printed.
    ASSERT_TRUE(cups->restart()) << cups->failure().toStdString();
    EXPECT_EQ(SettleUnansweredJob(cups->queue(), 9999, JobName, failure()).message(),
              notKnown(9999, u"打印服务中已没有这个作业"_s));
}

// A server starting again when it is asked is asked again until it answers,
// within the limit.
TEST_F(SettleTest, AServerStartingAgainIsAskedUntilItAnswers)
{
    SetPrintServerAnswerLimit(15000);
    const int job = makeJob(Document::WholeAndLast);
    cups->stop();
    auto settling =
        std::async(std::launch::async, [&] { return SettleUnansweredJob(cups->queue(), job, JobName, failure()); });
    QThread::msleep(500);
    ASSERT_TRUE(cups->restart()) << cups->failure().toStdString();
    const Status s = settling.get();
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(jobNumbered(job).value_or(PrivateCups::Job{}).state, IPP_JSTATE_PENDING);
}

// A job that has printed is printed, whether the server keeps its files or
// not; one it no longer remembers cannot be told.
TEST_F(SettleTest, AJobThatHasPrintedIsPrintedUnlessTheServerForgotIt)
{
    const struct
    {
        const char *name;
        QByteArray configuration;
        bool remembered;
    } cases[] = {
        {"its files and history kept", {}, true},
        {"its files not kept", "PreserveJobFiles No\n", true},
        {"its history not kept", "PreserveJobHistory No\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(remakeServer({QueueDriver::OneSheet, c.configuration})) << cups->failure().toStdString();
        ASSERT_TRUE(cups->printJobs()) << cups->failure().toStdString();
        const int job = makeJob(Document::WholeAndLast);
        const QDeadlineTimer printed(10000);
        while (!printed.hasExpired() && jobNumbered(job).value_or(PrivateCups::Job{}).state != IPP_JSTATE_COMPLETED &&
               (c.remembered || jobNumbered(job)))
            QThread::msleep(20);
        const Status s = SettleUnansweredJob(cups->queue(), job, JobName, failure());
        if (c.remembered) {
            EXPECT_EQ(jobNumbered(job).value_or(PrivateCups::Job{}).state, IPP_JSTATE_COMPLETED);
            EXPECT_TRUE(s.ok()) << s.message().toStdString();
        } else {
            EXPECT_FALSE(jobNumbered(job));
            EXPECT_EQ(s.message(), notKnown(job, u"打印服务中已没有这个作业"_s));
        }
    }
}

} // namespace
} // namespace prdx::test
