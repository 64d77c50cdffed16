#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QXmlStreamReader>
#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace prdx::test {

namespace {

// An A4 sheet that takes PDF as it is: no filter, so that nothing but the
// paused queue stands between the program's document and the spool.
constexpr char QueuePpd[] = R"ppd(*PPD-Adobe: "4.3"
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
*OpenUI *PageSize/Media Size: PickOne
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

} // namespace

PrivateCups::PrivateCups(const QString &folder, const QString &queue)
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
    const QByteArray cupsd = QStringLiteral("Listen %1\n"
                                            "LogLevel warn\n"
                                            "Browsing Off\n"
                                            "DefaultAuthType None\n"
                                            "WebInterface No\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                            "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n"
                                            "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                                 .arg(m_socket)
                                 .toUtf8();
    const QByteArray files = QStringLiteral("ServerRoot %1\n"
                                            "RequestRoot %1/spool\n"
                                            "CacheDir %1/cache\n"
                                            "StateDir %1/state\n"
                                            "TempDir %1/tmp\n"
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
    if (!writeFile(dir.filePath(QStringLiteral("cupsd.conf")), cupsd) ||
        !writeFile(dir.filePath(QStringLiteral("cups-files.conf")), files) || !writeFile(ppd, QueuePpd)) {
        m_failure = QStringLiteral("cannot write the server's configuration in ") + m_folder;
        return;
    }

    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessChannelMode(QProcess::MergedChannels);
    m_daemon->start(QStringLiteral("/usr/sbin/cupsd"),
                    {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                     QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_daemon->waitForStarted(10000)) {
        m_failure = QStringLiteral("cupsd did not start: ") + m_daemon->errorString();
        return;
    }
    qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
    readServerAgain();

    // Ready once it answers on its socket.
    const QDeadlineTimer deadline(20000);
    bool answering = false;
    while (!deadline.hasExpired() && m_daemon->state() == QProcess::Running) {
        if (QFileInfo::exists(m_socket)) {
            http_t *http =
                httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
            if (http) {
                httpClose(http);
                answering = true;
                break;
            }
        }
        QThread::msleep(20);
    }
    if (!answering) {
        QFile log(dir.filePath(QStringLiteral("log/error_log")));
        (void)log.open(QIODevice::ReadOnly);
        m_failure = QStringLiteral("cupsd does not answer: ") + QString::fromLocal8Bit(m_daemon->readAll()) +
                    QString::fromLocal8Bit(log.readAll());
        return;
    }
    const QString device = QStringLiteral("file:///dev/null");
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                         device, QStringLiteral("-P"), ppd}) ||
        !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), m_queue}) ||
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

bool PrivateCups::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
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

void PrivateCups::stop()
{
    if (!m_daemon)
        return;
    if (m_daemon->state() != QProcess::NotRunning) {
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

std::vector<PrivateCups::Job> PrivateCups::jobs() const
{
    std::vector<Job> out;
    cups_job_t *list = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i) {
        Job job;
        job.id = list[i].id;
        const QString document =
            QDir(m_folder).filePath(QStringLiteral("spool/d%1-001").arg(list[i].id, 5, 10, QLatin1Char('0')));
        if (QFileInfo::exists(document))
            job.document = document;
        out.push_back(job);
    }
    cupsFreeJobs(n, list);
    std::sort(out.begin(), out.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
    return out;
}

QStringList PrivateCups::spooledDocuments() const
{
    return QDir(QDir(m_folder).filePath(QStringLiteral("spool"))).entryList({QStringLiteral("d*")}, QDir::Files);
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
