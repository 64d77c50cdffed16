#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <cups/ipp.h>
#include <map>
#include <mutex>
#include <thread>

namespace prdx::test {

class PrivateCups;

// A relay of the test's own between the program and a PrivateCups, that
// loses or cuts what a print server and its connection may lose or cut. It
// listens on a unix socket in `folder`, and while it lasts CUPS_SERVER
// points this process at it; when it goes, CUPS_SERVER is what it was. Each
// connection it takes is forwarded byte for byte to the server's socket, on
// a thread of its own. It reads just enough HTTP to tell where each request
// and answer begins and ends and which IPP operation a request asks for, so
// that a test can say what becomes of the next document request (Print-Job
// or Send-Document); a request goes on only once its operation is known, its
// head and the first four bytes of its body read. Its controls and counters
// may be used from any thread.
class CupsRelay
{
public:
    enum class Behaviour
    {
        Pass,           // forwarded as any request
        LoseAnswer,     // the server gets the whole request; its answer is never
                        // forwarded: as it begins, both sides are closed
        CutRequest,     // the server gets the request's head and only the first
                        // 4 KiB of its body (never all of it); then both sides
                        // are closed
        Stall,          // from the start of the request nothing more goes either
                        // way on its connection, which stays open until the
                        // relay ends; other connections go on
        AnswerHeadOnly, // the server gets the whole request; of its answer
                        // only the HTTP head goes on, then nothing more either
                        // way, the connection staying open until the relay ends
    };

    CupsRelay(const QString &folder, const PrivateCups &server);
    ~CupsRelay();
    CupsRelay(const CupsRelay &) = delete;
    CupsRelay &operator=(const CupsRelay &) = delete;

    // Empty when the relay listens; else what went wrong.
    QString failure() const { return m_failure; }
    // The unix socket it listens on.
    QString socket() const { return m_socket; }

    // What becomes of the next document request; those after it pass again
    // unless told otherwise.
    void setNextDocument(Behaviour behaviour);
    // Waits up to `msec` until a document request has met the behaviour last
    // set (Pass when none was): for Pass and Stall as the request is
    // recognised, for LoseAnswer and CutRequest once both sides are closed,
    // for AnswerHeadOnly once the answer's head has gone on.
    [[nodiscard]] bool waitForDocument(int msec);
    // How many requests of `operation` it has seen, whatever became of them.
    int requests(ipp_op_t operation) const;

private:
    friend class RelayLoop;

    // What the relay's thread and the test share.
    struct Shared
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        Behaviour next = Behaviour::Pass;
        qint64 setting = 0;      // how many times a behaviour was set
        qint64 met = -1;         // the last setting a document request met
        std::map<int, int> seen; // requests by IPP operation
    };

    QString m_socket;
    QString m_failure;
    QByteArray m_oldServer;
    bool m_hadServer = false;
    int m_listener = -1;
    int m_wake = -1;
    Shared m_shared;
    std::thread m_thread;
};

} // namespace prdx::test
