#include "orders/form1/Form1Rows.h"
#include "platform/ui/Form.h"
#include "platform/ui/LongJob.h"
#include "support/CupsFixture.h"
#include "support/CupsRelay.h"
#include "support/OrderFormFixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// Order form one printed on the real printer: a private CUPS server whose
// paused default queue keeps every job.
class OrderOnPrinterTest : public CupsFixture
{
protected:
    Form *fillOrder()
    {
        Form *f = open(u"scrwd1"_s);
        EXPECT_TRUE(f);
        type(f, u"Text25"_s, u"0012"_s);
        type(f, u"Text1"_s, u"轴承"_s);
        type(f, u"Text3"_s, u"5"_s);
        return f;
    }
    // 打印(&P), answered Yes, then `then`.
    void print(Form *f, const QStringList &then = {})
    {
        messages.expect(u"是否确认打印？"_s, Answer::Yes);
        for (const QString &m : then)
            messages.expect(m);
        click(f, u"Command20"_s);
        processEvents();
    }
};

TEST_F(OrderOnPrinterTest, APrintedOrderIsOneJobOfOnePageAndIsThenSaved)
{
    Form *f = fillOrder();
    print(f);
    const auto queued = cups->jobs();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(PdfPageCount(queued[0].document), 1);
    const auto pages = PdfWords(queued[0].document);
    ASSERT_EQ(pages.size(), 1u);
    QStringList words;
    for (const PdfWord &w : pages[0])
        words.append(w.text);
    EXPECT_TRUE(words.contains(u"0012"_s)) << words.join(u' ').toStdString();
    EXPECT_TRUE(words.contains(u"轴承"_s)) << words.join(u' ').toStdString();
    EXPECT_EQ(column(u"scrwb"_s, u"bh"_s), QStringList{u"0012"_s});
    EXPECT_EQ(f->box(u"Text25"_s)->text(), u"13"_s);
    EXPECT_TRUE(printsFolderFiles().isEmpty());
}

// A job the printer does not take leaves the order unsaved, as typed, and
// says why with the printer's name.
TEST_F(OrderOnPrinterTest, AnOrderThePrinterDoesNotTakeIsNotSaved)
{
    const QString queue = cups->queue();
    ServerGoneAfterChoosing gone(*cups);
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        QString reason;
    } cases[] = {
        {"the queue refuses jobs", [&] { EXPECT_TRUE(cups->refuseJobs()) << cups->failure().toStdString(); },
         u"打印机 %1 拒绝了打印任务：打印机现在不接受新的打印任务"_s.arg(queue)},
        {"the server is gone after the printer was chosen", [&] { services().printers = &gone; },
         u"无法把打印任务交给打印机 %1：无法连接到打印服务（CUPS）"_s.arg(queue)},
    };
    Form *f = fillOrder();
    const QStringList typed = RowBoxTexts(f, OrderFormOneRows());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        print(f, {u"打印失败，任务单未保存："_s + c.reason});
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
        EXPECT_TRUE(rows(u"scrwb"_s).empty());
        EXPECT_EQ(RowBoxTexts(f, OrderFormOneRows()), typed);
        EXPECT_EQ(f->box(u"Text25"_s)->text(), u"0012"_s);
        EXPECT_TRUE(cups->spooledDocuments().isEmpty());
        EXPECT_TRUE(printsFolderFiles().isEmpty());
    }
}

// A ticker on the window's thread: the longest it went without a tick.
class WindowThreadTicker
{
public:
    WindowThreadTicker()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = qMax(m_longest, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }
    qint64 longest() const { return qMax(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// A print server that stops answering: the window keeps drawing while the
// print runs as a job, the print is over within its bound, and the order
// is not stored; its rows stay as typed and no PDF is made in its place.
TEST_F(OrderOnPrinterTest, AServerThatStopsAnsweringNeitherFreezesTheWindowNorStoresTheOrder)
{
    QtJobRunner runner;
    services().jobs = &runner;
    const QString queue = cups->queue();
    const struct
    {
        const char *name;
        bool pauseBefore;
        bool pauseAtHandOver;
        bool stallThenPause;
        QString told; // %2: the newest job's number
    } cases[] = {
        {"stopped before 打印", true, false, false, u"无法找到默认打印机：打印服务（CUPS）没有响应"_s},
        {"stopped as the order is handed over", false, true, false,
         u"无法把打印任务交给打印机 %1：打印服务（CUPS）没有响应"_s.arg(queue)},
        {"stopped in the middle of the order, then asked again", false, false, true,
         u"无法确认打印机 %1 是否收到了打印任务（作业 %2）：打印服务（CUPS）没有响应。"
         u"请先查看打印机是否已打印，再决定是否重新打印。"_s.arg(queue)},
    };
    Form *f = fillOrder();
    const QStringList typed = RowBoxTexts(f, OrderFormOneRows());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CupsRelay relay(folder(), *cups);
        ASSERT_TRUE(relay.failure().isEmpty()) << relay.failure().toStdString();
        AtHandOver pausing([&] { cups->pause(); });
        if (c.pauseAtHandOver)
            services().printers = &pausing;
        if (c.pauseBefore)
            cups->pause();
        std::unique_ptr<QTimer> pauseOnceStalled;
        if (c.stallThenPause) {
            relay.setNextDocument(CupsRelay::Behaviour::Stall);
            pauseOnceStalled = pauseOnceDocumentMet(relay);
        }

        const int jobBefore = newestJob();
        messages.expect(u"是否确认打印？"_s, Answer::Yes);
        // The newest job's number is known only once the print is over; the
        // told text is compared below.
        messages.expectAny();
        const WindowThreadTicker ticker;
        QElapsedTimer took;
        took.start();
        click(f, u"Command20"_s);
        const qint64 elapsed = took.elapsed();
        const qint64 longestGap = ticker.longest();
        cups->resume();
        services().printers = &realPrinters;

        EXPECT_LT(longestGap, 1000) << "the window's thread went that long without drawing";
        EXPECT_LT(elapsed, 3 * AnswerLimitMilliseconds + 2000);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, u"打印失败，任务单未保存："_s + WithJob(c.told, newestJob()));
        EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
        EXPECT_TRUE(rows(u"scrwb"_s).empty());
        EXPECT_EQ(RowBoxTexts(f, OrderFormOneRows()), typed);
        EXPECT_EQ(f->box(u"Text25"_s)->text(), u"0012"_s);
        EXPECT_TRUE(printsFolderFiles().isEmpty()) << "no PDF in the printer's place";
        for (const auto &job : jobsThatWouldPrint())
            EXPECT_LE(job.id, jobBefore) << "a new job that would print";
    }
}

// The answer to the order's document is lost: the server is asked again,
// and the order is stored once it says that it holds the whole document.
// The queue lists it by the program's name and the order's.
TEST_F(OrderOnPrinterTest, AnOrderWhoseAnswerWasLostIsStoredOnceTheServerSaysItHoldsIt)
{
    CupsRelay relay(folder(), *cups);
    ASSERT_TRUE(relay.failure().isEmpty()) << relay.failure().toStdString();
    relay.setNextDocument(CupsRelay::Behaviour::LoseAnswer);
    Form *f = fillOrder();
    print(f);
    EXPECT_TRUE(relay.waitForDocument(0)) << "the answer was lost";
    EXPECT_EQ(column(u"scrwb"_s, u"bh"_s), QStringList{u"0012"_s});
    const auto printable = jobsThatWouldPrint();
    ASSERT_EQ(printable.size(), 1u);
    EXPECT_EQ(printable[0].name, u"澄屿生产管理 - 生产任务单 0012"_s);
    EXPECT_EQ(PdfPageCount(printable[0].document), 1);
}

// A cancel up to the hand-over sends nothing and stores nothing; one just
// after it is refused, and the order printed is stored.
TEST_F(OrderOnPrinterTest, ACancelUntilTheHandOverSendsAndStoresNothing)
{
    Form *f = fillOrder();
    const QStringList typed = RowBoxTexts(f, OrderFormOneRows());
    jobs.atFinishing(ScriptedJobs::AtFinishing::CancelJustBefore);
    print(f, {u"打印已取消，任务单未保存。"_s});
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().icon, Icon::Information);
    EXPECT_TRUE(cups->jobs().empty());
    EXPECT_TRUE(rows(u"scrwb"_s).empty());
    EXPECT_EQ(RowBoxTexts(f, OrderFormOneRows()), typed);
    EXPECT_TRUE(printsFolderFiles().isEmpty());

    jobs.atFinishing(ScriptedJobs::AtFinishing::CancelJustAfter);
    print(f);
    EXPECT_EQ(cups->jobs().size(), 1u);
    EXPECT_EQ(column(u"scrwb"_s, u"bh"_s), QStringList{u"0012"_s});
}

} // namespace
} // namespace prdx::test
