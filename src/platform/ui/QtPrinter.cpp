#include "platform/ui/QtPrinter.h"

#include "common/SafeFile.h"
#include "common/SystemErrorText.h"
#include "platform/Job.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTemporaryFile>
#include <cerrno>

namespace prdx {

namespace {

// The resolution every document is drawn at: that of a printer in high
// resolution, so that a PDF and a printed page place each text alike.
constexpr int DrawingResolution = 1200;

// Whether the PDF at `path` was written to its end: its last line is
// "%%EOF".
bool isCompletePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 5)
        return false;
    (void)file.seek(qMax<qint64>(0, file.size() - 32));
    return file.readAll().trimmed().endsWith("%%EOF");
}

// Why a write of `file` failed, as errno: the failing call's own where it
// is still there.
int WriteErrno(const QFile &file, int seen)
{
    if (seen != 0)
        return seen;
    return file.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
}

// The sheet of a PDF made without a printer: A4 with the margins a PDF
// printer gives, as it has always been.
QPageLayout PdfLayout()
{
    constexpr double M = UntoldMarginPoints;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(M, M, M, M), QPageLayout::Point);
}

// The queue's paper with its printable area: the painter's origin is that
// area's corner.
QPageLayout QueueLayout(const PrintQueue &queue)
{
    const QPageSize paper(queue.paperMillimetres, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(paper, QPageLayout::Portrait, queue.printablePoints, QPageLayout::Point);
}

// A new PDF file's name under prints/ in `programFolder`, by the time of the print.
QString NewPdfPath(const QString &programFolder)
{
    const QDir folder(QDir(programFolder).filePath(QString::fromLatin1(PrintsFolder)));
    // A folder that cannot be made shows up as a failure of the write.
    QDir().mkpath(folder.path());
    const QDateTime now = services().clock ? services().clock->now() : QDateTime::currentDateTime();
    const QString stem = QStringLiteral("打印-%1").arg(now.toString(u"yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
    return path;
}

} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() = default;

std::unique_ptr<QtPrinter> QtPrinter::onDefaultPrinter(const QString &programFolder)
{
    std::unique_ptr<QtPrinter> p(new QtPrinter);
    p->m_programFolder = programFolder;
    return p;
}

std::unique_ptr<QtPrinter> QtPrinter::toPdf(const QString &path, bool tellUser)
{
    std::unique_ptr<QtPrinter> p(new QtPrinter);
    p->m_pdfPath = path;
    p->m_tellUser = tellUser;
    return p;
}

// Operations given one by one are kept as pages until the end of the
// document: a file is written in one step, so nothing can go out before.
Status QtPrinter::take(PrinterOperation operation)
{
    if (m_failed)
        return Status::failure(QStringLiteral("打印已中止。"));
    if (m_ended)
        return Status::failure(QStringLiteral("打印文档已经结束。"));
    m_reader.take(operation, m_given);
    if (operation.op != PrinterOp::EndDocument)
        return {};
    ListedPages pages(std::move(m_given));
    m_given.clear();
    return print(pages);
}

QString QtPrinter::notice() const
{
    if (!m_ended || m_pdfPath.isEmpty() || !m_tellUser)
        return {};
    return QStringLiteral("没有找到默认打印机，打印内容已保存为 PDF 文件：\n%1")
        .arg(QDir::toNativeSeparators(m_pdfPath));
}

void QtPrinter::abort()
{
    m_failed = true;
}

Status QtPrinter::print(PageSource &pages, JobProgress *progress)
{
    if (m_failed)
        return Status::failure(QStringLiteral("打印已中止。"));
    if (m_ended)
        return Status::failure(QStringLiteral("打印文档已经结束。"));
    Status s;
    if (m_pdfPath.isEmpty()) {
        // The print server is asked now, on the thread that prints; the
        // user's cancel ends the wait for its answer.
        std::optional<PrintQueue> queue;
        s = FindDefaultPrinter(queue, [progress] { return progress && progress->cancelled(); });
        if (s && queue) {
            s = printOnPrinter(*queue, pages, progress);
        } else if (s) {
            m_pdfPath = NewPdfPath(m_programFolder);
            m_tellUser = true;
            s = printToPdf(pages, progress);
        }
    } else {
        s = printToPdf(pages, progress);
    }
    if (!s) {
        m_failed = true;
        return s;
    }
    m_ended = true;
    return {};
}

Status QtPrinter::printToPdf(PageSource &pages, JobProgress *progress)
{
    // The PDF is made in a temporary file beside its name and takes that
    // name only once complete; a failure removes it.
    // Its failures, like the drawing's, name the PDF once.
    const auto pdfFailure = [&](int error) {
        return Status::failure(QStringLiteral("无法写入 PDF 文件 %1：%2")
                                   .arg(QDir::toNativeSeparators(m_pdfPath), SystemErrorText(error)));
    };
    return WriteFileSafely(m_pdfPath, [&](const QString &tempPath) {
        QFile out(tempPath);
        errno = 0;
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return pdfFailure(errno);
        if (Status drawn = draw(pages, out, PdfLayout(), pdfFailure); !drawn)
            return drawn;
        // Putting the file in place is what cannot be called back.
        if (progress && !progress->beginFinishing())
            return JobCancelled();
        return Status();
    });
}

Status QtPrinter::printOnPrinter(const PrintQueue &queue, PageSource &pages, JobProgress *progress)
{
    const QString spoolFolder = QDir(m_programFolder).filePath(QString::fromLatin1(PrintsFolder));
    const QString folder = QDir::toNativeSeparators(spoolFolder);
    const auto spoolFailure = [&](int error) {
        return Status::failure(
            QStringLiteral("无法在文件夹 %1 中准备打印文档：%2").arg(folder, SystemErrorText(error)));
    };
    errno = 0;
    if (!QDir().mkpath(spoolFolder))
        return spoolFailure(errno);
    // A killed print leaves this name behind for the next start to remove.
    QTemporaryFile document(QDir(spoolFolder).filePath(QStringLiteral(".打印文档.prdx-tmp-XXXXXX")));
    errno = 0;
    if (!document.open())
        return spoolFailure(errno);
    if (Status drawn = draw(pages, document, QueueLayout(queue), spoolFailure); !drawn)
        return drawn;
    document.close();
    // The hand-over cannot be called back: a cancel until here sends nothing.
    if (progress && !progress->beginFinishing())
        return JobCancelled();
    return SendToPrinter(queue, document.fileName(), m_documentName);
}

Status QtPrinter::draw(PageSource &pages, QFile &out, const QPageLayout &layout,
                       const std::function<Status(int)> &fileFailure)
{
    const QString file = out.fileName();
    QPdfWriter writer(&out);
    writer.setResolution(DrawingResolution);
    writer.setPageLayout(layout);
    writer.setCreator(QStringLiteral("澄屿生产管理"));
    writer.setTitle(m_documentName);
    // Any write of the file that failed since `errno` was cleared.
    const auto writeFailed = [&] { return out.error() != QFileDevice::NoError; };
    const auto cannotWrite = [&] { return fileFailure(WriteErrno(out, errno)); };

    QPainter painter;
    errno = 0;
    if (!painter.begin(&writer))
        return cannotWrite();
    // Gives the document up: the file is ended and then removed by the caller.
    const auto abandon = [&](Status why) {
        painter.end();
        return why;
    };

    // Twips from the printable area's origin.
    const double resolution = writer.resolution();
    painter.scale(resolution / TwipsPerInch, resolution / TwipsPerInch);
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);

    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setStyleHint(QFont::Serif);
    font.setHintingPreference(QFont::PreferNoHinting);

    PageItems page;
    bool first = true;
    while (pages.next(page)) {
        errno = 0;
        if (!first && (!writer.newPage() || writeFailed()))
            return abandon(cannotWrite());
        first = false;
        for (const PageItem &item : page) {
            if (const QString why = RefusalOf(item); !why.isEmpty())
                return abandon(Status::failure(why + QStringLiteral("打印已取消。")));
            if (const auto *rule = std::get_if<PageRule>(&item)) {
                painter.drawLine(QLineF(rule->x1, rule->y1, rule->x2, rule->y2));
            } else {
                const auto &text = std::get<PageText>(item);
                // The font resolves points at the device's resolution; the
                // painter's scale would shrink it, so the size is given so that
                // one point comes out as 20 twips.
                font.setPointSizeF(text.size * TwipsPerInch / resolution);
                font.setBold(text.bold);
                painter.setFont(font);
                const QFontMetricsF metrics(font, &writer);
                // Qt draws at the baseline; the position is the text's top-left corner.
                painter.drawText(QPointF(text.x, text.y + metrics.ascent()), text.text);
            }
        }
    }
    if (Status s = pages.status(); !s)
        return abandon(s);

    // The file is written to its end when the painter ends; a write that
    // failed (a full disk) leaves it short of its closing line.
    errno = 0;
    const bool ended = painter.end();
    const bool flushed = out.flush();
    const int endError = errno;
    if (!ended || !flushed || writeFailed() || !isCompletePdf(file))
        return fileFailure(WriteErrno(out, endError));
    return {};
}

std::unique_ptr<Printer> QtPrinterFactory::create()
{
    return QtPrinter::onDefaultPrinter(services().programFolder);
}

} // namespace prdx
