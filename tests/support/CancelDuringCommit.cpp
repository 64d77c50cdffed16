/*
 * Registers an SQLite auto extension, so every connection opened afterwards gets a commit hook.
 * While an instance is current, the hook polls the windows' thread for a visible progress dialog,
 * presses its cancel button and Escape there, and adds what the dialog showed to the instance. The
 * mutex guards the pointer shared by the constructor, destructor and hook.
 */
#include "support/CancelDuringCommit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <mutex>
#include <sqlite3.h>

namespace prdx::test {

namespace {

CancelDuringCommit *current = nullptr;
std::mutex currentLock;

// Runs `act` on the windows' thread and waits for it.
template <typename Act> void onWindowsThread(Act act)
{
    // Blocks until the windows' thread has run act, so it must never be called from that thread.
    QMetaObject::invokeMethod(qApp, act, Qt::BlockingQueuedConnection);
}

int duringCommit(void *)
{
    // Held for the whole commit, so the destructor waits until a running hook has recorded its
    // result.
    const std::lock_guard<std::mutex> lock(currentLock);
    // Commits on the windows' thread are skipped, since their blocking calls to that same thread
    // would deadlock.
    if (!current || QThread::currentThread() == qApp->thread())
        return 0;
    CancelDuringCommit::Seen seen;
    // Only a bound against a window that never shows.
    const QDeadlineTimer bound(20'000);
    while (!seen.shown && !bound.hasExpired()) {
        onWindowsThread([&] { seen.shown = ShownProgressWindow() != nullptr; });
        if (!seen.shown)
            QThread::msleep(20);
    }
    onWindowsThread([&] {
        QProgressDialog *window = ShownProgressWindow();
        if (!window)
            return;
        QPushButton *cancel = window->findChild<QPushButton *>();
        seen.cancelEnabled = cancel && cancel->isEnabled();
        seen.before = window->labelText();
        if (cancel)
            cancel->click();
        QTest::keyClick(window, Qt::Key_Escape);
        seen.after = window->labelText();
    });
    current->seen.push_back(seen);
    // A nonzero return would turn the commit into a rollback.
    return 0; // the commit goes on
}

int watchCommits(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_commit_hook(db, &duringCommit, nullptr);
    return SQLITE_OK;
}

// SQLite takes every extension as a function without arguments.
void (*const watchCommitsEntry)() = reinterpret_cast<void (*)()>(&watchCommits);

} // namespace

QProgressDialog *ShownProgressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

CancelDuringCommit::CancelDuringCommit()
{
    {
        const std::lock_guard<std::mutex> lock(currentLock);
        current = this;
    }
    // Reaches only connections opened from here on.
    sqlite3_auto_extension(watchCommitsEntry);
}

CancelDuringCommit::~CancelDuringCommit()
{
    sqlite3_cancel_auto_extension(watchCommitsEntry);
    const std::lock_guard<std::mutex> lock(currentLock);
    current = nullptr;
}

} // namespace prdx::test
