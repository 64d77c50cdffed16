#include "platform/ui/LongJob.h"

#include "platform/InputDrop.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace prdx {

namespace {

// The worker's side: its progress as queued signals to the thread that runs
// the job, and the cancel flag that thread sets.
class WorkerProgress : public QObject, public JobProgress
{
    Q_OBJECT
public:
    void report(qint64 done, qint64 total) override
    {
        // A signal per line would flood the event queue: a few a second are enough.
        if (m_sent.isValid() && m_sent.elapsed() < 100 && done != total)
            return;
        m_sent.start();
        emit progressed(done, total);
    }
    bool cancelled() const override { return m_stage.cancelAsked(); }
    bool beginFinishing() override
    {
        // Only the worker begins finishing: the window hears it once.
        const bool already = m_stage.finishing();
        if (!m_stage.beginFinishing())
            return false;
        if (!already)
            emit finishing();
        return true;
    }
    // From the window's thread: true when the work will stop for the cancel,
    // false when it had begun finishing and can no longer stop.
    bool cancel() { return m_stage.cancel(); }
    bool isFinishing() const { return m_stage.finishing(); }

signals:
    void progressed(qint64 done, qint64 total);
    void finishing();

private:
    JobStopOrFinish m_stage;
    QElapsedTimer m_sent;
};

// The progress window. Closing it or pressing Esc asks to cancel, as 取消
// does; it stays up until the work has ended.
class JobDialog : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;
    void reject() override { emit canceled(); }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        emit canceled();
    }
};

// The worker thread, joined on every way out of run(): its work writes into
// run()'s own frame. Left by a throw (its progress window could not be
// built, say), run() first asks the work to stop, as 取消 does.
class JoinedWorker
{
public:
    JoinedWorker(QThread *thread, WorkerProgress &progress)
        : m_thread(thread)
        , m_progress(progress)
    {
    }
    ~JoinedWorker()
    {
        if (!m_thread->isFinished())
            m_progress.cancel();
        m_thread->wait();
        delete m_thread;
    }
    JoinedWorker(const JoinedWorker &) = delete;
    JoinedWorker &operator=(const JoinedWorker &) = delete;

    QThread *thread() const { return m_thread; }
    // Waits for the work to end on its own.
    void join() { m_thread->wait(); }

private:
    QThread *m_thread;
    WorkerProgress &m_progress;
};

} // namespace

const QString &JobFinishingText()
{
    static const QString text = QStringLiteral("正在完成，无法取消…");
    return text;
}

QString JobProgressText(const QString &doing, qint64 done, qint64 total)
{
    if (total < 0)
        return QStringLiteral("%1\n已完成 %2 行").arg(doing).arg(done);
    return QStringLiteral("%1\n已完成 %2 / %3 行").arg(doing).arg(done).arg(total);
}

JobResult QtJobRunner::run(const QString &doing, const JobWork &work)
{
    WorkerProgress progress;
    Status outcome;
    QEventLoop loop;

    qint64 done = 0;
    qint64 total = -1;
    // A work that counts no lines (a print) is told by what it does alone.
    bool counted = false;
    const auto label = [&] { return counted ? JobProgressText(doing, done, total) : doing; };
    QPointer<QProgressDialog> dialog;
    const auto show = [&] {
        if (!dialog)
            return;
        if (total > 0) {
            // The bar counts in thousandths: a range in lines could pass an int.
            dialog->setMaximum(1000);
            dialog->setValue(int(qBound(qint64(0), done * 1000 / total, qint64(1000))));
        }
        if (!progress.cancelled() && !progress.isFinishing())
            dialog->setLabelText(label());
    };
    // 取消 greyed, and the window saying why: the work is stopping, or it has
    // begun what cannot be stopped.
    const auto greyCancel = [&](const QString &text) {
        if (!dialog)
            return;
        dialog->setLabelText(text);
        if (QPushButton *button = dialog->findChild<QPushButton *>())
            button->setEnabled(false);
    };
    const auto noLongerCancellable = [&] { greyCancel(JobFinishingText()); };
    QObject::connect(&progress, &WorkerProgress::finishing, &loop, noLongerCancellable, Qt::QueuedConnection);
    QObject::connect(
        &progress, &WorkerProgress::progressed, &loop,
        [&](qint64 d, qint64 t) {
            done = d;
            total = t;
            counted = true;
            show();
        },
        Qt::QueuedConnection);

    // Until the progress window shows or the job ends.
    WaitCursor cursor;
    auto eater = std::make_unique<InputDrop>();
    // Declared after everything the work and its signals reach: on every way
    // out it ends first.
    // Once the work has returned there is nothing left to stop: a cancel
    // pressed before the window closes is refused, never told as done.
    JoinedWorker worker(QThread::create([&] {
                            outcome = RunJobWork(work, progress);
                            (void)progress.beginFinishing();
                        }),
                        progress);
    QObject::connect(worker.thread(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker.thread()->start();

    // A quick job: what the user does meanwhile to the windows shown is
    // dropped. Held until the job ends instead, a double click would run it a
    // second time.
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &loop, &QEventLoop::quit);
    later.start(ShowAfterMilliseconds);
    if (!worker.thread()->isFinished())
        loop.exec();
    later.stop();
    eater->dropHeldInput();
    eater.reset();

    if (!worker.thread()->isFinished()) {
        JobDialog box(QApplication::activeWindow());
        dialog = &box;
        prepareProgressWindow(box, doing);
        show();
        box.setLabelText(label());
        if (progress.isFinishing())
            noLongerCancellable();
        // Cancelling asks the work to stop; the window stays until it has.
        // A work that has begun finishing can no longer stop: it says so.
        QObject::disconnect(&box, &QProgressDialog::canceled, &box, nullptr);
        QObject::connect(&box, &QProgressDialog::canceled, &box,
                         [&] { greyCancel(progress.cancel() ? QStringLiteral("正在取消…") : JobFinishingText()); });
        box.show();
        cursor.restore();
        if (!worker.thread()->isFinished())
            loop.exec();
        dialog = nullptr;
        box.hide();
    }
    cursor.restore();

    worker.join();
    // Late progress signals of the ended work are dropped with `progress`.
    QCoreApplication::removePostedEvents(&loop);
    return JobResult::of(outcome, progress.cancelled());
}

void QtJobRunner::prepareProgressWindow(QProgressDialog &window, const QString &doing)
{
    window.setWindowTitle(doing);
    window.setWindowModality(Qt::ApplicationModal);
    window.setAutoClose(false);
    window.setAutoReset(false);
    window.setMinimumDuration(0);
    window.setRange(0, 0); // busy until the number of lines is known
    // 取消 is no default button: a habitual Enter (while 正在打印…, say)
    // must not stop the job. Esc and a click still do.
    // The window's own button is kept: a second one would bring a second Esc
    // shortcut, and two of them make Esc do nothing.
    window.setCancelButtonText(QStringLiteral("取消"));
    if (QPushButton *cancel = window.findChild<QPushButton *>())
        cancel->setAutoDefault(false);
}

} // namespace prdx

#include "LongJob.moc"
