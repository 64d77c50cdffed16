#include "platform/PrintServer.h"

#include "platform/Job.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cups/cups.h>
#include <cups/pwg.h>
#include <memory>
#include <pthread.h>

namespace prdx {

namespace {

std::atomic<int> g_answerLimit{0};

// How often a wait that the user may cancel looks at the cancel. libcups
// also bears a pause inside an answer only this long before it fails the
// answer (it waits for the rest without asking us), so a wait nobody
// cancels takes all that is left of its limit at once.
constexpr qint64 CancellableSliceMilliseconds = 1000;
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

// One connection to the print server on which every wait ends by a
// deadline: libcups calls back after each slice without data, and the wait
// goes on only while the deadline has not passed (and no stop was asked).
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
        : m_stop(std::move(stop))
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
        const QString server = QString::fromUtf8(cupsServer());
        if (server.startsWith(u'/') && !QFileInfo::exists(server))
            return Reached::NoService;
        int cancel = 0;
        const int msec = int(qMax<qint64>(1, deadline.remainingTime()));
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, &cancel);
        if (!m_http)
            return deadline.hasExpired() ? Reached::Silent : Reached::NoService;
        applyWait();
        return Reached::Yes;
    }

    // The waits from here on end by `deadline`.
    void waitUntil(const QDeadlineTimer &deadline)
    {
        m_deadline = deadline;
        applyWait();
    }
    // A step with a whole limit of its own.
    void waitOneLimit() { waitUntil(QDeadlineTimer(PrintServerAnswerLimit())); }

    http_t *http() const { return m_http; }
    // The connection broke or went silent.
    bool broken() const { return m_http && httpError(m_http) != 0; }
    bool timedOut() const { return m_timedOut; }
    bool stopped() const { return m_stopped; }
    // Why the server said nothing, in Chinese words.
    QString silence() const { return m_timedOut ? NoAnswer() : QStringLiteral("与打印服务（CUPS）的连接中断"); }

    // Sends `request` (taken) and returns the server's answer, or nothing
    // when none came.
    IppAnswer ask(ipp_t *request, const char *resource) { return IppAnswer(cupsDoRequest(m_http, request, resource)); }

    void close()
    {
        if (m_http)
            httpClose(m_http);
        m_http = nullptr;
    }

private:
    // The next wait: what is left of the deadline, in slices where a cancel
    // is to be looked at.
    void applyWait()
    {
        if (!m_http)
            return;
        qint64 slice = std::clamp<qint64>(m_deadline.remainingTime(), 1, PrintServerAnswerLimit());
        if (m_deadline.isForever())
            slice = PrintServerAnswerLimit();
        if (m_stop)
            slice = qMin(slice, CancellableSliceMilliseconds);
        httpSetTimeout(m_http, double(slice) / 1000.0, &ServerConnection::keepWaiting, this);
    }

    static int keepWaiting(http_t *http, void *data)
    {
        auto *self = static_cast<ServerConnection *>(data);
        if (self->m_stop && self->m_stop())
            self->m_stopped = true;
        else if (self->m_deadline.hasExpired())
            self->m_timedOut = true;
        if (self->m_stopped || self->m_timedOut) {
            // Given up: the waits libcups still makes on its way out are short.
            httpSetTimeout(http, 0.01, &ServerConnection::keepWaiting, self);
            return 0;
        }
        self->applyWait();
        return 1;
    }

    std::function<bool()> m_stop;
    http_t *m_http = nullptr;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    bool m_timedOut = false;
    bool m_stopped = false;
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

// The paper's size: the standard one its name gives where it has one.
QSizeF PaperMillimetres(const cups_size_t &size)
{
    if (const pwg_media_t *named = pwgMediaForPWG(size.media); named && named->width > 0 && named->length > 0)
        return {named->width / 100.0, named->length / 100.0};
    return {size.width / 100.0, size.length / 100.0};
}

double PointsOf(int hundredthsOfMillimetre)
{
    return hundredthsOfMillimetre * 72.0 / 2540.0;
}

} // namespace

Status SettleUnansweredJob(const QString &printer, int job, const QString &failure)
{
    const BrokenPipeQuiet quiet;
    const QDeadlineTimer deadline(PrintServerAnswerLimit());
    ServerConnection again;
    // A server that ended may be starting again: it is tried until the limit.
    for (;;) {
        const ServerConnection::Reached reached = again.open(deadline);
        if (reached == ServerConnection::Reached::Yes)
            break;
        if (reached == ServerConnection::Reached::Silent)
            return NotKnown(printer, job, NoAnswer());
        if (deadline.hasExpired())
            return NotKnown(printer, job, QStringLiteral("无法连接到打印服务（CUPS）"));
        QThread::msleep(ReconnectPauseMilliseconds);
    }
    again.waitUntil(deadline);

    ipp_t *request = JobRequest(IPP_OP_GET_JOB_ATTRIBUTES, job);
    static const char *const wanted[] = {"job-state", "job-state-reasons", "number-of-documents"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr,
                  wanted);
    const IppAnswer state = again.ask(request, "/jobs/");
    if (!state)
        return NotKnown(printer, job, again.silence());
    const ipp_status_t status = ippGetStatusCode(state.get());
    // A job the server no longer has prints nothing.
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return Status::failure(failure);
    if (!IsSuccess(status))
        return NotKnown(printer, job, PrintServiceReason(status));
    ipp_attribute_t *stateAttribute = ippFindAttribute(state.get(), "job-state", IPP_TAG_ENUM);
    ipp_attribute_t *documents = ippFindAttribute(state.get(), "number-of-documents", IPP_TAG_INTEGER);
    if (!stateAttribute || !documents)
        return NotKnown(printer, job, QStringLiteral("打印服务没有告知作业的状态"));
    const auto jobState = ipp_jstate_t(ippGetInteger(stateAttribute, 0));
    if (jobState == IPP_JSTATE_CANCELED || jobState == IPP_JSTATE_ABORTED)
        return Status::failure(failure);
    // A job still waiting for its document ("job-incoming") is held and never
    // prints by itself, even where the server kept a document for it (it
    // ended before it recorded the document as the job's last).
    bool incoming = false;
    if (ipp_attribute_t *reasons = ippFindAttribute(state.get(), "job-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < ippGetCount(reasons); ++i)
            incoming = incoming || qstrcmp(ippGetString(reasons, i, nullptr), "job-incoming") == 0;
    }
    // The server keeps a document only once it has it whole.
    if (ippGetInteger(documents, 0) > 0 && !incoming)
        return {};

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

    server.waitOneLimit();
    cups_dest_t *dest = cupsGetNamedDest(server.http(), nullptr, nullptr);
    if (server.stopped()) {
        cupsFreeDests(dest ? 1 : 0, dest);
        return JobCancelled();
    }
    if (!dest)
        return server.broken() ? silent() : Status();
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t *)> destination(
        dest, [](cups_dest_t *d) { cupsFreeDests(1, d); });
    PrintQueue found;
    found.name = QString::fromUtf8(dest->name);

    server.waitOneLimit();
    cups_dinfo_t *info = cupsCopyDestInfo(server.http(), dest);
    if (server.stopped()) {
        cupsFreeDestInfo(info);
        return JobCancelled();
    }
    if (!info) {
        const QString why = server.broken() ? server.silence() : PrintServiceReason(cupsLastError());
        return Status::failure(QStringLiteral("无法读取打印机 %1 的纸张设置：%2").arg(found.name, why));
    }
    const std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t *)> details(info, cupsFreeDestInfo);

    cups_size_t size{};
    if (cupsGetDestMediaDefault(server.http(), dest, info, 0, &size)) {
        found.paperMillimetres = PaperMillimetres(size);
        found.printablePoints =
            QMarginsF(PointsOf(size.left), PointsOf(size.top), PointsOf(size.right), PointsOf(size.bottom));
        found.media = QByteArray(size.media);
    } else {
        // A queue that tells no paper: the sheet most printers here take.
        found.paperMillimetres = QSizeF(210, 297);
        found.media = QByteArrayLiteral("iso_a4_210x297mm");
    }
    if (const char *sides = cupsGetOption(CUPS_SIDES, dest->num_options, dest->options))
        found.sides = sides;
    else if (ipp_attribute_t *byDefault = cupsFindDestDefault(server.http(), dest, info, CUPS_SIDES))
        found.sides = ippGetString(byDefault, 0, nullptr);
    if (found.sides.isEmpty())
        found.sides = CUPS_SIDES_ONE_SIDED;
    if (server.broken())
        return silent();
    queue = std::move(found);
    return {};
}

Status SendToPrinter(const PrintQueue &queue, const QString &file, const QString &title)
{
    const BrokenPipeQuiet quiet;
    const QString &printer = queue.name;
    const QByteArray name = printer.toUtf8();
    const QByteArray jobName =
        (title.isEmpty() ? ProgramName() : ProgramName() + QStringLiteral(" - ") + title).toUtf8();

    QFile document(file);
    if (!document.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("无法读取打印文档 %1").arg(file));

    ServerConnection server;
    if (server.open(QDeadlineTimer(PrintServerAnswerLimit())) != ServerConnection::Reached::Yes)
        return Status::failure(Unreachable(printer, NoAnswer()));

    // Create-Job asked on this connection alone: libcups's own call turns to
    // a connection of its own, without our limit, when the answer is slow.
    ipp_t *create = ippNewRequest(IPP_OP_CREATE_JOB);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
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
            return SettleUnansweredJob(printer, job,
                                       lost.arg(QStringLiteral("无法读取打印文档 %1").arg(file)).arg(job));
        }
        server.waitOneLimit();
        sent = cupsWriteRequestData(server.http(), chunk.constData(), size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    IppAnswer answer;
    if (sent) {
        server.waitOneLimit();
        answer.reset(cupsGetResponse(server.http(), resource.constData()));
    }
    // Printed only on the server's answer that it holds the whole document.
    if (answer && IsSuccess(ippGetStatusCode(answer.get())) && !server.broken())
        return {};
    const QString why =
        answer ? Refused(printer, ippGetStatusCode(answer.get())) : Unreachable(printer, server.silence());
    // Closed first, so that the server drops a document it has only in part.
    server.close();
    return SettleUnansweredJob(printer, job, lost.arg(why).arg(job));
}

} // namespace prdx
