/*
 * Extends the app fixture so tests print through a private CUPS server started in the program
 * folder. SetUp points HOME at the test folder, starts the server, swaps the printer service for
 * the real printers and sets an answer limit. TearDown undoes these in reverse before the base
 * teardown runs. The wrapping printer forwards every call to a real one and only wraps the
 * progress passed to print. The remaining helpers restart the server, list the prints folder,
 * filter its jobs and pause it once a relay has met a document.
 */
#include "support/CupsFixture.h"

#include "platform/PrintServer.h"
#include "platform/ProgramFolder.h"
#include "support/CupsRelay.h"

#include <QDir>
#include <QFile>

namespace prdx::test {

void CupsFixture::SetUp()
{
    AppFixture::SetUp();
    // The user's own printer settings (lpoptions) are read from HOME: the
    // test's, never the machine's. libcups reads HOME once a thread, so this
    // comes before anything asks it.
    m_hadHome = qEnvironmentVariableIsSet("HOME");
    m_oldHome = qgetenv("HOME");
    const QString home = path(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    cups = std::make_unique<PrivateCups>(folder());
    ASSERT_TRUE(cups->failure().isEmpty()) << cups->failure().toStdString();
    services().printers = &realPrinters;
    SetPrintServerAnswerLimit(AnswerLimitMilliseconds);
}

void CupsFixture::TearDown()
{
    // The server stops before the limit is cleared and HOME comes back.
    cups.reset();
    SetPrintServerAnswerLimit(0);
    if (m_hadHome)
        qputenv("HOME", m_oldHome);
    else
        qunsetenv("HOME");
    AppFixture::TearDown();
}

namespace {

// The real printer, its progress wrapped so that `atHandOver` runs as the
// document is handed over.
class HandOverPrinter : public Printer
{
public:
    HandOverPrinter(std::unique_ptr<Printer> real, std::function<void()> atHandOver)
        : m_real(std::move(real))
        , m_atHandOver(std::move(atHandOver))
    {
    }
    Status setCurrentX(double twips) override { return m_real->setCurrentX(twips); }
    Status setCurrentY(double twips) override { return m_real->setCurrentY(twips); }
    Status setFontSize(double points) override { return m_real->setFontSize(points); }
    Status setBold(bool bold) override { return m_real->setBold(bold); }
    Status printText(const QString &text) override { return m_real->printText(text); }
    Status drawLine(double x1, double y1, double x2, double y2) override { return m_real->drawLine(x1, y1, x2, y2); }
    Status newPage() override { return m_real->newPage(); }
    Status endDocument() override { return m_real->endDocument(); }
    void setDocumentName(const QString &name) override { m_real->setDocumentName(name); }
    Status print(PageSource &pages, JobProgress *progress) override
    {
        // The wrapped progress lives only for this print call.
        HandOverProgress wrapped(progress, m_atHandOver);
        return m_real->print(pages, &wrapped);
    }
    void abort() override { m_real->abort(); }
    QString notice() const override { return m_real->notice(); }

private:
    std::unique_ptr<Printer> m_real;
    std::function<void()> m_atHandOver;
};

} // namespace

std::unique_ptr<Printer> AtHandOver::create()
{
    // Each printer made wraps a fresh real printer and shares the same callback.
    return std::make_unique<HandOverPrinter>(m_real.create(), m_atHandOver);
}

bool CupsFixture::remakeServer(const PrivateCups::Setup &setup)
{
    const QString queue = cups->queue();
    cups.reset();
    // The old server stops first and the queue name stays; each remake uses a new folder,
    // server-1, then server-2.
    cups = std::make_unique<PrivateCups>(path(QStringLiteral("server-%1").arg(++m_servers)), queue, setup);
    return cups->failure().isEmpty();
}

QStringList CupsFixture::printsFolderFiles() const
{
    // Hidden and system files are listed too, so no leftover file is missed.
    return QDir(path(QString::fromLatin1(PrintsFolder))).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace prdx::test

namespace prdx::test {

std::vector<PrivateCups::Job> CupsFixture::jobsThatWouldPrint() const
{
    std::vector<PrivateCups::Job> out;
    for (const PrivateCups::Job &job : cups->jobs()) {
        // A job counts when it holds at least one document and has not been canceled, aborted or
        // completed.
        if (job.documents > 0 && job.state != IPP_JSTATE_CANCELED && job.state != IPP_JSTATE_ABORTED &&
            job.state != IPP_JSTATE_COMPLETED)
            out.push_back(job);
    }
    return out;
}

int CupsFixture::newestJob() const
{
    const auto all = cups->jobs();
    // The last listed job's id, or 0 when the server has none.
    return all.empty() ? 0 : all.back().id;
}

QString CupsFixture::WithJob(const QString &told, int job)
{
    // arg fills the lowest-numbered marker, so the number lands in %2 only when told has no %1;
    // "job %2 held" with 5 gives "job 5 held".
    return told.contains(QStringLiteral("%2")) ? QString(told).arg(job) : told;
}

std::unique_ptr<QTimer> CupsFixture::pauseOnceDocumentMet(CupsRelay &relay)
{
    auto timer = std::make_unique<QTimer>();
    QTimer *t = timer.get();
    // Polls every 5 ms without waiting, then stops itself and pauses the server at the first
    // document. It runs only while events are processed, and the fixture and relay must outlive
    // the returned timer.
    QObject::connect(t, &QTimer::timeout, [this, t, &relay] {
        if (relay.waitForDocument(0)) {
            t->stop();
            cups->pause();
        }
    });
    t->start(5);
    return timer;
}

} // namespace prdx::test
