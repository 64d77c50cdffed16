#include "platform/ui/LongJob.h"
#include "platform/Services.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtPrinter.h"
#include "support/AppFixture.h"
#include "support/CancelDuringCommit.h"
#include "support/WindowSystemInput.h"
#include "tracking/OrderLines.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

class LongJobTest : public AppFixture
{};

// The real runner: the work runs on another thread, a quick job shows no
// window, a long one shows its progress in Chinese and stops on 取消.
TEST_F(LongJobTest, AJobRunsOnAWorkerThreadAndALongOneShowsItsProgressAndStopsOnCancel)
{
    QtJobRunner runner;
    QThread *const ui = QThread::currentThread();

    std::atomic<bool> elsewhere{false};
    const JobResult quick = runner.run(u"正在导出…"_s, [&](JobProgress &progress) {
        elsewhere = QThread::currentThread() != ui;
        progress.report(3, 3);
        return Status();
    });
    EXPECT_TRUE(quick.status.ok());
    EXPECT_FALSE(quick.cancelled);
    EXPECT_TRUE(elsewhere);
    EXPECT_FALSE(ShownProgressWindow()) << "a quick job shows no progress window";

    // A job that runs until it is cancelled; the user presses 取消 once the
    // window shows how far it got.
    QString seenText;
    QString seenTitle;
    bool windowUpEarly = false;
    QTimer early;
    early.setSingleShot(true);
    QObject::connect(&early, &QTimer::timeout, [&] { windowUpEarly = ShownProgressWindow() != nullptr; });
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QProgressDialog *d = ShownProgressWindow();
        if (!d || !d->labelText().contains(u"已完成"_s))
            return;
        seenText = d->labelText();
        seenTitle = d->windowTitle();
        QPushButton *cancel = d->findChild<QPushButton *>();
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), u"取消"_s);
        user.stop();
        cancel->click();
    });
    early.start(QtJobRunner::ShowAfterMilliseconds / 5);
    user.start(50);
    qint64 reached = 0;
    const JobResult stopped = runner.run(u"正在导出…"_s, [&](JobProgress &progress) {
        const qint64 total = 1'000'000;
        QElapsedTimer running;
        running.start();
        // Long enough for any machine to show the window; never forever.
        for (qint64 done = 1; done <= total && running.elapsed() < 30'000; ++done) {
            if (progress.cancelled())
                return JobCancelled();
            reached = done;
            progress.report(done, total);
            QThread::msleep(1);
        }
        return Status();
    });
    user.stop();
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.status.ok());
    EXPECT_LT(reached, 1'000'000);
    EXPECT_FALSE(windowUpEarly) << "the window waits about half a second";
    EXPECT_EQ(seenTitle, u"正在导出…"_s);
    EXPECT_TRUE(seenText.contains(u"/ 1000000 行"_s)) << seenText.toStdString();
    EXPECT_FALSE(ShownProgressWindow()) << "the window closes with the job";
}

// A job that counts no lines (an order's print) says what it does, and no
// count of lines it never had.
TEST_F(LongJobTest, AJobThatCountsNoLinesSaysWhatItDoesAlone)
{
    QtJobRunner runner;
    QString seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // What it says while the work runs; once the work returns, it is finishing.
        if (QProgressDialog *d = ShownProgressWindow(); d && seen.isEmpty())
            seen = d->labelText();
    });
    look.start(50);
    const JobResult printed = runner.run(u"正在打印…"_s, [](JobProgress &) {
        QThread::msleep(2 * QtJobRunner::ShowAfterMilliseconds);
        return Status();
    });
    look.stop();
    EXPECT_TRUE(printed.status.ok());
    EXPECT_EQ(seen, u"正在打印…"_s);
}

// The report prints from its worker thread: the real PDF printer works there.
TEST_F(LongJobTest, APdfIsPrintedOnTheWorkerThread)
{
    QtJobRunner runner;
    const QString pdf = path(u"worker.pdf"_s);
    const JobResult printed = runner.run(u"正在打印…"_s, [&](JobProgress &) {
        auto printer = QtPrinter::toPdf(pdf, false);
        ListedPages pages({{PageRule{0, 0, 5000, 0}, PageText{855, 855, 12, u"统 计 报 表"_s, false}}, {}});
        return printer->print(pages);
    });
    ASSERT_TRUE(printed.status.ok()) << printed.status.message().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// Whatever the work of a job throws comes back as the job's failure in
// Chinese words, never the exception's own English text: with the real
// runner (on its worker thread) and the test runner alike. The next job runs.
TEST_F(LongJobTest, WhatTheWorkThrowsIsTheJobsFailureInChinese)
{
    QtJobRunner real;
    const struct
    {
        const char *name;
        JobRunner *runner;
    } runners[] = {{"worker thread", &real}, {"test runner", &jobs}};
    const QString unexpected = u"程序出现意外错误，无法完成"_s;
    const struct
    {
        const char *thrown;
        std::function<void()> raise;
        QString message;
    } cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, u"内存不足，无法完成：请缩小查询范围后再试"_s},
        {"runtime_error", [] { throw std::runtime_error("disk on fire"); }, unexpected},
        {"no exception class", [] { throw 42; }, unexpected},
    };
    for (const auto &r : runners) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.thrown);
            const JobResult failed = r.runner->run(u"正在导出…"_s, [&](JobProgress &progress) -> Status {
                progress.report(1, 2);
                c.raise();
                return {};
            });
            EXPECT_FALSE(failed.status.ok());
            EXPECT_FALSE(failed.cancelled);
            EXPECT_EQ(failed.status.message(), c.message);
            const JobResult next = r.runner->run(u"正在导出…"_s, [](JobProgress &) { return Status(); });
            EXPECT_TRUE(next.status.ok()) << "the program goes on";
        }
    }
}

// A job that runs until it is let go or cancelled, and says when it ended.
// Only a bound against a test that never lets go.
struct HeldWork
{
    std::atomic<bool> released{false};
    std::atomic<bool> ended{false};

    Status operator()(JobProgress &progress)
    {
        const QDeadlineTimer bound(30'000);
        Status result;
        while (!released.load() && !bound.hasExpired()) {
            if (progress.cancelled()) {
                result = JobCancelled();
                break;
            }
            progress.report(1, 2);
            QThread::msleep(1);
        }
        ended = true;
        return result;
    }
};

// Calls `act` with the progress window once it shows.
class WhenShown : public QTimer
{
public:
    explicit WhenShown(std::function<void(QProgressDialog *)> act)
    {
        connect(this, &QTimer::timeout, this, [this, act] {
            if (QProgressDialog *d = ShownProgressWindow()) {
                stop();
                act(d);
            }
        });
        start(20);
    }
};

// Enter on the progress window, sent to the window and to its focused
// button as a habit sends it, leaves the job running to its end; Esc stops
// it as 取消 does.
TEST_F(LongJobTest, EnterOnTheProgressWindowLeavesTheJobRunningAndEscCancelsIt)
{
    QtJobRunner runner;
    const struct
    {
        const char *pressed;
        Qt::Key key;
        bool cancels;
    } cases[] = {
        {"Return", Qt::Key_Return, false},
        {"Enter", Qt::Key_Enter, false},
        {"Esc", Qt::Key_Escape, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pressed);
        HeldWork work;
        QString label;
        WhenShown user([&](QProgressDialog *d) {
            QTest::keyClick(d, c.key);
            if (QWidget *focus = d->focusWidget())
                QTest::keyClick(focus, c.key);
            label = d->labelText();
            // A cancelled job ends by itself.
            work.released = !c.cancels;
        });
        const JobResult result = runner.run(u"正在打印…"_s, std::ref(work));
        EXPECT_EQ(result.cancelled, c.cancels);
        EXPECT_EQ(result.status.ok(), !c.cancels);
        EXPECT_EQ(label.startsWith(u"正在取消"_s), c.cancels) << label.toStdString();
        EXPECT_FALSE(ShownProgressWindow());
    }
}

// A job that runs until it is told to begin finishing (its commit, say),
// then until it is let go. `looksAtTheEnd` false: a job that never begins
// finishing and so never sees a cancel. Only a bound against a test that
// never lets go.
struct FinishingWork
{
    bool looksAtTheEnd = true;
    std::atomic<bool> finish{false};
    std::atomic<bool> released{false};

    Status operator()(JobProgress &progress)
    {
        const QDeadlineTimer bound(30'000);
        while (!finish.load() && !bound.hasExpired()) {
            progress.report(1, 2);
            QThread::msleep(1);
        }
        if (looksAtTheEnd && !progress.beginFinishing())
            return JobCancelled();
        while (!released.load() && !bound.hasExpired())
            QThread::msleep(1);
        return {};
    }
};

// Once a job has begun what cannot be stopped, its window says so and 取消
// is greyed: neither 取消 nor Esc stops it, and the job is told done. A
// cancel that came first stops the job; one the job never looks at again is
// told as asked for while the job did its work. Never "已取消" for work done.
TEST_F(LongJobTest, AJobThatHasBegunFinishingCanNoLongerBeCancelled)
{
    QtJobRunner runner;
    enum class Then
    {
        FinishAtOnce,        // begins finishing before its window shows
        FinishWhileShown,    // begins finishing while its window shows
        CancelThenFinish,    // 取消 first, then the job would begin finishing
        CancelNeverLookedAt, // 取消, and the job ends without looking
    };
    const struct
    {
        const char *what;
        Then then;
        bool cancelled;
        bool doneDespiteCancel;
        QString label;
        bool cancelEnabledAtFirst;
    } cases[] = {
        {"finishing before the window shows", Then::FinishAtOnce, false, false, JobFinishingText(), false},
        {"finishing while the window shows", Then::FinishWhileShown, false, false, JobFinishingText(), true},
        {"a cancel before finishing", Then::CancelThenFinish, true, false, u"正在取消…"_s, true},
        {"a cancel the job never looks at", Then::CancelNeverLookedAt, false, true, u"正在取消…"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FinishingWork work;
        work.looksAtTheEnd = c.then != Then::CancelNeverLookedAt;
        work.finish = c.then == Then::FinishAtOnce;
        bool enabledAtFirst = false;
        bool enabledAfter = true;
        QString label;
        WhenShown user([&](QProgressDialog *d) {
            QPushButton *cancel = d->findChild<QPushButton *>();
            ASSERT_TRUE(cancel);
            enabledAtFirst = cancel->isEnabled();
            if (c.then == Then::FinishWhileShown) {
                work.finish = true;
                EXPECT_TRUE(QTest::qWaitFor([&] { return !cancel->isEnabled(); }, 10'000));
            }
            // As the user does, greyed or not: a click, then Esc.
            cancel->click();
            QTest::keyClick(d, Qt::Key_Escape);
            label = d->labelText();
            enabledAfter = cancel->isEnabled();
            work.finish = true;
            work.released = true;
        });
        const JobResult result = runner.run(u"正在清空数据…"_s, std::ref(work));
        EXPECT_EQ(enabledAtFirst, c.cancelEnabledAtFirst);
        EXPECT_FALSE(enabledAfter);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(result.cancelled, c.cancelled);
        EXPECT_EQ(result.status.ok(), !c.cancelled);
        EXPECT_EQ(result.doneDespiteCancel, c.doneDespiteCancel);
        EXPECT_FALSE(ShownProgressWindow());
    }
}

// A slot lets a fault out during a job's first half second, while the input
// is dropped (memory running out in a timer's slot, say). The box that tells
// it is answered with Return or a click as the window system gives them, and
// the job goes on to its end. Input to the window shown before the job is
// still dropped.
TEST_F(LongJobTest, TheBoxTellingAFaultBeforeTheProgressWindowIsAnsweredAndTheJobGoesOn)
{
    QtMessageService realBoxes;
    services().messages = &realBoxes;
    const auto scripted = qScopeGuard([this] { services().messages = &messages; });
    QtJobRunner runner;
    for (const auto answer : {MessageBoxUser::Answer::Return, MessageBoxUser::Answer::Click}) {
        SCOPED_TRACE(answer == MessageBoxUser::Answer::Return ? "Return" : "a click");
        ShownWindowWithAButton shown;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));

        HeldWork work;
        QTimer failing;
        failing.setSingleShot(true);
        QObject::connect(&failing, &QTimer::timeout, [] { throw std::bad_alloc(); });
        // Once the box is gone: a click on the window, then the job may end.
        MessageBoxUser user(answer, [&] {
            ClickThroughWindowSystem(shown.other);
            work.released = true;
        });
        failing.start(0);

        const JobResult result = runner.run(u"正在导出…"_s, std::ref(work));
        processEvents();
        EXPECT_TRUE(result.status.ok());
        EXPECT_FALSE(result.cancelled);
        EXPECT_TRUE(work.ended);
        EXPECT_EQ(user.text, u"内存不足，此操作未能完成。"_s);
        EXPECT_TRUE(user.answered) << "the box took no input";
        EXPECT_EQ(shown.clicked, QStringList()) << "the window shown before the job took a click";
    }
}

// A runner whose progress window cannot be built while `failing`: memory
// runs out as it is set up.
class UnbuildableWindow : public QtJobRunner
{
public:
    bool failing = true;

protected:
    void prepareProgressWindow(QProgressDialog &window, const QString &doing) override
    {
        QtJobRunner::prepareProgressWindow(window, doing);
        if (failing)
            throw std::bad_alloc();
    }
};

// A click runs a job whose progress window cannot be built. The fault is
// told as any fault of a handler; by then the worker has been stopped and has
// ended (it writes into nothing that is gone), the wait cursor is back, and
// the next job runs and shows its window as ever.
TEST_F(LongJobTest, AProgressWindowThatCannotBeBuiltStopsItsJobAndTheNextJobRuns)
{
    UnbuildableWindow runner;
    HeldWork work;
    QPushButton start(u"统计"_s);
    QObject::connect(&start, &QPushButton::clicked, [&] { (void)runner.run(u"正在统计…"_s, std::ref(work)); });
    start.show();

    messages.expect(u"内存不足，此操作未能完成。"_s);
    QTest::mouseClick(&start, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(work.ended) << "the worker still runs after the job's frame is gone";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ShownProgressWindow());

    runner.failing = false;
    HeldWork next;
    bool shown = false;
    WhenShown user([&](QProgressDialog *) {
        shown = true;
        next.released = true;
    });
    const JobResult result = runner.run(u"正在统计…"_s, std::ref(next));
    EXPECT_TRUE(result.status.ok());
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Printers that cannot be made: there is no memory left for one.
class NoMemoryPrinters : public PrinterFactory
{
public:
    std::unique_ptr<Printer> create() override { throw std::bad_alloc(); }
};

// The report runs out of memory on its worker thread: the query window tells
// it as any failed print, and prints the report once memory is there again.
TEST_F(LongJobTest, AReportThatRunsOutOfMemoryIsToldAndTheWindowGoesOn)
{
    insert(u"scrwb"_s, orderLine());
    QtJobRunner real;
    services().jobs = &real;
    NoMemoryPrinters noMemory;
    services().printers = &noMemory;
    Form *w = open(u"scrwdcz"_s);
    ASSERT_TRUE(w);

    messages.expect(u"打印失败：内存不足，无法完成：请缩小查询范围后再试"_s);
    click(w, u"Command5"_s);
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().icon, Icon::Critical);

    services().printers = &printers;
    messages.expect(u"打印结束，按确定后退出"_s);
    click(w, u"Command5"_s);
    EXPECT_EQ(printers.documents().size(), 1u);
}

// The real runner, each job held until the test lets it go: a job that takes
// a little while, whatever the machine's speed.
class HeldJobs : public JobRunner
{
public:
    JobResult run(const QString &doing, const JobWork &work) override
    {
        ++runs;
        return m_real.run(doing, [&](JobProgress &progress) {
            // Only a bound against a test that never lets go.
            const QDeadlineTimer bound(30'000);
            while (!released.load() && !bound.hasExpired())
                QThread::msleep(1);
            return work(progress);
        });
    }

    std::atomic<bool> released{false};
    int runs = 0;

private:
    QtJobRunner m_real;
};

// Lets the held jobs go when it receives its event.
class Release : public QObject
{
public:
    explicit Release(HeldJobs &jobs)
        : m_jobs(jobs)
    {
    }
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        m_jobs.released = true;
        return true;
    }

private:
    HeldJobs &m_jobs;
};

// A double click on 打印: the second click arrives while the report of the
// first is running, before its progress window shows. It is dropped, not
// kept for later: the report prints once. A click after the job is a click.
TEST_F(LongJobTest, ADoubleClickOnPrintPrintsTheReportOnce)
{
    insert(u"scrwb"_s, orderLine());
    HeldJobs held;
    services().jobs = &held;
    Form *w = open(u"scrwdcz"_s);
    ASSERT_TRUE(w);
    QPushButton *print = button(w, u"Command5"_s);
    ASSERT_TRUE(print);

    // Both clicks wait in the queue, and after them the event that lets the
    // job go: the job is still running when the second click is handled.
    const QPointF centre = QRectF(print->rect()).center();
    for (int n = 0; n < 2; ++n) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons down = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(
                print, new QMouseEvent(type, centre, print->mapToGlobal(centre), Qt::LeftButton, down, Qt::NoModifier));
        }
    }
    Release release(held);
    QCoreApplication::postEvent(&release, new QEvent(QEvent::User));

    messages.expect(u"打印结束，按确定后退出"_s);
    QCoreApplication::sendPostedEvents();
    processEvents();
    EXPECT_TRUE(held.released);
    EXPECT_EQ(held.runs, 1);
    EXPECT_EQ(printers.documents().size(), 1u);
    EXPECT_TRUE(messages.allAnswered());

    messages.expect(u"打印结束，按确定后退出"_s);
    click(w, u"Command5"_s);
    EXPECT_EQ(held.runs, 2);
    EXPECT_EQ(printers.documents().size(), 2u);
}

} // namespace
} // namespace prdx::test
