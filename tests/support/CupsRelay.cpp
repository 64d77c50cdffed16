/*
 * Runs the relay's thread and its controls. The constructor listens on a unix socket and starts a
 * RelayLoop, which pairs each accepted connection with one of its own to the server's socket and
 * copies bytes both ways through a single poll. Each direction goes through a MessageReader that
 * finds where HTTP messages begin and end. A request is held until its IPP operation is known;
 * decide() then takes the test's behaviour from the Shared state under its mutex, and the relay
 * publishes each met setting there so that waitForDocument wakes. The destructor wakes the loop
 * through the eventfd, joins it, and only then closes the sockets and restores CUPS_SERVER.
 */
#include "support/CupsRelay.h"

#include "support/PrivateCups.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <deque>
#include <list>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace prdx::test {

namespace {

// How much of a cut request's body the server gets: much less than any
// document, more than the IPP attributes before it.
constexpr qint64 CutAfter = 4096;
// What waits for a side that does not read before the other is read no more.
constexpr qsizetype MostWaiting = 256 * 1024;
// A head longer than this is not HTTP as libcups and cupsd speak it.
constexpr qsizetype LongestHead = 64 * 1024;

// Only requests of these two operations take the behaviour set by setNextDocument; every other
// request passes, though it is still counted in seen.
bool isDocument(int operation)
{
    return operation == IPP_OP_PRINT_JOB || operation == IPP_OP_SEND_DOCUMENT;
}

// The memset leaves sun_path zeroed, and a path of sizeof sun_path bytes or more is refused, so
// the byte after the copied path is always a terminating zero.
bool fillAddress(sockaddr_un &address, const QByteArray &path)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Where the HTTP messages of one direction of a connection begin and end:
// the head up to its empty line, then a body of Content-Length bytes, in
// chunks, or (an answer with neither) up to the end of the connection. Of a
// request it also tells the IPP operation: the two bytes after the version
// at the start of an application/ipp body.
class MessageReader
{
public:
    // `answers` picks the direction: answers track status and pairing with HEAD requests, while
    // requests track the IPP operation prefix.
    explicit MessageReader(bool answers)
        : m_answers(answers)
    {
    }

    // What one read() call reports; the caller acts on it before handing over the rest of its
    // buffer.
    struct Step
    {
        size_t used = 0;
        bool headEnded = false;
        bool operationKnown = false; // requests only; also when the request ends
        bool ended = false;          // the next message begins after `used`
    };

    // Reads from `data` up to the first event, or all of it.
    Step read(const char *data, size_t size)
    {
        // State is cleared only when the next message begins, so after the step that ended a
        // request, operation() and isHeadRequest() still describe that request.
        if (m_ended)
            reset();
        Step step;
        while (step.used < size) {
            const char *p = data + step.used;
            const size_t left = size - step.used;
            switch (m_phase) {
            case Phase::Head:
                ++step.used;
                if (m_head.isEmpty() && (*p == '\r' || *p == '\n'))
                    break; // blank lines between messages
                m_head.append(*p);
                // beginBody picks the body's phase. When it leaves the phase at Head, the message
                // has no body and ends with its head. A request without an IPP body has its
                // operation (0) known as soon as its head ends. Reading returns here so the caller
                // can note the head before any body byte.
                if (m_head.endsWith("\r\n\r\n") || m_head.endsWith("\n\n")) {
                    beginBody();
                    step.headEnded = true;
                    if (m_phase == Phase::Head)
                        end(step);
                    else if (!m_answers && !m_ipp)
                        step.operationKnown = true;
                    return step;
                }
                // An over-long head is given up on: the rest of the connection passes unparsed,
                // and a held request is decided with operation 0, since m_ipp is still false, so
                // it passes.
                if (m_head.size() > LongestHead) {
                    m_phase = Phase::UntilClose;
                    step.headEnded = step.operationKnown = true;
                    return step;
                }
                break;
            case Phase::Fixed:
            case Phase::ChunkData: {
                // Takes no more than the body or chunk has left, and take() may stop sooner at the
                // fourth IPP byte. Example: a 10000-byte body read in one piece returns after 4
                // bytes with the operation known, then the next call takes the other 9996.
                const size_t taken = take(p, size_t(std::min<qint64>(m_left, qint64(left))), step);
                step.used += taken;
                m_left -= qint64(taken);
                if (m_left == 0) {
                    if (m_phase == Phase::Fixed) {
                        end(step);
                        return step;
                    }
                    m_phase = Phase::ChunkEnd;
                }
                // Returning here lets the caller decide before the bytes after the operation are
                // read.
                if (step.operationKnown)
                    return step;
                break;
            }
            // Skips the CRLF after a chunk's data, up to its LF.
            case Phase::ChunkEnd:
                ++step.used;
                if (*p == '\n')
                    m_phase = Phase::ChunkSize;
                break;
            case Phase::ChunkSize:
            case Phase::Trailer:
                ++step.used;
                m_line.append(*p);
                if (*p != '\n')
                    break;
                // The chunk size is hex, and anything after ';' is an extension. Example:
                // "1a;x\r\n" gives 26. A size of 0, or one that does not parse, leads to the
                // trailer, which ends at its first blank line.
                if (m_phase == Phase::ChunkSize) {
                    const qsizetype extension = m_line.indexOf(';');
                    bool ok = false;
                    m_left = m_line.left(extension < 0 ? m_line.size() : extension).trimmed().toLongLong(&ok, 16);
                    m_phase = !ok || m_left <= 0 ? Phase::Trailer : Phase::ChunkData;
                } else if (m_line.trimmed().isEmpty()) {
                    end(step);
                    return step;
                }
                m_line.clear();
                break;
            // Everything up to the end of the connection belongs to this message, so it never
            // ends.
            case Phase::UntilClose: {
                const size_t taken = take(p, left, step);
                step.used += taken;
                if (step.operationKnown)
                    return step;
                break;
            }
            }
        }
        return step;
    }

    // The IPP operation of the request read last: 0 when it is none.
    int operation() const
    {
        // An IPP request begins with two version bytes, then the operation as two big-endian
        // bytes. Example: a prefix of 0x01 0x01 0x00 0x05 gives 5.
        if (!m_ipp || m_prefix.size() < 4)
            return 0;
        return (uchar(m_prefix[2]) << 8) | uchar(m_prefix[3]);
    }
    bool isHeadRequest() const { return m_head.startsWith("HEAD "); }
    qsizetype headSize() const { return m_head.size(); }
    // Of an answer: its status, and whether it is a final one (not 1xx).
    int status() const { return m_status; }
    // 1xx answers are interim: they have no body and do not use up an entry of m_toHeadRequest.
    bool isFinal() const { return m_status >= 200; }
    // An answer to a HEAD request has no body: the requests tell.
    void expectAnswer(bool toHeadRequest) { m_toHeadRequest.push_back(toHeadRequest); }

private:
    enum class Phase
    {
        Head,
        Fixed,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
        UntilClose
    };

    void reset()
    {
        m_phase = Phase::Head;
        m_head.clear();
        m_line.clear();
        m_prefix.clear();
        m_left = 0;
        m_ipp = false;
        m_status = 0;
        m_ended = false;
    }

    // For requests, the end also settles the operation, so a request whose body is empty or
    // shorter than four bytes is decided at last.
    void end(Step &step)
    {
        m_ended = step.ended = true;
        if (!m_answers)
            step.operationKnown = true;
    }

    // Body bytes: the first four of an IPP request name its operation, and
    // reading stops there so that the caller learns it before what follows.
    size_t take(const char *p, size_t n, Step &step)
    {
        // Only an IPP request's first four body bytes are collected; answers and other bodies are
        // taken whole.
        if (!m_answers && m_ipp && m_prefix.size() < 4) {
            n = std::min(n, size_t(4 - m_prefix.size()));
            m_prefix.append(p, qsizetype(n));
            step.operationKnown = m_prefix.size() == 4;
        }
        return n;
    }

    // Parses the header lines after the first one, with names and values lowercased. Chunked wins
    // over Content-Length. An answer's status is the second word of its first line, e.g. "HTTP/1.1
    // 200 OK" gives 200. 1xx, 204, 304 and answers to HEAD have no body, and an answer with
    // neither length nor chunks runs until close. A request has a body only when it is chunked or
    // has a positive length.
    void beginBody()
    {
        const QList<QByteArray> lines = m_head.split('\n');
        qint64 length = -1;
        bool chunked = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray &line = lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed().toLower();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "transfer-encoding")
                chunked = value.contains("chunked");
            else if (name == "content-type")
                m_ipp = value.startsWith("application/ipp");
        }
        bool body = true;
        if (m_answers) {
            const QList<QByteArray> words = lines.value(0).split(' ');
            m_status = words.value(1).toInt();
            if (isFinal()) {
                const bool toHead = !m_toHeadRequest.empty() && m_toHeadRequest.front();
                if (!m_toHeadRequest.empty())
                    m_toHeadRequest.pop_front();
                body = !toHead && m_status != 204 && m_status != 304;
            } else {
                body = false;
            }
            // Clearing this keeps take() from ever stopping early in an answer.
            m_ipp = false;
        } else {
            body = chunked || length > 0;
        }
        if (!body)
            return; // the message ends with its head
        if (chunked) {
            m_phase = Phase::ChunkSize;
        } else if (length >= 0) {
            m_left = length;
            m_phase = length > 0 ? Phase::Fixed : Phase::Head;
        } else {
            m_phase = Phase::UntilClose;
        }
    }

    bool m_answers;
    Phase m_phase = Phase::Head;
    QByteArray m_head;
    QByteArray m_line;
    QByteArray m_prefix;
    // Bytes left of the fixed body or of the current chunk.
    qint64 m_left = 0;
    bool m_ipp = false;
    int m_status = 0;
    bool m_ended = false;
    std::deque<bool> m_toHeadRequest;
};

// One accepted client and its own connection to the server. toServer and toClient hold what waits
// to be sent each way.
struct Connection
{
    int client = -1;
    int server = -1;
    QByteArray toServer;
    QByteArray toClient;
    MessageReader requests{false};
    MessageReader answers{true};

    bool inRequest = false;
    // The request's bytes are held back until its operation is known.
    bool deciding = false;
    QByteArray held;
    // The number of requests begun on this connection, matched against finalAnswersBegun because
    // answers come back in request order. Example: the third request sets loseAnswerTo to 2, which
    // is the index of the third final answer.
    int requestsBegun = 0;
    int finalAnswersBegun = 0;
    // Answer bytes stay in answerHead until the head ends, so a lost answer sends the client
    // nothing of itself.
    bool answerInHead = true;
    QByteArray answerHead;

    int loseAnswerTo = -1; // the request whose answer is never forwarded
    int headOnlyTo = -1;   // the request of whose answer only the head goes on
    bool cutting = false;
    qint64 cutAt = 0;        // bytes of the cut request the server gets
    qint64 requestBytes = 0; // of the request being cut, forwarded so far
    bool closeServerWhenSent = false;
    qint64 pendingSetting = -1; // met once both sides are closed
    // Nothing more is read either way; what already waits for the client
    // still goes to it.
    bool stalled = false;
    bool clientEnded = false;
    bool serverEnded = false;
};

// Setting -1 makes repeated calls harmless and lets the fd checks elsewhere see the side as
// closed.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

// The relay's thread: one poll over the listening socket, the wake-up and
// both sides of every connection.
class RelayLoop
{
public:
    // The listener and the wake-up belong to CupsRelay, which closes them after the thread ends.
    RelayLoop(CupsRelay::Shared &shared, int listener, int wake, QByteArray server)
        : m_shared(shared)
        , m_listener(listener)
        , m_wake(wake)
        , m_server(std::move(server))
    {
    }

    void run()
    {
        // The poll set is rebuilt each round, as connections come and go and what each side waits
        // for changes. owners[i] goes with fds[i + 2].
        std::vector<pollfd> fds;
        std::vector<std::pair<Connection *, bool>> owners; // the connection and whether the fd is its client
        for (;;) {
            fds.clear();
            owners.clear();
            fds.push_back({m_wake, POLLIN, 0});
            fds.push_back({m_listener, POLLIN, 0});
            for (Connection &c : m_connections) {
                // A stalled connection is never read again, so it stays open without progress;
                // only bytes already waiting for the client still go out.
                if (c.stalled) {
                    if (c.client >= 0 && !c.toClient.isEmpty()) {
                        fds.push_back({c.client, POLLOUT, 0});
                        owners.emplace_back(&c, true);
                    }
                    continue;
                }
                // A side with nothing to do is left out: poll would tell its
                // hang-up again and again.
                short events = 0;
                // Reading stops while 256 KiB wait for the other side, so a side that does not
                // read holds back the one that writes.
                if (c.client >= 0 && !c.clientEnded && c.toServer.size() < MostWaiting)
                    events |= POLLIN;
                if (c.client >= 0 && !c.toClient.isEmpty())
                    events |= POLLOUT;
                if (events) {
                    fds.push_back({c.client, events, 0});
                    owners.emplace_back(&c, true);
                }
                events = 0;
                if (c.server >= 0 && !c.serverEnded && !c.closeServerWhenSent && c.toClient.size() < MostWaiting)
                    events |= POLLIN;
                if (c.server >= 0 && !c.toServer.isEmpty())
                    events |= POLLOUT;
                if (events) {
                    fds.push_back({c.server, events, 0});
                    owners.emplace_back(&c, false);
                }
            }
            // There is no timeout: only the wake-up or socket events return. An error other than
            // EINTR ends the loop.
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            // Any event on the eventfd ends the loop; the destructor writes to it.
            if (fds[0].revents)
                break;
            if (fds[1].revents & POLLIN)
                accept();
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents)
                    continue;
                Connection &c = *owners[i - 2].first;
                const bool client = owners[i - 2].second;
                // An earlier fd of the same connection may have closed this one.
                if ((client ? c.client : c.server) != fds[i].fd)
                    continue;
                if (fds[i].revents & POLLOUT)
                    send(c, client);
                // The fd is checked again because send() may have called closeBoth.
                if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) && (client ? c.client : c.server) == fds[i].fd)
                    receive(c, client);
            }
            // Pointers in owners stay valid until here, since std::list removes nothing before
            // this line.
            m_connections.remove_if([](const Connection &c) { return c.client < 0 && c.server < 0; });
        }
        // Connections still open when the loop ends are closed without meeting their pending
        // settings.
        for (Connection &c : m_connections) {
            closeFd(c.client);
            closeFd(c.server);
        }
        m_connections.clear();
    }

private:
    // Each client is connected to the server at once, before anything is read from it.
    void accept()
    {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            return;
        // A server that is gone (or whose queue of connections is full)
        // leaves the program with a connection closed at once.
        sockaddr_un address;
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (server < 0 || !fillAddress(address, m_server) ||
            ::connect(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            if (server >= 0)
                ::close(server);
            ::close(client);
            return;
        }
        Connection &c = m_connections.emplace_back();
        c.client = client;
        c.server = server;
    }

    // One recv of at most 64 KiB per poll event. A zero read ends that side; an error other than
    // would-block closes both sides.
    void receive(Connection &c, bool fromClient)
    {
        if (fromClient ? c.clientEnded : c.serverEnded)
            return;
        char buffer[64 * 1024];
        const ssize_t n = ::recv(fromClient ? c.client : c.server, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                closeBoth(c);
            return;
        }
        if (n == 0) {
            ended(c, fromClient);
            return;
        }
        if (fromClient)
            readRequests(c, buffer, size_t(n));
        else
            readAnswers(c, buffer, size_t(n));
    }

    // Sends until the buffer is empty or the socket would block; only a buffer fully sent leads to
    // sent().
    void send(Connection &c, bool toClient)
    {
        QByteArray &out = toClient ? c.toClient : c.toServer;
        const int fd = toClient ? c.client : c.server;
        while (!out.isEmpty()) {
            const ssize_t n = ::send(fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                    return;
                closeBoth(c);
                return;
            }
            out.remove(0, qsizetype(n));
        }
        sent(c, toClient);
    }

    // All that waited for one side has gone to it.
    void sent(Connection &c, bool toClient)
    {
        if (toClient) {
            if (c.serverEnded)
                closeBoth(c);
            return;
        }
        if (c.closeServerWhenSent) {
            closeFd(c.server);
            met(c.pendingSetting);
        } else if (c.clientEnded) {
            ::shutdown(c.server, SHUT_WR);
        }
    }

    // A client that ends mid-decision has its held bytes forwarded undecided, so no behaviour is
    // taken and the request is not counted. A server that ends releases any partial answer head,
    // and if nothing waits for the client, both sides close.
    void ended(Connection &c, bool client)
    {
        if (client) {
            // What a client sent before it went passes on as it is.
            c.clientEnded = true;
            if (c.deciding) {
                c.deciding = false;
                c.toServer.append(c.held);
            }
            if (c.server >= 0 && c.toServer.isEmpty())
                sent(c, false);
        } else {
            c.serverEnded = true;
            c.toClient.append(c.answerHead);
            c.answerHead.clear();
            if (c.toClient.isEmpty())
                closeBoth(c);
        }
    }

    // Drops whatever still waits and meets the pending setting, so a test waiting on LoseAnswer or
    // CutRequest wakes. Resetting it to -1 makes it met only once.
    void closeBoth(Connection &c)
    {
        closeFd(c.client);
        closeFd(c.server);
        c.toClient.clear();
        c.toServer.clear();
        met(c.pendingSetting);
        c.pendingSetting = -1;
    }

    // m_shared.met only grows; the waiters are notified after the lock is released.
    void met(qint64 setting)
    {
        if (setting < 0)
            return;
        {
            const std::lock_guard lock(m_shared.mutex);
            m_shared.met = std::max(m_shared.met, setting);
        }
        m_shared.changed.notify_all();
    }

    // One buffer may hold pieces of several requests, so it is read step by step. The loop stops
    // once the client is closed, as after a cut, or the connection is stalled.
    void readRequests(Connection &c, const char *p, size_t n)
    {
        while (n > 0 && c.client >= 0 && !c.stalled) {
            if (!c.inRequest) {
                c.inRequest = true;
                c.deciding = true;
                c.held.clear();
                ++c.requestsBegun;
            }
            const MessageReader::Step step = c.requests.read(p, n);
            // Until the operation is known, bytes pile up in held; this step's bytes are included
            // before decide() flushes them.
            if (c.deciding)
                c.held.append(p, qsizetype(step.used));
            else
                forward(c, p, qint64(step.used), step.ended);
            if (step.headEnded)
                c.answers.expectAnswer(c.requests.isHeadRequest());
            if (c.deciding && step.operationKnown) {
                c.deciding = false;
                decide(c, step.ended);
            }
            if (step.ended)
                c.inRequest = false;
            p += step.used;
            n -= step.used;
        }
    }

    // Only a document request takes the behaviour, and it resets it to Pass, so one
    // setNextDocument affects one document request. For others the setting stays -1 and met() does
    // nothing.
    void decide(Connection &c, bool ended)
    {
        const int operation = c.requests.operation();
        CupsRelay::Behaviour behaviour = CupsRelay::Behaviour::Pass;
        qint64 setting = -1;
        {
            const std::lock_guard lock(m_shared.mutex);
            if (operation != 0)
                ++m_shared.seen[operation];
            if (isDocument(operation)) {
                behaviour = m_shared.next;
                setting = m_shared.setting;
                m_shared.next = CupsRelay::Behaviour::Pass;
            }
        }
        const QByteArray held = std::exchange(c.held, {});
        switch (behaviour) {
        case CupsRelay::Behaviour::Pass:
            c.toServer.append(held);
            met(setting);
            break;
        // The held bytes are dropped, so the server never sees any of this request.
        case CupsRelay::Behaviour::Stall:
            c.stalled = true;
            met(setting);
            break;
        case CupsRelay::Behaviour::LoseAnswer:
            c.toServer.append(held);
            // requestsBegun - 1 is this request's own index.
            c.loseAnswerTo = c.requestsBegun - 1;
            c.pendingSetting = setting;
            break;
        case CupsRelay::Behaviour::AnswerHeadOnly:
            c.toServer.append(held);
            c.headOnlyTo = c.requestsBegun - 1;
            c.pendingSetting = setting;
            break;
        case CupsRelay::Behaviour::CutRequest:
            c.cutting = true;
            // Example: a 300-byte head gives cutAt 4396, so at most 4396 bytes of the request
            // reach the server.
            c.cutAt = c.requests.headSize() + CutAfter;
            c.requestBytes = 0;
            c.pendingSetting = setting;
            forward(c, held.constData(), held.size(), ended);
            break;
        }
    }

    // Bytes of the request being read, once its behaviour is known.
    void forward(Connection &c, const char *p, qint64 n, bool ended)
    {
        if (!c.cutting) {
            c.toServer.append(p, qsizetype(n));
            return;
        }
        // If the request would end within what is taken, one byte less goes on, so the server
        // never gets a whole request. Example: a whole request of 1000 bytes with cutAt 4396 sends
        // 999. After that the client is closed, its answers are dropped, and the server is closed
        // once its bytes are sent.
        qint64 take = std::min(n, c.cutAt - c.requestBytes);
        if (ended && take == n)
            --take; // never the whole request
        take = std::max<qint64>(0, take);
        c.toServer.append(p, qsizetype(take));
        c.requestBytes += take;
        if (c.requestBytes < c.cutAt && !ended)
            return;
        closeFd(c.client);
        c.toClient.clear();
        c.closeServerWhenSent = true;
        if (c.toServer.isEmpty())
            sent(c, false);
    }

    // Stops once a request has been cut or the connection stalls, so nothing more reaches the
    // client.
    void readAnswers(Connection &c, const char *p, size_t n)
    {
        while (n > 0 && c.client >= 0 && !c.closeServerWhenSent && !c.stalled) {
            const MessageReader::Step step = c.answers.read(p, n);
            if (c.answerInHead)
                c.answerHead.append(p, qsizetype(step.used));
            else
                c.toClient.append(p, qsizetype(step.used));
            if (step.headEnded) {
                c.answerInHead = false;
                // Interim answers get -2, which matches no request index, not even the unset -1.
                const int answer = c.answers.isFinal() ? c.finalAnswersBegun++ : -2;
                // A lost answer closes both sides before its head is released, so the client sees
                // the connection end with nothing of that answer.
                if (answer == c.loseAnswerTo) {
                    closeBoth(c);
                    return;
                }
                c.toClient.append(std::exchange(c.answerHead, {}));
                // The head was just queued for the client; stalling now lets only it, and what
                // waited before it, go out.
                if (answer == c.headOnlyTo) {
                    c.stalled = true;
                    met(std::exchange(c.pendingSetting, -1));
                    return;
                }
            }
            if (step.ended)
                c.answerInHead = true;
            p += step.used;
            n -= step.used;
        }
    }

    CupsRelay::Shared &m_shared;
    int m_listener;
    int m_wake;
    QByteArray m_server;
    std::list<Connection> m_connections;
};

// On any failure it returns with m_failure set, no thread started and CUPS_SERVER untouched.
CupsRelay::CupsRelay(const QString &folder, const PrivateCups &server)
    : m_socket(QDir(folder).filePath(QStringLiteral("relay.sock")))
{
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");

    const QByteArray path = QFile::encodeName(m_socket);
    sockaddr_un address;
    if (!fillAddress(address, path)) {
        m_failure = QStringLiteral("the relay's socket path is too long: ") + m_socket;
        return;
    }
    ::unlink(path.constData());
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0) {
        m_failure = QStringLiteral("the relay cannot listen on %1: %2")
                        .arg(m_socket, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wake < 0) {
        m_failure = QStringLiteral("the relay has no wake-up: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // The thread starts only once the listener and the wake-up exist, because it polls both.
    m_thread = std::thread(
        [this, target = QFile::encodeName(server.socket())] { RelayLoop(m_shared, m_listener, m_wake, target).run(); });
    qputenv("CUPS_SERVER", path);
    // Passing nullptr makes libcups drop the server it had and take it from CUPS_SERVER again,
    // which now names the relay.
    cupsSetServer(nullptr);
}

// The loop is woken and joined before the fds it polls are closed. The socket file is unlinked
// only when a listener was made.
CupsRelay::~CupsRelay()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    closeFd(m_wake);
    if (m_listener >= 0) {
        closeFd(m_listener);
        ::unlink(QFile::encodeName(m_socket).constData());
    }
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

// Each call raises setting, so waitForDocument waits for a document request that meets this call's
// setting; an earlier met value is below it. With no call at all, setting 0 is met by the first
// document request, which passes.
void CupsRelay::setNextDocument(Behaviour behaviour)
{
    const std::lock_guard lock(m_shared.mutex);
    m_shared.next = behaviour;
    ++m_shared.setting;
}

// True once met reaches setting; false when `msec` runs out first.
bool CupsRelay::waitForDocument(int msec)
{
    std::unique_lock lock(m_shared.mutex);
    return m_shared.changed.wait_for(lock, std::chrono::milliseconds(msec),
                                     [this] { return m_shared.met >= m_shared.setting; });
}

// An operation never seen counts as 0.
int CupsRelay::requests(ipp_op_t operation) const
{
    const std::lock_guard lock(m_shared.mutex);
    const auto found = m_shared.seen.find(int(operation));
    return found == m_shared.seen.end() ? 0 : found->second;
}

} // namespace prdx::test
