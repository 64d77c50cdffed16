#pragma once

#include "platform/Job.h"
#include "platform/Services.h"
#include "platform/ui/QtPrinter.h"
#include "support/AppFixture.h"
#include "support/PrivateCups.h"

#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace prdx::test {

class CupsRelay;

// A test whose print actions go to the real printer: a private CUPS server
// (PrivateCups) with its paused default queue, reached through the
// program's own printers (QtPrinterFactory).
class CupsFixture : public AppFixture
{
public:
    void SetUp() override;
    void TearDown() override;

    // A new server in place of the one there, its queue named as before and
    // set up as `setup` says; false (with cups->failure()) when it does not run.
    [[nodiscard]] bool remakeServer(const PrivateCups::Setup &setup);
    // The files in prints/, hidden ones included: where a document waits
    // before it goes to the printer.
    QStringList printsFolderFiles() const;
    // The jobs the server holds that would print: with their document, and
    // neither cancelled, aborted nor done.
    std::vector<PrivateCups::Job> jobsThatWouldPrint() const;
    // The newest job's number; 0 when the server holds none.
    int newestJob() const;
    // `told` with the job's number for its "%2", where it has one.
    static QString WithJob(const QString &told, int job);
    // While the returned timer lives, the server is paused, on the window's
    // thread, as soon as a document request has met `relay`'s behaviour.
    std::unique_ptr<QTimer> pauseOnceDocumentMet(CupsRelay &relay);

    // How long the tests' prints wait for the print server's answer.
    static constexpr int AnswerLimitMilliseconds = 1500;

    std::unique_ptr<PrivateCups> cups;
    QtPrinterFactory realPrinters;

private:
    QByteArray m_oldHome;
    bool m_hadHome = false;
    int m_servers = 0;
};

// The progress of a print, handing each step to `inner` (when there is one),
// that runs `atHandOver` as the document is about to be handed over.
class HandOverProgress : public JobProgress
{
public:
    HandOverProgress(JobProgress *inner, std::function<void()> atHandOver)
        : m_inner(inner)
        , m_atHandOver(std::move(atHandOver))
    {
    }
    void report(qint64 done, qint64 total) override
    {
        if (m_inner)
            m_inner->report(done, total);
    }
    bool cancelled() const override { return m_inner && m_inner->cancelled(); }
    bool beginFinishing() override
    {
        if (m_inner && !m_inner->beginFinishing())
            return false;
        m_atHandOver();
        return true;
    }

private:
    JobProgress *m_inner;
    std::function<void()> m_atHandOver;
};

// The program's printers, each running `atHandOver` once the default printer
// has been looked up and the document drawn, just before it is handed over.
class AtHandOver : public PrinterFactory
{
public:
    explicit AtHandOver(std::function<void()> atHandOver)
        : m_atHandOver(std::move(atHandOver))
    {
    }
    std::unique_ptr<Printer> create() override;

private:
    std::function<void()> m_atHandOver;
    QtPrinterFactory m_real;
};

// The program's printers, but the print server ends once the printer has
// been looked up, before the document is handed over.
class ServerGoneAfterChoosing : public AtHandOver
{
public:
    explicit ServerGoneAfterChoosing(PrivateCups &cups)
        : AtHandOver([&cups] { cups.stop(); })
    {
    }
};

} // namespace prdx::test
