#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cups/ipp.h>
#include <memory>
#include <vector>

namespace prdx::test {

// What a PrivateCups queue is told of its paper.
enum class QueueDriver
{
    // A4 alone, printable area 18 points in at the sides, 36 at the top
    // and bottom.
    OneSheet,
    // A4 by default, Letter and A5 beside it, each with its own
    // printable area (A4: 18/36, Letter: 12/24, A5: 10/20 points in at
    // the sides / top and bottom), as most drivers list several sizes.
    SeveralSheets,
    // None: a raw queue, which tells no paper nor printable area.
    None,
};
// How a PrivateCups is set up.
struct PrivateCupsSetup
{
    QueueDriver driver = QueueDriver::OneSheet;
    // More lines of the server's configuration (cupsd.conf).
    QByteArray configuration;
};

// A CUPS server of the test's own: cupsd with its configuration, spool and
// socket in `folder`, one queue set as the default and kept paused, so that
// every job it takes stays in its spool to be counted and read. The queue
// takes PDF documents as they are and, unless set up otherwise, has an A4
// sheet with a printable area of its own (18 points at the sides, 36 at the
// top and bottom), so that a position on the sheet shows where the
// printable origin lies. While it
// lasts, CUPS_SERVER points this process (and every thread's connection) at
// it; when it goes, the server stops and CUPS_SERVER is what it was.
//
// The server writes nothing outside its folder, and it ends with the test's
// process even when that is killed outright. The kernel ties it to the
// thread that started it (made or restarted it), though, not to the
// process: that thread must outlive it. The tests make it on their main
// thread.
class PrivateCups
{
public:
    using Driver = QueueDriver;
    using Setup = PrivateCupsSetup;

    explicit PrivateCups(const QString &folder, const QString &queue = QStringLiteral("车间打印机"),
                         const Setup &setup = {});
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Empty when the server runs with its queue; else what went wrong.
    QString failure() const { return m_failure; }
    QString queue() const { return m_queue; }
    // The unix socket it listens on (also while a CupsRelay stands in
    // CUPS_SERVER).
    QString socket() const { return m_socket; }
    // Its process; 0 when it does not run.
    qint64 pid() const;

    // The queue refuses every new job (as `cupsreject` makes it). Not while
    // the server is paused: nobody would answer.
    [[nodiscard]] bool refuseJobs();
    // The queue prints its jobs (into /dev/null), which are then done.
    [[nodiscard]] bool printJobs();
    // The queue's own default `option` (`lpadmin -o`), as PageSize=Letter.
    [[nodiscard]] bool setQueueDefault(const QString &option, const QString &value);
    // The user's own default for the queue (`lpoptions -o`), kept under
    // $HOME: a CupsFixture's HOME is in its folder.
    [[nodiscard]] bool setUserDefault(const QString &option, const QString &value);
    // The server ends; its socket is gone.
    void stop();
    // The server is held where it stands (SIGSTOP): its socket stays and the
    // kernel still takes connections, but nothing is answered until resume().
    void pause();
    void resume();
    // The server is killed at once (SIGKILL), as in a crash: what it had not
    // written yet is lost, and its socket file stays behind.
    void kill();
    // cupsd again on the same folder and socket, stopping the one running
    // first: the jobs it kept are there again and the queue is still the
    // paused default. False (with failure()) when it does not come back so.
    [[nodiscard]] bool restart();

    // Every job the server holds, whatever its state, oldest first, asked on
    // the server's own socket. A server that does not answer within two
    // seconds (paused, killed, stopped) gives none.
    struct Job
    {
        int id = 0;
        QString document;     // the spooled file of its first document; empty when it has none
        ipp_jstate_t state{}; // job-state; 0 when the server did not say
        QString name;         // job-name
        int documents = 0;    // number-of-documents
        QString media;        // as the job holds them; empty when it has none
        QString sides;
    };
    std::vector<Job> jobs() const;
    // The documents in the server's spool, read from its folder: also when
    // the server has stopped.
    QStringList spooledDocuments() const;

private:
    [[nodiscard]] bool startDaemon();
    [[nodiscard]] bool isPausedDefault();
    [[nodiscard]] bool run(const QString &program, const QStringList &arguments);
    void prepare(QProcess &process) const;

    QString m_folder;
    QString m_queue;
    QString m_socket;
    QByteArray m_oldServer;
    bool m_hadServer = false;
    std::unique_ptr<QProcess> m_daemon;
    QString m_failure;
};

// Every wait of libcups on `http` gives up at `deadline` (which must last as
// long as the connection is used), however it is spent.
void GiveUpAt(http_t *http, const QDeadlineTimer &deadline);

// What a PDF holds, read with poppler's tools.
struct PdfWord
{
    QString text;
    double x = 0; // points from the sheet's left edge
    double y = 0; // points from the sheet's top edge to the word's top
};

// The number of pages of the PDF at `path`; -1 when it cannot be read.
int PdfPageCount(const QString &path);
// The size of the first page of the PDF at `path`, in points; empty when it
// cannot be read.
QSizeF PdfPageSize(const QString &path);
// The words on each page, in reading order as pdftotext gives them.
std::vector<std::vector<PdfWord>> PdfWords(const QString &path);

} // namespace prdx::test
