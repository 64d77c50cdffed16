#include "platform/PrintServer.h"

#include "platform/Job.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cups/cups.h>
#include <cups/pwg.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace prdx {

namespace {

std::atomic<int> g_answerLimit{0};

// Between two tries to reach a server that may be starting again.
constexpr int ReconnectPauseMilliseconds = 250;
// The piece of the document written in one step.
constexpr qint64 DocumentChunk = 64 * 1024;

const QString &ProgramName()
{
    static const QString name = QStringLiteral("澄屿生产管理");
    return name;
}

QString NoAnswer()
{
    return QStringLiteral("打印服务（CUPS）没有响应");
}

// Why CUPS did not take a job, in Chinese words: its answer to the request.
QString PrintServiceReason(ipp_status_t answer)
{
    switch (answer) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return NoAnswer();
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("打印机现在不接受新的打印任务");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("打印服务中没有这台打印机");
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("打印机正忙");
    case IPP_STATUS_ERROR_TEMPORARY:
        return QStringLiteral("打印机暂时无法接受打印任务");
    case IPP_STATUS_ERROR_DEVICE:
        return QStringLiteral("打印机设备出错");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("打印机不接受 PDF 文档");
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        return QStringLiteral("打印文档太大");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("没有在这台打印机上打印的权限");
    case IPP_STATUS_ERROR_INTERNAL:
        return QStringLiteral("打印服务内部出错");
    default:
        return QStringLiteral("打印服务返回错误代码 0x%1").arg(int(answer), 4, 16, QLatin1Char('0'));
    }
}

bool IsSuccess(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// A write to a connection the server has closed raises SIGPIPE, which would
// end the program: on this thread it is held back while we talk to the
// server, and one raised meanwhile is taken and dropped.
class BrokenPipeQuiet
{
public:
    BrokenPipeQuiet()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~BrokenPipeQuiet()
    {
        if (!m_wasPending) {
            const timespec none{};
            while (sigtimedwait(&m_pipe, nullptr, &none) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    BrokenPipeQuiet(const BrokenPipeQuiet &) = delete;
    BrokenPipeQuiet &operator=(const BrokenPipeQuiet &) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
    bool m_wasPending = false;
};

struct IppDelete
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using IppAnswer = std::unique_ptr<ipp_t, IppDelete>;

// Ends every wait on a connection at its deadline, or at once when a stop
// is asked, however libcups spends it: once the head of an answer has come,
// libcups reads the rest and flushes the connection with waits that never
// call back. On a thread of its own it shuts the connection's socket down,
// which ends any wait on it at once. It holds a duplicate of the socket, so
// that the number it shuts down is never one the process gave to another
// file meanwhile.
class ConnectionWatch
{
public:
    explicit ConnectionWatch(std::function<bool()> stop)
        : m_stop(std::move(stop))
        , m_thread([this] { run(); })
    {
    }
    ~ConnectionWatch()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_end = true;
            closeSocket();
        }
        m_changed.notify_all();
        m_thread.join();
    }
    ConnectionWatch(const ConnectionWatch &) = delete;
    ConnectionWatch &operator=(const ConnectionWatch &) = delete;

    // Watches the socket `fd` (-1: none) until `deadline`.
    void watch(int fd, const QDeadlineTimer &deadline)
    {
        {
            const std::lock_guard lock(m_mutex);
            closeSocket();
            m_socket = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
            m_deadline = deadline;
        }
        m_changed.notify_all();
    }
    // Forgets what happened: a new connection.
    void reset()
    {
        m_timedOut = false;
        m_stopped = false;
    }
    bool timedOut() const { return m_timedOut; }
    bool stopped() const { return m_stopped; }

private:
    // How often a stop is looked at.
    static constexpr qint64 StopLookMilliseconds = 100;

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_end) {
            if (m_socket < 0) {
                m_changed.wait(lock);
                continue;
            }
            qint64 wait = m_deadline.remainingTime();
            if (m_stop)
                wait = wait < 0 ? StopLookMilliseconds : qMin(wait, StopLookMilliseconds);
            if (wait < 0)
                m_changed.wait(lock);
            else if (wait > 0)
                m_changed.wait_for(lock, std::chrono::milliseconds(wait));
            if (m_end || m_socket < 0)
                continue;
            if (m_stop && m_stop())
                m_stopped = true;
            else if (m_deadline.hasExpired())
                m_timedOut = true;
            else
                continue;
            ::shutdown(m_socket, SHUT_RDWR);
            closeSocket();
        }
    }

    void closeSocket()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    const std::function<bool()> m_stop;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_socket = -1;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    bool m_end = false;
    std::atomic<bool> m_timedOut{false};
    std::atomic<bool> m_stopped{false};
    std::thread m_thread;
};

// One connection to the print server on which every wait ends by a
// deadline, the wait for a whole answer included (ConnectionWatch); a stop
// asked for ends it too.
class ServerConnection
{
public:
    enum class Reached
    {
        Yes,
        // Nothing there: the server refused, or there is no such socket or host.
        NoService,
        // Nothing within the limit.
        Silent,
    };

    explicit ServerConnection(std::function<bool()> stop = {})
        : m_watch(std::move(stop))
    {
    }
    ~ServerConnection() { close(); }
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

    // Connects within what is left of `deadline`. A failure that comes
    // before the deadline is the server's answer (nothing there); one that
    // takes it whole is silence.
    Reached open(const QDeadlineTimer &deadline)
    {
        close();
        m_watch.reset();
        const QString server = QString::fromUtf8(cupsServer());
        if (server.startsWith(u'/') && !QFileInfo::exists(server))
            return Reached::NoService;
        int cancel = 0;
        const int msec = int(qMax<qint64>(1, deadline.remainingTime()));
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, &cancel);
        if (!m_http)
            return deadline.hasExpired() ? Reached::Silent : Reached::NoService;
        waitUntil(deadline);
        return Reached::Yes;
    }

    // The waits from here on end by `deadline`.
    void waitUntil(const QDeadlineTimer &deadline)
    {
        m_deadline = deadline;
        if (!m_http)
            return;
        // libcups may have connected again meanwhile: the socket it uses now.
        m_watch.watch(httpGetFd(m_http), deadline);
        applyWait();
    }
    // A step with a whole limit of its own.
    void waitOneLimit() { waitUntil(QDeadlineTimer(PrintServerAnswerLimit())); }

    http_t *http() const { return m_http; }
    // The connection broke or went silent.
    bool broken() const { return m_http && httpError(m_http) != 0; }
    bool timedOut() const { return m_watch.timedOut() || m_deadline.hasExpired(); }
    bool stopped() const { return m_watch.stopped(); }
    // No answer came and none will: given up, stopped or broken.
    bool gaveUp() const { return stopped() || timedOut() || broken(); }
    // Why the server said nothing, in Chinese words.
    QString silence() const { return timedOut() ? NoAnswer() : QStringLiteral("与打印服务（CUPS）的连接中断"); }

    // Sends `request` (taken) and returns the server's answer, or nothing
    // when none came.
    IppAnswer ask(ipp_t *request, const char *resource) { return IppAnswer(cupsDoRequest(m_http, request, resource)); }

    void close()
    {
        m_watch.watch(-1, QDeadlineTimer(QDeadlineTimer::Forever));
        if (m_http)
            httpClose(m_http);
        m_http = nullptr;
    }

private:
    // Each wait of libcups lasts what is left of the deadline; the watch
    // ends it there however libcups spends it.
    void applyWait()
    {
        const qint64 left = m_deadline.isForever() ? PrintServerAnswerLimit() : m_deadline.remainingTime();
        httpSetTimeout(m_http, double(qMax<qint64>(1, left)) / 1000.0, &ServerConnection::keepWaiting, this);
    }

    static int keepWaiting(http_t *http, void *data)
    {
        auto *self = static_cast<ServerConnection *>(data);
        if (self->stopped() || self->timedOut()) {
            // Given up: the waits libcups still makes on its way out are short.
            httpSetTimeout(http, 0.01, &ServerConnection::keepWaiting, self);
            return 0;
        }
        self->applyWait();
        return 1;
    }

    ConnectionWatch m_watch;
    http_t *m_http = nullptr;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
};

QString Unreachable(const QString &printer, const QString &why)
{
    return QStringLiteral("无法把打印任务交给打印机 %1：%2").arg(printer, why);
}

QString Refused(const QString &printer, ipp_status_t answer)
{
    return QStringLiteral("打印机 %1 拒绝了打印任务：%2").arg(printer, PrintServiceReason(answer));
}

Status NotKnown(const QString &printer, int job, const QString &why)
{
    return Status::failure(QStringLiteral("无法确认打印机 %1 是否收到了打印任务（作业 %2）：%3。"
                                          "请先查看打印机是否已打印，再决定是否重新打印。")
                               .arg(printer)
                               .arg(job)
                               .arg(why));
}

ipp_t *JobRequest(ipp_op_t operation, int job)
{
    ipp_t *request = ippNewRequest(operation);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

QByteArray PrinterUri(const QByteArray &printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.constData());
    return QByteArray(uri);
}

QString AttributeText(ipp_attribute_t *attribute)
{
    const char *value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

bool HasKeyword(ipp_attribute_t *attribute, const char *keyword)
{
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        if (qstrcmp(ippGetString(attribute, i, nullptr), keyword) == 0)
            return true;
    }
    return false;
}

double PointsOf(int hundredthsOfMillimetre)
{
    return hundredthsOfMillimetre * 72.0 / 2540.0;
}

// A sheet as the print server describes one: its size and, where told, its
// margins, in hundredths of a millimetre.
struct Sheet
{
    int width = 0;
    int length = 0;
    std::optional<QMarginsF> margins; // points
};

std::optional<int> IntegerMember(ipp_t *collection, const char *name)
{
    ipp_attribute_t *member = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    if (!member)
        return std::nullopt;
    return ippGetInteger(member, 0);
}

// A media-col: its size and, where all four are told, its margins.
std::optional<Sheet> SheetOf(ipp_t *mediaCol)
{
    ipp_attribute_t *sizeAttribute =
        mediaCol ? ippFindAttribute(mediaCol, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
    const auto width = size ? IntegerMember(size, "x-dimension") : std::nullopt;
    const auto length = size ? IntegerMember(size, "y-dimension") : std::nullopt;
    if (!width || !length || *width <= 0 || *length <= 0)
        return std::nullopt;
    Sheet sheet{*width, *length, std::nullopt};
    const auto left = IntegerMember(mediaCol, "media-left-margin");
    const auto top = IntegerMember(mediaCol, "media-top-margin");
    const auto right = IntegerMember(mediaCol, "media-right-margin");
    const auto bottom = IntegerMember(mediaCol, "media-bottom-margin");
    if (left && top && right && bottom)
        sheet.margins = QMarginsF(PointsOf(*left), PointsOf(*top), PointsOf(*right), PointsOf(*bottom));
    return sheet;
}

// Two sizes of one paper: a driver's page sizes are whole points, within a
// millimetre of the standard's (its A4 is 209.9 × 297.04 mm).
bool SameSize(int width, int length, const pwg_media_t &paper)
{
    constexpr int Tolerance = 100;
    return qAbs(width - paper.width) <= Tolerance && qAbs(length - paper.length) <= Tolerance;
}

// The paper a media name gives: PWG ("iso_a4_210x297mm"), a legacy name
// ("a4", "na-letter") or a driver's ("A4", "Letter"). A list of media takes
// its first paper.
const pwg_media_t *PaperNamed(const QByteArray &names)
{
    for (const QByteArray &name : names.split(',')) {
        const QByteArray trimmed = name.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (const pwg_media_t *paper = pwgMediaForPWG(trimmed.constData()))
            return paper;
        if (const pwg_media_t *paper = pwgMediaForLegacy(trimmed.constData()))
            return paper;
        if (const pwg_media_t *paper = pwgMediaForPPD(trimmed.constData()))
            return paper;
    }
    return nullptr;
}

// The printable area of `paper` as the queue lists it: of the sheets of
// that size, one with margins (a borderless sheet lists none).
std::optional<QMarginsF> ListedMargins(ipp_t *printer, const pwg_media_t &paper)
{
    std::optional<QMarginsF> borderless;
    ipp_attribute_t *database = ippFindAttribute(printer, "media-col-database", IPP_TAG_BEGIN_COLLECTION);
    for (int i = 0; database && i < ippGetCount(database); ++i) {
        const std::optional<Sheet> sheet = SheetOf(ippGetCollection(database, i));
        if (!sheet || !sheet->margins || !SameSize(sheet->width, sheet->length, paper))
            continue;
        if (!sheet->margins->isNull())
            return sheet->margins;
        borderless = sheet->margins;
    }
    return borderless;
}

// The default printer's paper: the user's own default for it (lpoptions
// "media") where one is set, else the queue's default (media-col-default,
// media-default), with that paper's printable area as the queue tells it. A
// queue that tells no paper (no driver) gets A4; one that tells no
// printable area, the margins of a PDF made without a printer.
void ChoosePaper(PrintQueue &queue, const char *userMedia, ipp_t *printer)
{
    const pwg_media_t *paper = nullptr;
    std::optional<QMarginsF> margins;
    if (userMedia)
        paper = PaperNamed(QByteArray(userMedia));
    if (!paper) {
        const pwg_media_t *named =
            PaperNamed(AttributeText(ippFindAttribute(printer, "media-default", IPP_TAG_ZERO)).toUtf8());
        ipp_attribute_t *col = ippFindAttribute(printer, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
        if (const std::optional<Sheet> sheet = col ? SheetOf(ippGetCollection(col, 0)) : std::nullopt) {
            paper = named && SameSize(sheet->width, sheet->length, *named)
                        ? named
                        : pwgMediaForSize(sheet->width, sheet->length);
            margins = sheet->margins;
        } else {
            paper = named;
        }
    }
    if (paper && !margins)
        margins = ListedMargins(printer, *paper);
    if (!paper)
        paper = pwgMediaForPWG("iso_a4_210x297mm");
    constexpr double M = UntoldMarginPoints;
    queue.paperMillimetres = QSizeF(paper->width / 100.0, paper->length / 100.0);
    queue.printablePoints = margins.value_or(QMarginsF(M, M, M, M));
    queue.media = QByteArray(paper->pwg);
}

// The attributes of `printer` that its paper and sides are chosen from.
ipp_t *PaperRequest(const QByteArray &printer)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(printer).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char *const wanted[] = {"media-default", "media-col-default", "media-col-database", "sides-default"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr,
                  wanted);
    return request;
}

// What the server says of a job.
struct JobState
{
    ipp_jstate_t state{};
    int documents = 0;
    bool incoming = false; // still waiting for a document
    QString name;
    QString user;
    QString holdUntil;
};

// Asks `job`'s state on `server`, retrying the connection until `deadline`
// while it breaks or is refused (a server starting again). False with `why`
// when it cannot be learned.
bool AskJobState(ServerConnection &server, int job, const QDeadlineTimer &deadline, JobState &state, QString &why)
{
    for (;;) {
        if (!server.http()) {
            const ServerConnection::Reached reached = server.open(deadline);
            if (reached == ServerConnection::Reached::Silent) {
                why = NoAnswer();
                return false;
            }
            if (reached == ServerConnection::Reached::NoService) {
                if (deadline.hasExpired()) {
                    why = QStringLiteral("无法连接到打印服务（CUPS）");
                    return false;
                }
                QThread::msleep(ReconnectPauseMilliseconds);
                continue;
            }
        }
        server.waitUntil(deadline);
        ipp_t *request = JobRequest(IPP_OP_GET_JOB_ATTRIBUTES, job);
        static const char *const wanted[] = {"job-state", "job-state-reasons",         "number-of-documents",
                                             "job-name",  "job-originating-user-name", "job-hold-until"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)),
                      nullptr, wanted);
        const IppAnswer answer = server.ask(request, "/jobs/");
        if (!answer) {
            if (server.timedOut()) {
                why = NoAnswer();
                return false;
            }
            // The connection broke: the server may be starting again.
            server.close();
            if (deadline.hasExpired()) {
                why = server.silence();
                return false;
            }
            QThread::msleep(ReconnectPauseMilliseconds);
            continue;
        }
        const ipp_status_t status = ippGetStatusCode(answer.get());
        // Printed and forgotten, or lost in a crash: nobody can tell.
        if (status == IPP_STATUS_ERROR_NOT_FOUND) {
            why = QStringLiteral("打印服务中已没有这个作业");
            return false;
        }
        if (!IsSuccess(status)) {
            why = PrintServiceReason(status);
            return false;
        }
        ipp_attribute_t *stateAttribute = ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM);
        ipp_attribute_t *documents = ippFindAttribute(answer.get(), "number-of-documents", IPP_TAG_INTEGER);
        if (!stateAttribute || !documents) {
            why = QStringLiteral("打印服务没有告知作业的状态");
            return false;
        }
        state.state = ipp_jstate_t(ippGetInteger(stateAttribute, 0));
        state.documents = ippGetInteger(documents, 0);
        state.incoming =
            HasKeyword(ippFindAttribute(answer.get(), "job-state-reasons", IPP_TAG_KEYWORD), "job-incoming");
        state.name = AttributeText(ippFindAttribute(answer.get(), "job-name", IPP_TAG_ZERO));
        state.user = AttributeText(ippFindAttribute(answer.get(), "job-originating-user-name", IPP_TAG_ZERO));
        state.holdUntil = AttributeText(ippFindAttribute(answer.get(), "job-hold-until", IPP_TAG_ZERO));
        return true;
    }
}

// A job that will never print: cancelled or aborted.
bool IsGone(const JobState &job)
{
    return job.state == IPP_JSTATE_CANCELED || job.state == IPP_JSTATE_ABORTED;
}

// A job that prints by itself: done, or holding its whole document (the
// server keeps a document only once it has it whole, and one still waiting
// for its document never prints) and waiting, printing or held by the
// queue's own rule.
bool WillPrint(const JobState &job)
{
    if (job.state == IPP_JSTATE_COMPLETED)
        return true;
    if (job.documents <= 0 || job.incoming)
        return false;
    switch (job.state) {
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_PROCESSING:
    case IPP_JSTATE_STOPPED:
        return true;
    case IPP_JSTATE_HELD:
        return !job.holdUntil.isEmpty() && job.holdUntil != QLatin1StringView("no-hold");
    default:
        return false;
    }
}

} // namespace

QString PrintJobName(const QString &title)
{
    return title.isEmpty() ? ProgramName() : ProgramName() + QStringLiteral(" - ") + title;
}

Status SettleUnansweredJob(const QString &printer, int job, const QString &jobName, const QString &failure)
{
    const BrokenPipeQuiet quiet;
    const QDeadlineTimer deadline(PrintServerAnswerLimit());
    ServerConnection again;
    JobState state;
    QString why;
    if (!AskJobState(again, job, deadline, state, why))
        return NotKnown(printer, job, why);
    // A number the server gave again to another job (it lost ours in a
    // crash) is not this print's: it is neither taken as printed nor cancelled.
    if (state.name != jobName || state.user != QString::fromUtf8(cupsUser()))
        return NotKnown(printer, job, QStringLiteral("这个作业编号已属于另一个打印任务"));
    if (IsGone(state))
        return Status::failure(failure);
    if (WillPrint(state))
        return {};

    // A job held for good with its whole document (a server that ended
    // before it recorded the document as the last) prints once released.
    if (state.state == IPP_JSTATE_HELD && state.documents > 0) {
        const IppAnswer released = again.ask(JobRequest(IPP_OP_RELEASE_JOB, job), "/jobs/");
        if (!released && again.gaveUp())
            return NotKnown(printer, job, again.silence());
        if (released && IsSuccess(ippGetStatusCode(released.get()))) {
            if (!AskJobState(again, job, deadline, state, why))
                return NotKnown(printer, job, why);
            if (WillPrint(state))
                return {};
            if (IsGone(state))
                return Status::failure(failure);
        }
    }

    const IppAnswer cancelled = again.ask(JobRequest(IPP_OP_CANCEL_JOB, job), "/jobs/");
    if (!cancelled)
        return NotKnown(printer, job, again.silence());
    if (!IsSuccess(ippGetStatusCode(cancelled.get())))
        return NotKnown(printer, job, PrintServiceReason(ippGetStatusCode(cancelled.get())));
    return Status::failure(failure);
}

int PrintServerAnswerLimit()
{
    const int shortened = g_answerLimit.load();
    return shortened > 0 ? shortened : PrintServerAnswerMilliseconds;
}

void SetPrintServerAnswerLimit(int milliseconds)
{
    g_answerLimit.store(milliseconds);
}

Status FindDefaultPrinter(std::optional<PrintQueue> &queue, const std::function<bool()> &stop)
{
    queue.reset();
    const BrokenPipeQuiet quiet;
    const auto silent = [] { return Status::failure(QStringLiteral("无法找到默认打印机：%1").arg(NoAnswer())); };
    ServerConnection server(stop);
    switch (server.open(QDeadlineTimer(PrintServerAnswerLimit()))) {
    case ServerConnection::Reached::Yes:
        break;
    case ServerConnection::Reached::NoService:
        return {};
    case ServerConnection::Reached::Silent:
        return silent();
    }

    // The default destination with the user's own options for it (lpoptions).
    server.waitOneLimit();
    cups_dest_t *dest = cupsGetNamedDest(server.http(), nullptr, nullptr);
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t *)> destination(
        dest, [](cups_dest_t *d) { cupsFreeDests(d ? 1 : 0, d); });
    if (server.stopped())
        return JobCancelled();
    if (!dest)
        return server.gaveUp() ? silent() : Status();
    PrintQueue found;
    found.name = QString::fromUtf8(dest->name);

    server.waitOneLimit();
    const IppAnswer printer = server.ask(PaperRequest(QByteArray(dest->name)), "/");
    if (server.stopped())
        return JobCancelled();
    const auto noPaper = [&](const QString &why) {
        return Status::failure(QStringLiteral("无法读取打印机 %1 的纸张设置：%2").arg(found.name, why));
    };
    if (!printer)
        return noPaper(server.silence());
    if (!IsSuccess(ippGetStatusCode(printer.get())))
        return noPaper(PrintServiceReason(ippGetStatusCode(printer.get())));

    ChoosePaper(found, cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options), printer.get());
    if (const char *sides = cupsGetOption(CUPS_SIDES, dest->num_options, dest->options))
        found.sides = sides;
    else
        found.sides = AttributeText(ippFindAttribute(printer.get(), "sides-default", IPP_TAG_KEYWORD)).toUtf8();
    if (found.sides.isEmpty())
        found.sides = CUPS_SIDES_ONE_SIDED;
    queue = std::move(found);
    return {};
}

Status SendToPrinter(const PrintQueue &queue, const QString &file, const QString &title)
{
    const BrokenPipeQuiet quiet;
    const QString &printer = queue.name;
    const QByteArray name = printer.toUtf8();
    const QString jobTitle = PrintJobName(title);
    const QByteArray jobName = jobTitle.toUtf8();

    QFile document(file);
    if (!document.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("无法读取打印文档 %1").arg(file));

    ServerConnection server;
    switch (server.open(QDeadlineTimer(PrintServerAnswerLimit()))) {
    case ServerConnection::Reached::Yes:
        break;
    case ServerConnection::Reached::NoService:
        return Status::failure(Unreachable(printer, QStringLiteral("无法连接到打印服务（CUPS）")));
    case ServerConnection::Reached::Silent:
        return Status::failure(Unreachable(printer, NoAnswer()));
    }

    // Create-Job asked on this connection alone: libcups's own call turns to
    // a connection of its own, without our limit, when the answer is slow.
    ipp_t *create = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(name).constData());
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobName.constData());
    cups_option_t *options = nullptr;
    int count = 0;
    count = cupsAddOption(CUPS_MEDIA, queue.media.constData(), count, &options);
    count = cupsAddOption(CUPS_SIDES, queue.sides.constData(), count, &options);
    cupsEncodeOptions2(create, count, options, IPP_TAG_JOB);
    cupsFreeOptions(count, options);
    const QByteArray resource = QByteArrayLiteral("/printers/") + name;
    server.waitOneLimit();
    const IppAnswer created = server.ask(create, resource.constData());
    ipp_attribute_t *jobId = created ? ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    const int job = jobId && IsSuccess(ippGetStatusCode(created.get())) ? ippGetInteger(jobId, 0) : 0;
    if (job <= 0) {
        // A job made without its document never prints: nothing waits.
        if (!created)
            return Status::failure(Unreachable(printer, server.silence()));
        return Status::failure(Refused(printer, ippGetStatusCode(created.get())));
    }

    const QString lost = QStringLiteral("%1（作业 %2 已取消）");
    server.waitOneLimit();
    bool sent = cupsStartDocument(server.http(), name.constData(), job, jobName.constData(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    QByteArray chunk;
    while (sent && !document.atEnd()) {
        chunk = document.read(DocumentChunk);
        if (chunk.isEmpty()) {
            // Our own file failed: the job must not print half of it.
            server.close();
            return SettleUnansweredJob(printer, job, jobTitle,
                                       lost.arg(QStringLiteral("无法读取打印文档 %1").arg(file)).arg(job));
        }
        server.waitOneLimit();
        sent = cupsWriteRequestData(server.http(), chunk.constData(), size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    IppAnswer answer;
    if (sent) {
        // The whole answer, however much of it comes, within one limit.
        server.waitOneLimit();
        answer.reset(cupsGetResponse(server.http(), resource.constData()));
    }
    // Printed only on the server's answer that it holds the whole document.
    if (answer && IsSuccess(ippGetStatusCode(answer.get())) && !server.gaveUp())
        return {};
    const QString why = answer && !server.gaveUp() ? Refused(printer, ippGetStatusCode(answer.get()))
                                                   : Unreachable(printer, server.silence());
    // Closed first, so that the server drops a document it has only in part.
    server.close();
    return SettleUnansweredJob(printer, job, jobTitle, lost.arg(why).arg(job));
}

} // namespace prdx
