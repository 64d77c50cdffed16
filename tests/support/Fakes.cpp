/*
 * Implements the test doubles for message boxes, file dialogs, the desktop and the job runner. The
 * message and dialog fakes log every call, then take their answers in order from a queue that the
 * test fills beforehand. Running out of script is reported with ADD_FAILURE rather than by
 * stopping, so the test goes on and reports everything. ScriptedJobs runs work inline through
 * RunJobWork with a CountedProgress, which records each report and plays the scripted cancels
 * against a JobStopOrFinish; a cancel the stage refuses marks cancelRefused.
 */
#include "support/Fakes.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <utility>

namespace prdx::test {

void ScriptedMessages::expect(const QString &text, Answer answer)
{
    m_script.push_back({text, answer});
}

void ScriptedMessages::expectAny(Answer answer)
{
    m_script.push_back({std::nullopt, answer});
}

QStringList ScriptedMessages::pending() const
{
    QStringList texts;
    for (const Step &s : m_script)
        texts.append(s.text.value_or(QStringLiteral("<any>")));
    return texts;
}

Answer ScriptedMessages::show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton)
{
    shown.push_back({text, title, buttons, icon, defaultButton});
    if (m_script.empty()) {
        ADD_FAILURE() << "unscripted message box: \"" << text.toStdString() << "\" (title \"" << title.toStdString()
                      << "\")";
        // With no script left, an Ok-only box is answered Ok and any other box Cancel.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    const Step step = m_script.front();
    // The step is used up even when its text does not match, so one wrong message does not shift
    // every later answer.
    m_script.pop_front();
    if (step.text && *step.text != text)
        ADD_FAILURE() << "message box \"" << text.toStdString() << "\" where \"" << step.text->toStdString()
                      << "\" was expected";
    return step.answer;
}

std::optional<QString> ScriptedFileDialogs::next()
{
    if (m_script.empty()) {
        ADD_FAILURE() << "unscripted file dialog";
        return std::nullopt;
    }
    const Step step = m_script.front();
    m_script.pop_front();
    if (step.cancel)
        return std::nullopt;
    return step.path;
}

std::optional<QString> ScriptedFileDialogs::openFile(const QString &title, const QString &filter, const QString &folder)
{
    asked.push_back({title, filter, folder, false, QString()});
    return next();
}

std::optional<QString> ScriptedFileDialogs::saveFile(const QString &title, const QString &filter,
                                                     const QString &suggestedPath, const QString &defaultSuffix)
{
    asked.push_back({title, filter, suggestedPath, true, defaultSuffix});
    std::optional<QString> file = next();
    // Example: the answer "order" with suffix "xls" becomes "order.xls", while "a.b" or an
    // existing folder is returned unchanged; isDir looks at the real file system.
    if (file && !defaultSuffix.isEmpty()) {
        const QFileInfo info(*file);
        if (!info.isDir() && !info.fileName().contains(u'.'))
            *file += u'.' + defaultSuffix;
    }
    return file;
}

Status FakeDesktop::openWebPage(const QUrl &url)
{
    webPages.append(url.toString());
    return {};
}

Status FakeDesktop::startCalculator()
{
    if (calculatorMissing)
        return Status::failure(
            QStringLiteral("没有找到计算器程序（gnome-calculator、kcalc、mate-calc、galculator 或 xcalc）"));
    ++calculatorStarts;
    return {};
}

Status FakeDesktop::openHelp(const QString &path, int topic)
{
    helpOpened.emplace_back(path, topic);
    // The call is recorded even when the file is missing, so tests can check what was asked for.
    if (!QFileInfo(path).isFile())
        return Status::failure(QStringLiteral("找不到帮助文件 %1").arg(path));
    return {};
}

namespace {

class CountedProgress : public JobProgress
{
public:
    CountedProgress(ScriptedJobs::Ran &ran, int cancelAfter, ScriptedJobs::AtFinishing atFinishing)
        : m_ran(ran)
        , m_cancelAfter(cancelAfter)
        , m_atFinishing(atFinishing)
    {
    }
    void report(qint64 done, qint64 total) override { m_ran.reports.emplace_back(done, total); }
    bool cancelled() const override
    {
        // With cancelAfter(0) the first call presses cancel before any report; -1 turns this off.
        // Once the count is reached, every later call presses again, and a press after finishing
        // has begun sets cancelRefused.
        if (m_cancelAfter >= 0 && qint64(m_ran.reports.size()) >= m_cancelAfter)
            pressCancel();
        return m_stage.cancelAsked();
    }
    bool beginFinishing() override
    {
        if (m_atFinishing == ScriptedJobs::AtFinishing::CancelJustBefore)
            pressCancel();
        // When the stage refuses to begin finishing, false goes back to the job and the
        // after-finishing cancel is not played.
        if (!m_stage.beginFinishing())
            return false;
        if (m_atFinishing == ScriptedJobs::AtFinishing::CancelJustAfter)
            pressCancel();
        return true;
    }
    bool cancelAsked() const { return m_stage.cancelAsked(); }

private:
    // As on the real progress window: refused once the job is finishing.
    void pressCancel() const
    {
        if (!m_stage.cancel())
            m_ran.cancelRefused = true;
    }

    ScriptedJobs::Ran &m_ran;
    int m_cancelAfter;
    ScriptedJobs::AtFinishing m_atFinishing;
    // Mutable because the const cancelled() may press cancel.
    mutable JobStopOrFinish m_stage;
};

} // namespace

JobResult ScriptedJobs::run(const QString &doing, const JobWork &work)
{
    ran.push_back({doing, {}, false, false});
    // The progress object keeps a reference to the entry just pushed, which holds its reports and
    // refusals.
    CountedProgress progress(ran.back(), m_cancelAfter, m_atFinishing);
    // Scripted cancels apply to this one job only: they are reset before the work runs, so a job
    // started from inside the work sees none of them.
    m_cancelAfter = -1;
    m_atFinishing = AtFinishing::Nothing;
    const bool unseen = std::exchange(m_cancelUnseen, false);
    Status s = RunJobWork(work, progress);
    ran.back().cancelled = progress.cancelAsked();
    // The work's status is kept either way; the result is marked cancelled when the stage saw a
    // cancel or cancelUnseen was set.
    return JobResult::of(std::move(s), progress.cancelAsked() || unseen);
}

} // namespace prdx::test
