#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>
#include <csignal>
#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>

namespace prdx::test {

namespace {

// A queue that takes PDF as it is: no filter, so that nothing but the
// paused queue stands between the program's document and the spool.
constexpr char PpdHead[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PRDXTEST.PPD"
*Manufacturer: "Test"
*Product: "(Test Queue)"
*ModelName: "Test Queue"
*ShortNickName: "Test Queue"
*NickName: "Test Queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
)ppd";

// An A4 sheet alone.
constexpr char OneSheet[] = R"ppd(*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// A4 by default among three sizes, each with a printable area of its own.
constexpr char SeveralSheets[] = R"ppd(*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea Letter/Letter: "12 24 600 768"
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea A5/A5: "10 20 410 575"
*DefaultPaperDimension: A4
*PaperDimension Letter/Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*PaperDimension A5/A5: "420 595"
)ppd";

// How long a question to the server may wait for its answer: a paused
// server takes the connection but never answers.
constexpr int AnswerWithinMs = 2000;

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contents) == contents.size();
}

QString userName()
{
    const passwd *pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

QString groupName()
{
    const group *gr = ::getgrgid(::getegid());
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString();
}

// This thread's connection to the server named by CUPS_SERVER: libcups keeps
// the name it read once, until told to read it again.
void readServerAgain()
{
    cupsSetServer(nullptr);
}

struct HttpClose
{
    void operator()(http_t *http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

struct IppDelete
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A connection to the server at `socket` itself, never the one CUPS_SERVER
// names (a relay may stand there), that gives up at `deadline`.
Http connectTo(const QString &socket, const QDeadlineTimer &deadline)
{
    const int msec = int(std::max<qint64>(1, deadline.remainingTime()));
    Http http(httpConnect2(QFile::encodeName(socket).constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER,
                           1, msec, nullptr));
    if (http)
        GiveUpAt(http.get(), deadline);
    return http;
}

// Asks `request` of the server at `socket`; null when it does not answer by
// `deadline`.
Ipp ask(const QString &socket, ipp_t *request, const QDeadlineTimer &deadline)
{
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const Http http = connectTo(socket, deadline);
    if (!http) {
        ippDelete(request);
        return nullptr;
    }
    return Ipp(cupsDoRequest(http.get(), request, "/"));
}

QString text(ipp_attribute_t *attribute)
{
    const char *value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

PrivateCups::PrivateCups(const QString &folder, const QString &queue, const Setup &setup)
    : m_folder(QDir(folder).filePath(QStringLiteral("cups")))
    , m_queue(queue)
{
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");

    const QDir dir(m_folder);
    for (const char *sub : {"spool", "cache", "state", "log", "tmp"}) {
        if (!dir.mkpath(QString::fromLatin1(sub))) {
            m_failure = QStringLiteral("cannot make the server's folders in ") + m_folder;
            return;
        }
    }
    m_socket = dir.filePath(QStringLiteral("cups.sock"));
    // As the superuser cupsd runs its helpers as lp, and root is its
    // administrators' group (which must differ from the helpers'); as anyone
    // else it runs them as that user, whose group administers it.
    const bool root = ::geteuid() == 0;
    const QString user = root ? QStringLiteral("lp") : userName();
    const QString groups =
        root ? QStringLiteral("Group lp\nSystemGroup root\n") : QStringLiteral("SystemGroup %1\n").arg(groupName());
    // State is written as soon as it changes, so that a server killed right
    // after a change comes back with it (a paused queue, a job's files).
    const QByteArray cupsd = QStringLiteral("Listen %1\n"
                                            "LogLevel warn\n"
                                            "Browsing Off\n"
                                            "DefaultAuthType None\n"
                                            "WebInterface No\n"
                                            "DirtyCleanInterval 0\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                            "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n"
                                            "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                                 .arg(m_socket)
                                 .toUtf8() +
                             setup.configuration;
    // The printcap too stays in the folder: by default cupsd writes the
    // machine's own (/run/cups/printcap).
    const QByteArray files = QStringLiteral("ServerRoot %1\n"
                                            "RequestRoot %1/spool\n"
                                            "CacheDir %1/cache\n"
                                            "StateDir %1/state\n"
                                            "TempDir %1/tmp\n"
                                            "Printcap %1/state/printcap\n"
                                            "AccessLog %1/log/access_log\n"
                                            "ErrorLog %1/log/error_log\n"
                                            "PageLog %1/log/page_log\n"
                                            "ServerBin /usr/lib/cups\n"
                                            "DataDir /usr/share/cups\n"
                                            "FileDevice Yes\n"
                                            "User %2\n"
                                            "%3"
                                            "Sandboxing relaxed\n")
                                 .arg(m_folder, user, groups)
                                 .toUtf8();
    const QString ppd = dir.filePath(QStringLiteral("queue.ppd"));
    const QByteArray ppdText = QByteArray(PpdHead) + (setup.driver == Driver::SeveralSheets ? SeveralSheets : OneSheet);
    if (!writeFile(dir.filePath(QStringLiteral("cupsd.conf")), cupsd) ||
        !writeFile(dir.filePath(QStringLiteral("cups-files.conf")), files) || !writeFile(ppd, ppdText)) {
        m_failure = QStringLiteral("cannot write the server's configuration in ") + m_folder;
        return;
    }

    if (!startDaemon())
        return;
    qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
    readServerAgain();

    const QString device = QStringLiteral("file:///dev/null");
    QStringList add = {QStringLiteral("-p"), m_queue, QStringLiteral("-E"), QStringLiteral("-v"), device};
    if (setup.driver != Driver::None)
        add << QStringLiteral("-P") << ppd;
    if (!run(QStringLiteral("lpadmin"), add) || !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), m_queue}) ||
        !run(QStringLiteral("cupsdisable"), {m_queue}))
        return;
    readServerAgain();
}

PrivateCups::~PrivateCups()
{
    stop();
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
    readServerAgain();
}

void PrivateCups::prepare(QProcess &process) const
{
    // The helpers name this server themselves (CUPS_SERVER may name a relay)
    // and keep their temporary files in its folder, not in /tmp.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), m_socket);
    environment.insert(QStringLiteral("TMPDIR"), QDir(m_folder).filePath(QStringLiteral("tmp")));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Killed when the thread that starts it ends, the test's process killed
    // outright included; a parent gone before that was asked is checked by
    // hand.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
}

bool PrivateCups::startDaemon()
{
    // A socket file left by a killed server must not pass for a ready one.
    QFile::remove(m_socket);
    m_daemon = std::make_unique<QProcess>();
    prepare(*m_daemon);
    const QDir dir(m_folder);
    m_daemon->start(QStringLiteral("/usr/sbin/cupsd"),
                    {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                     QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_daemon->waitForStarted(10000)) {
        m_failure = QStringLiteral("cupsd did not start: ") + m_daemon->errorString();
        return false;
    }

    // Ready once it answers on its socket.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_daemon->state() == QProcess::Running) {
        if (QFileInfo::exists(m_socket) && connectTo(m_socket, QDeadlineTimer(1000)))
            return true;
        QThread::msleep(20);
    }
    QFile log(dir.filePath(QStringLiteral("log/error_log")));
    (void)log.open(QIODevice::ReadOnly);
    m_failure = QStringLiteral("cupsd does not answer: ") + QString::fromLocal8Bit(m_daemon->readAll()) +
                QString::fromLocal8Bit(log.readAll());
    return false;
}

bool PrivateCups::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    prepare(p);
    p.start(program, arguments);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_failure = QStringLiteral("%1 %2 failed: %3")
                        .arg(program, arguments.join(u' '), QString::fromLocal8Bit(p.readAll()) + p.errorString());
        return false;
    }
    return true;
}

bool PrivateCups::refuseJobs()
{
    return run(QStringLiteral("cupsreject"), {m_queue});
}

bool PrivateCups::printJobs()
{
    return run(QStringLiteral("cupsenable"), {m_queue});
}

bool PrivateCups::setQueueDefault(const QString &option, const QString &value)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_queue, QStringLiteral("-o"), option + u'=' + value});
}

bool PrivateCups::setUserDefault(const QString &option, const QString &value)
{
    return run(QStringLiteral("lpoptions"),
               {QStringLiteral("-p"), m_queue, QStringLiteral("-o"), option + u'=' + value});
}

qint64 PrivateCups::pid() const
{
    return m_daemon && m_daemon->state() == QProcess::Running ? m_daemon->processId() : 0;
}

namespace {

// Whether the process `pid` is held by SIGSTOP, as /proc tells: a signal is
// delivered a moment after it is sent.
bool isHeld(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');
    return name >= 0 && line.mid(name + 2, 1) == "T";
}

void signalAndWait(qint64 pid, int signal, bool held)
{
    if (pid <= 0)
        return;
    ::kill(pid_t(pid), signal);
    const QDeadlineTimer deadline(5000);
    while (isHeld(pid) != held && !deadline.hasExpired())
        QThread::msleep(1);
}

} // namespace

void PrivateCups::pause()
{
    signalAndWait(pid(), SIGSTOP, true);
}

void PrivateCups::resume()
{
    signalAndWait(pid(), SIGCONT, false);
}

void PrivateCups::kill()
{
    if (pid() == 0)
        return;
    m_daemon->kill();
    m_daemon->waitForFinished(10000);
}

void PrivateCups::stop()
{
    if (!m_daemon)
        return;
    if (m_daemon->state() != QProcess::NotRunning) {
        // A paused server would take its SIGTERM only once let go on.
        resume();
        m_daemon->terminate();
        if (!m_daemon->waitForFinished(10000)) {
            m_daemon->kill();
            m_daemon->waitForFinished(10000);
        }
    }
    m_daemon.reset();
    QFile::remove(m_socket);
    readServerAgain();
}

bool PrivateCups::restart()
{
    stop();
    m_failure.clear();
    if (!startDaemon())
        return false;
    if (!isPausedDefault()) {
        m_failure = QStringLiteral("after a restart the queue %1 is not the paused default").arg(m_queue);
        return false;
    }
    return true;
}

bool PrivateCups::isPausedDefault()
{
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    static const char *const wanted[] = {"printer-name", "printer-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const QDeadlineTimer deadline(AnswerWithinMs);
    const Ipp answer = ask(m_socket, request, deadline);
    if (!answer)
        return false;
    return text(ippFindAttribute(answer.get(), "printer-name", IPP_TAG_NAME)) == m_queue &&
           ippGetInteger(ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED;
}

std::vector<PrivateCups::Job> PrivateCups::jobs() const
{
    std::vector<Job> out;
    if (m_socket.isEmpty())
        return out;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char *const wanted[] = {"job-id", "job-state", "job-name", "number-of-documents", "media", "sides"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr,
                  wanted);
    const QDeadlineTimer deadline(AnswerWithinMs);
    const Ipp answer = ask(m_socket, request, deadline);
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING)
        return out;

    // Each job is one group of job attributes.
    ipp_attribute_t *a = ippFirstAttribute(answer.get());
    while (a) {
        if (ippGetGroupTag(a) != IPP_TAG_JOB) {
            a = ippNextAttribute(answer.get());
            continue;
        }
        Job job;
        for (; a && ippGetGroupTag(a) == IPP_TAG_JOB; a = ippNextAttribute(answer.get())) {
            const std::string_view name = ippGetName(a) ? ippGetName(a) : "";
            if (name == "job-id")
                job.id = ippGetInteger(a, 0);
            else if (name == "job-state")
                job.state = ipp_jstate_t(ippGetInteger(a, 0));
            else if (name == "job-name")
                job.name = text(a);
            else if (name == "number-of-documents")
                job.documents = ippGetInteger(a, 0);
            else if (name == "media")
                job.media = text(a);
            else if (name == "sides")
                job.sides = text(a);
        }
        if (job.id > 0) {
            const QString document =
                QDir(m_folder).filePath(QStringLiteral("spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
            if (QFileInfo::exists(document))
                job.document = document;
            out.push_back(job);
        }
    }
    std::sort(out.begin(), out.end(), [](const Job &x, const Job &y) { return x.id < y.id; });
    return out;
}

QStringList PrivateCups::spooledDocuments() const
{
    return QDir(QDir(m_folder).filePath(QStringLiteral("spool"))).entryList({QStringLiteral("d*")}, QDir::Files);
}

namespace {

// The longest slice libcups waits before asking whether to go on. It is also
// the longest pause it bears, without asking, inside an answer's IPP message
// before it fails the answer as unreadable: too short a slice fails a slow
// server's answers, too long a one overshoots the deadline.
constexpr qint64 WaitSliceMs = 500;

void waitOneSlice(http_t *http, const QDeadlineTimer &deadline);

int untilDeadline(http_t *http, void *data)
{
    const auto *deadline = static_cast<const QDeadlineTimer *>(data);
    // Once given up, the waits that follow (a request left half sent)
    // are short.
    waitOneSlice(http, *deadline);
    return !deadline->hasExpired();
}

void waitOneSlice(http_t *http, const QDeadlineTimer &deadline)
{
    const qint64 slice = std::clamp<qint64>(deadline.remainingTime(), 1, WaitSliceMs);
    httpSetTimeout(http, double(slice) / 1000, untilDeadline, const_cast<QDeadlineTimer *>(&deadline));
}

} // namespace

void GiveUpAt(http_t *http, const QDeadlineTimer &deadline)
{
    waitOneSlice(http, deadline);
}

int PdfPageCount(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QSizeF PdfPageSize(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        // "Page size:      595.276 x 841.89 pts (A4)"
        if (!line.startsWith("Page size:"))
            continue;
        const QList<QByteArray> words = line.mid(10).simplified().split(' ');
        if (words.size() >= 3 && words[1] == "x")
            return {words[0].toDouble(), words[2].toDouble()};
    }
    return {};
}

std::vector<std::vector<PdfWord>> PdfWords(const QString &path)
{
    std::vector<std::vector<PdfWord>> pages;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            pages.emplace_back();
        } else if (xml.name() == u"word" && !pages.empty()) {
            PdfWord word;
            word.x = xml.attributes().value(QLatin1StringView("xMin")).toDouble();
            word.y = xml.attributes().value(QLatin1StringView("yMin")).toDouble();
            word.text = xml.readElementText();
            pages.back().push_back(word);
        }
    }
    return pages;
}

} // namespace prdx::test
