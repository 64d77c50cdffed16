#include "platform/ui/LongJob.h"
#include "platform/ui/QtPrinter.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

QProgressDialog *shownProgressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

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
    EXPECT_FALSE(shownProgressWindow()) << "a quick job shows no progress window";

    // A job that runs until it is cancelled; the user presses 取消 once the
    // window shows how far it got.
    QString seenText;
    QString seenTitle;
    bool windowUpEarly = false;
    QTimer early;
    early.setSingleShot(true);
    QObject::connect(&early, &QTimer::timeout, [&] { windowUpEarly = shownProgressWindow() != nullptr; });
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QProgressDialog *d = shownProgressWindow();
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
    EXPECT_FALSE(shownProgressWindow()) << "the window closes with the job";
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

} // namespace
} // namespace prdx::test
