#include "support/PrivateCups.h"
#include "support/CupsRelay.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <cups/cups.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace prdx::test {
namespace {

using Behaviour = CupsRelay::Behaviour;

// A PDF of about 300 KiB: a page of noise, which no compression shrinks.
const QByteArray &largePdf()
{
    static const QByteArray pdf = [] {
        QImage noise(540, 540, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xff000000u);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            painter.drawImage(QRectF(0, 0, writer.width(), writer.width()), noise);
        }
        return buffer.data();
    }();
    return pdf;
}

// A libcups connection to `socket` on which every wait gives up once
// `msec` have passed since it was made, or since the last giveUpIn().
class Connection
{
public:
    Connection(const QString &socket, int msec)
        : m_http(httpConnect2(QFile::encodeName(socket).constData(), ippPort(), nullptr, AF_UNSPEC,
                              HTTP_ENCRYPTION_NEVER, 1, msec, nullptr))
    {
        giveUpIn(msec);
    }
    ~Connection()
    {
        if (m_http)
            httpClose(m_http);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    http_t *http() const { return m_http; }
    void giveUpIn(int msec)
    {
        m_deadline.setRemainingTime(msec);
        if (m_http)
            GiveUpAt(m_http, m_deadline);
    }

private:
    QDeadlineTimer m_deadline;
    http_t *m_http;
};

struct Sent
{
    int job = 0;
    bool answered = false;
    ipp_status_t status = IPP_STATUS_ERROR_INTERNAL;
    std::string failure; // libcups' last words when it was not answered
};

// What libcups says of a request that went wrong, and of its connection.
std::string whyNot(const Connection &connection)
{
    return std::string(cupsLastErrorString()) + " (HTTP status " + std::to_string(httpGetStatus(connection.http())) +
           ", connection: " + std::strerror(httpError(connection.http())) + ")";
}

// Creates a job on `queue` and sends `pdf` as its one document, the way
// the program does: Create-Job, then Send-Document in chunks, given up
// `documentMs` after it began.
Sent sendDocument(Connection &connection, const QString &queue, const QByteArray &pdf, int documentMs = 10000,
                  const char *title = "单据", std::vector<cups_option_t> options = {})
{
    Sent sent;
    const QByteArray name = queue.toUtf8();
    sent.job = cupsCreateJob(connection.http(), name.constData(), title, int(options.size()), options.data());
    if (sent.job <= 0) {
        sent.failure = whyNot(connection);
        return sent;
    }
    connection.giveUpIn(documentMs);
    if (cupsStartDocument(connection.http(), name.constData(), sent.job, "单据.pdf", CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        return sent;
    constexpr qsizetype Piece = 16 * 1024;
    for (qsizetype at = 0; at < pdf.size(); at += Piece) {
        if (cupsWriteRequestData(connection.http(), pdf.constData() + at, size_t(std::min(Piece, pdf.size() - at))) !=
            HTTP_STATUS_CONTINUE)
            break;
    }
    ipp_t *answer = cupsGetResponse(connection.http(), ("/printers/" + name).constData());
    sent.answered = answer != nullptr;
    if (answer)
        sent.status = ippGetStatusCode(answer);
    else
        sent.failure = whyNot(connection);
    ippDelete(answer);
    return sent;
}

// Sends `pdf` to `queue` in one Print-Job whose length is told beforehand;
// whether it was answered.
bool printJob(Connection &connection, const QString &queue, const QByteArray &pdf)
{
    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.constData());
    ipp_t *request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    const QByteArray resource = "/printers/" + name;
    if (cupsSendRequest(connection.http(), request, resource.constData(), ippLength(request) + size_t(pdf.size())) ==
        HTTP_STATUS_CONTINUE)
        (void)cupsWriteRequestData(connection.http(), pdf.constData(), size_t(pdf.size()));
    ipp_t *answer = cupsGetResponse(connection.http(), resource.constData());
    ippDelete(request);
    const bool answered = answer && ippGetStatusCode(answer) == IPP_STATUS_OK;
    ippDelete(answer);
    return answered;
}

std::optional<PrivateCups::Job> jobOf(const PrivateCups &cups, int id)
{
    for (const PrivateCups::Job &job : cups.jobs()) {
        if (job.id == id)
            return job;
    }
    return std::nullopt;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The default queue as the server at `socket` describes it, and its state
// ("5" when paused).
std::pair<QString, QString> defaultQueue(const QString &socket)
{
    Connection connection(socket, 2000);
    cups_dest_t *dest = connection.http() ? cupsGetNamedDest(connection.http(), nullptr, nullptr) : nullptr;
    if (!dest)
        return {};
    const std::pair<QString, QString> found{
        QString::fromUtf8(dest->name),
        QString::fromUtf8(cupsGetOption("printer-state", dest->num_options, dest->options))};
    cupsFreeDests(1, dest);
    return found;
}

// Whether the kernel takes a connection on `socket`, whoever answers it.
bool takesConnections(const QString &socket)
{
    const QByteArray path = QFile::encodeName(socket);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min(size_t(path.size()), sizeof address.sun_path - 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool taken = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return taken;
}

// Whether the process `pid` has ended (a zombie nobody reaps has).
bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

class PrivateCupsTest : public ::testing::Test
{
protected:
    QString folder() const { return m_dir.path(); }
    // A process that is killed cannot remove its folder: it goes at once.
    void dropFolder() { m_dir.remove(); }

private:
    QTemporaryDir m_dir;
};

// Set in the test's own process started again, which makes a server in the
// folder it names, reports the server's process there and waits to be killed.
constexpr char ChildFolder[] = "PRDX_PRIVATE_CUPS_CHILD_FOLDER";

TEST_F(PrivateCupsTest, TheServerEndsWithItsTestProcessEvenWhenThatIsKilled)
{
    const QString reportName = QStringLiteral("cupsd.pid");
    if (qEnvironmentVariableIsSet(ChildFolder)) {
        dropFolder();
        const QString childFolder = qEnvironmentVariable(ChildFolder);
        PrivateCups cups(childFolder);
        ASSERT_TRUE(cups.failure().isEmpty()) << cups.failure().toStdString();
        QSaveFile report(QDir(childFolder).filePath(reportName));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write(QByteArray::number(cups.pid()));
        ASSERT_TRUE(report.commit());
        // Killed long before; a parent that never does leaves nothing behind.
        QThread::sleep(30);
        return;
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildFolder), folder());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo *self = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(self->test_suite_name()), QString::fromLatin1(self->name()))});
    ASSERT_TRUE(child.waitForStarted(10000));
    QFile report(QDir(folder()).filePath(reportName));
    const QDeadlineTimer reported(20000);
    while (!report.exists() && !reported.hasExpired() && child.state() == QProcess::Running)
        child.waitForFinished(20);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << child.readAll().toStdString();
    const qint64 cupsd = report.readAll().toLongLong();
    ASSERT_GT(cupsd, 0);
    ASSERT_FALSE(hasEnded(cupsd));

    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    const QDeadlineTimer gone(5000);
    while (!hasEnded(cupsd) && !gone.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(hasEnded(cupsd)) << "cupsd outlived the process that started it";
    if (!hasEnded(cupsd))
        ::kill(pid_t(cupsd), SIGKILL);
}

// A server held, killed or stopped answers nothing within the jobs' bound;
// let go on or started again, it has the job it kept, its queue still the
// paused default.
TEST_F(PrivateCupsTest, AServerHeldKilledOrStoppedComesBackWithTheJobsItKept)
{
    PrivateCups cups(folder());
    ASSERT_TRUE(cups.failure().isEmpty()) << cups.failure().toStdString();
    Sent kept;
    {
        Connection connection(cups.socket(), 10000);
        kept = sendDocument(connection, cups.queue(), largePdf(), 10000, "留下的单据");
    }
    ASSERT_TRUE(kept.answered) << kept.failure;
    ASSERT_EQ(kept.status, IPP_STATUS_OK);

    struct Case
    {
        const char *name;
        std::function<void(PrivateCups &)> hold;
        bool takesConnections; // the kernel, while held
        std::function<bool(PrivateCups &)> bringBack;
        bool samePid;
    };
    // Killed first, at once after the job was taken: what the server holds
    // is on disk as soon as it answers.
    const std::vector<Case> cases = {
        {"killed", [](PrivateCups &c) { c.kill(); }, false, [](PrivateCups &c) { return c.restart(); }, false},
        {"paused", [](PrivateCups &c) { c.pause(); }, true,
         [](PrivateCups &c) {
             c.resume();
             return true;
         },
         true},
        {"paused, then killed",
         [](PrivateCups &c) {
             c.pause();
             c.kill();
         },
         false, [](PrivateCups &c) { return c.restart(); }, false},
        {"stopped", [](PrivateCups &c) { c.stop(); }, false, [](PrivateCups &c) { return c.restart(); }, false},
        {"paused, then restarted", [](PrivateCups &c) { c.pause(); }, true, [](PrivateCups &c) { return c.restart(); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = cups.pid();
        ASSERT_GT(before, 0);
        c.hold(cups);
        EXPECT_EQ(cups.pid(), c.takesConnections ? before : 0) << "a killed or stopped server has no process";
        EXPECT_EQ(takesConnections(cups.socket()), c.takesConnections);
        QElapsedTimer asking;
        asking.start();
        EXPECT_TRUE(cups.jobs().empty()) << "nobody answers";
        EXPECT_LT(asking.elapsed(), 4000) << "the question has a bound";

        ASSERT_TRUE(c.bringBack(cups)) << cups.failure().toStdString();
        EXPECT_GT(cups.pid(), 0);
        EXPECT_EQ(cups.pid() == before, c.samePid);
        const auto queue = defaultQueue(cups.socket());
        EXPECT_EQ(queue.first, cups.queue());
        EXPECT_EQ(queue.second, QStringLiteral("5")) << "the queue is still paused";
        const auto jobs = cups.jobs();
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].id, kept.job);
        EXPECT_EQ(jobs[0].state, IPP_JSTATE_PENDING);
        EXPECT_EQ(jobs[0].name, QStringLiteral("留下的单据"));
        EXPECT_EQ(jobs[0].documents, 1);
        EXPECT_EQ(contents(jobs[0].document), largePdf());
    }
}

// Through the relay, each behaviour meets the next document request only;
// the one after passes again. The server is asked about its jobs on its own
// socket, never through the relay.
TEST_F(PrivateCupsTest, TheRelayDoesToTheNextDocumentWhatItIsTold)
{
    ASSERT_GT(largePdf().size(), 200 * 1024);
    PrivateCups cups(folder());
    ASSERT_TRUE(cups.failure().isEmpty()) << cups.failure().toStdString();
    auto relay = std::make_unique<CupsRelay>(folder(), cups);
    ASSERT_TRUE(relay->failure().isEmpty()) << relay->failure().toStdString();
    EXPECT_EQ(qEnvironmentVariable("CUPS_SERVER"), relay->socket());
    EXPECT_EQ(QString::fromUtf8(cupsServer()), relay->socket());

    struct Case
    {
        const char *name;
        Behaviour behaviour;
        bool answered;
        int documents;      // what the server holds of the job
        ipp_jstate_t state; // a job still waiting for its document is held
        int waitMs;         // for the document
    };
    const Case cases[] = {
        {"passed", Behaviour::Pass, true, 1, IPP_JSTATE_PENDING, 10000},
        {"its answer lost", Behaviour::LoseAnswer, false, 1, IPP_JSTATE_PENDING, 10000},
        {"cut short", Behaviour::CutRequest, false, 0, IPP_JSTATE_HELD, 10000},
        {"stalled", Behaviour::Stall, false, 0, IPP_JSTATE_HELD, 1500},
    };
    int documentsSent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        relay->setNextDocument(c.behaviour);
        cups_option_t options[] = {{const_cast<char *>("media"), const_cast<char *>("iso_a4_210x297mm")},
                                   {const_cast<char *>("sides"), const_cast<char *>("two-sided-long-edge")}};
        Connection connection(relay->socket(), 10000);
        QElapsedTimer sending;
        sending.start();
        const Sent sent = sendDocument(connection, cups.queue(), largePdf(), c.waitMs, c.name,
                                       {std::begin(options), std::end(options)});
        ++documentsSent;
        ASSERT_GT(sent.job, 0) << "the job itself was created through the relay: " << sent.failure;
        EXPECT_EQ(sent.answered, c.answered) << sent.failure;
        EXPECT_EQ(sent.status == IPP_STATUS_OK, c.answered);
        EXPECT_LT(sending.elapsed(), c.waitMs + 2000);
        EXPECT_TRUE(relay->waitForDocument(2000));

        const auto job = jobOf(cups, sent.job);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->documents, c.documents);
        EXPECT_EQ(job->state, c.state);
        EXPECT_EQ(job->name, QString::fromUtf8(c.name));
        EXPECT_EQ(job->media, QStringLiteral("iso_a4_210x297mm"));
        EXPECT_EQ(job->sides, QStringLiteral("two-sided-long-edge"));
        if (c.documents == 1)
            EXPECT_EQ(contents(job->document), largePdf()) << "forwarded byte for byte";
        else
            EXPECT_TRUE(job->document.isEmpty());

        // The next document passes again, on a connection of its own.
        Connection next(relay->socket(), 10000);
        const Sent again = sendDocument(next, cups.queue(), largePdf());
        ++documentsSent;
        EXPECT_TRUE(again.answered) << again.failure;
        EXPECT_EQ(again.status, IPP_STATUS_OK);
        const auto nextJob = jobOf(cups, again.job);
        ASSERT_TRUE(nextJob);
        EXPECT_EQ(nextJob->documents, 1);
        EXPECT_EQ(relay->requests(IPP_OP_SEND_DOCUMENT), documentsSent);
        EXPECT_EQ(relay->requests(IPP_OP_CREATE_JOB), documentsSent);
    }
    EXPECT_EQ(relay->requests(IPP_OP_GET_JOBS), 0) << "jobs() asks the server on its own socket";

    relay.reset();
    EXPECT_EQ(qEnvironmentVariable("CUPS_SERVER"), cups.socket());
    EXPECT_EQ(QString::fromUtf8(cupsServer()), cups.socket());
}

// A document sent in one Print-Job, its length told beforehand, meets the
// behaviour too: its answer lost, the server holds it whole; cut, the
// server holds no job of it.
TEST_F(PrivateCupsTest, APrintJobOfAToldLengthMeetsTheBehaviourToo)
{
    PrivateCups cups(folder());
    ASSERT_TRUE(cups.failure().isEmpty()) << cups.failure().toStdString();
    CupsRelay relay(folder(), cups);
    ASSERT_TRUE(relay.failure().isEmpty()) << relay.failure().toStdString();

    struct Case
    {
        const char *name;
        Behaviour behaviour;
        bool answered;
        bool held; // a job of the whole document
    };
    const Case cases[] = {
        {"passed", Behaviour::Pass, true, true},
        {"its answer lost", Behaviour::LoseAnswer, false, true},
        {"cut short", Behaviour::CutRequest, false, false},
    };
    int printed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = cups.jobs().size();
        relay.setNextDocument(c.behaviour);
        Connection connection(relay.socket(), 10000);
        EXPECT_EQ(printJob(connection, cups.queue(), largePdf()), c.answered);
        EXPECT_TRUE(relay.waitForDocument(2000));
        EXPECT_EQ(relay.requests(IPP_OP_PRINT_JOB), ++printed);
        const auto jobs = cups.jobs();
        ASSERT_EQ(jobs.size(), before + (c.held ? 1 : 0));
        if (c.held) {
            EXPECT_EQ(jobs.back().documents, 1);
            EXPECT_EQ(contents(jobs.back().document), largePdf());
        }
    }
}

// A stalled document holds its own connection, open and silent, until the
// relay ends; meanwhile other connections through the relay are answered.
TEST_F(PrivateCupsTest, AStalledDocumentHoldsOnlyItsOwnConnectionUntilTheRelayEnds)
{
    PrivateCups cups(folder());
    ASSERT_TRUE(cups.failure().isEmpty()) << cups.failure().toStdString();
    auto relay = std::make_unique<CupsRelay>(folder(), cups);
    ASSERT_TRUE(relay->failure().isEmpty()) << relay->failure().toStdString();

    relay->setNextDocument(Behaviour::Stall);
    Connection stalled(relay->socket(), 10000);
    const Sent sent = sendDocument(stalled, cups.queue(), largePdf(), 1500);
    EXPECT_FALSE(sent.answered);
    EXPECT_TRUE(relay->waitForDocument(0));

    {
        Connection other(relay->socket(), 5000);
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        ipp_t *answer = cupsDoRequest(other.http(), request, "/");
        EXPECT_TRUE(answer) << "another connection is answered";
        ippDelete(answer);
    }
    EXPECT_EQ(relay->requests(IPP_OP_GET_JOBS), 1);

    const int fd = httpGetFd(stalled.http());
    ASSERT_GE(fd, 0);
    pollfd open{fd, POLLIN, 0};
    EXPECT_EQ(::poll(&open, 1, 100), 0) << "the stalled connection is open and says nothing";

    relay.reset();
    pollfd closed{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&closed, 1, 2000), 1);
    char byte;
    EXPECT_LE(::recv(fd, &byte, 1, MSG_DONTWAIT), 0) << "closed when the relay ended";
}

} // namespace
} // namespace prdx::test
