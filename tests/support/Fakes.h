#pragma once

#include "platform/Job.h"
#include "platform/Services.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace prdx::test {

class FixedClock : public Clock
{
public:
    QDateTime moment = QDateTime(QDate(2024, 3, 5), QTime(8, 4, 9));
    QDateTime now() const override { return moment; }
};

// Message boxes answered from a script. A message that nothing was scripted
// for fails the test.
class ScriptedMessages : public MessageService
{
public:
    struct Shown
    {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
        int defaultButton;
    };

    // The next message must read `text` and is answered with `answer`.
    void expect(const QString &text, Answer answer = Answer::Ok);
    // The next message, whatever it reads, is answered with `answer`.
    void expectAny(Answer answer = Answer::Ok);

    Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton) override;

    bool allAnswered() const { return m_script.empty(); }
    QStringList pending() const;
    std::vector<Shown> shown;

private:
    struct Step
    {
        std::optional<QString> text;
        Answer answer;
    };
    std::deque<Step> m_script;
};

class ScriptedFileDialogs : public FileDialogService
{
public:
    struct Asked
    {
        QString title;
        QString filter;
        QString path;
        bool save;
        QString defaultSuffix;
    };
    // The next dialog returns this path (nullopt: the user cancels).
    void answer(const std::optional<QString> &path)
    {
        m_script.push_back({!path.has_value(), path.value_or(QString())});
    }

    std::optional<QString> openFile(const QString &title, const QString &filter, const QString &folder) override;
    // Like the real dialog, appends the default suffix to an answer whose file
    // name has no point.
    std::optional<QString> saveFile(const QString &title, const QString &filter, const QString &suggestedPath,
                                    const QString &defaultSuffix = QString()) override;

    bool allAnswered() const { return m_script.empty(); }
    std::vector<Asked> asked;

private:
    std::optional<QString> next();
    struct Step
    {
        bool cancel;
        QString path;
    };
    std::deque<Step> m_script;
};

class FakeDesktop : public DesktopService
{
public:
    Status openWebPage(const QUrl &url) override;
    Status startCalculator() override;
    Status openHelp(const QString &path, int topic) override;

    QStringList webPages;
    int calculatorStarts = 0;
    bool calculatorMissing = false;
    std::vector<std::pair<QString, int>> helpOpened;
};

// Runs each job at once on the calling thread, recording what it reported;
// what the work throws is its failure, as with the real runner. It can play
// the user who presses 取消 after a number of progress steps, or just as the
// job begins finishing (its commit, say): a moment before, when the job still
// stops, or a moment after, when the cancel is refused as the real runner
// refuses it.
class ScriptedJobs : public JobRunner
{
public:
    struct Ran
    {
        QString doing;
        std::vector<std::pair<qint64, qint64>> reports; // done, total
        bool cancelled = false;                         // the user asked to stop before the job began finishing
        bool cancelRefused = false;                     // a cancel came after that and was refused
    };

    enum class AtFinishing
    {
        Nothing,
        CancelJustBefore,
        CancelJustAfter,
    };

    // The next job is cancelled once it has reported `steps` times (0: before it starts).
    void cancelAfter(int steps) { m_cancelAfter = steps; }
    // The next job meets a cancel as it begins finishing.
    void atFinishing(AtFinishing what) { m_atFinishing = what; }
    // The next job's user asks to stop while the job no longer looks (a job
    // that never begins finishing): it ends as it would have, and the result
    // says that a cancel was asked for.
    void cancelUnseen() { m_cancelUnseen = true; }

    JobResult run(const QString &doing, const JobWork &work) override;

    std::vector<Ran> ran;

private:
    int m_cancelAfter = -1;
    AtFinishing m_atFinishing = AtFinishing::Nothing;
    bool m_cancelUnseen = false;
};

} // namespace prdx::test
