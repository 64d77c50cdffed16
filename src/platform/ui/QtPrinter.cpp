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
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cups/cups.h>

namespace prdx {

namespace {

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

// How long the hand-over waits for the print server to take the connection.
constexpr int HandOverConnectMilliseconds = 10000;

// Why CUPS did not take a job, in Chinese words: its answer to the request.
QString PrintServiceReason(ipp_status_t answer)
{
    switch (answer) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("打印服务（CUPS）没有响应");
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

} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() = default;

std::unique_ptr<QtPrinter> QtPrinter::onPrinter(const QPrinterInfo &printer, const QString &spoolFolder)
{
    std::unique_ptr<QtPrinter> p(new QtPrinter);
    p->m_printer = std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
    p->m_spoolFolder = spoolFolder;
    return p;
}

std::unique_ptr<QtPrinter> QtPrinter::toPdf(const QString &path, bool tellUser)
{
    std::unique_ptr<QtPrinter> p(new QtPrinter);
    p->m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->m_printer->setOutputFormat(QPrinter::PdfFormat);
    // The sheet an A4 printer would take; the program itself never sets paper.
    p->m_printer->setPageSize(QPageSize(QPageSize::A4));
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
        s = printOnPrinter(pages, progress);
    } else {
        // The PDF is made in a temporary file beside its name and takes that
        // name only once complete; a failure removes it.
        // Its failures, like the drawing's, name the PDF once.
        const auto pdfFailure = [&](int error) {
            return Status::failure(QStringLiteral("无法写入 PDF 文件 %1：%2")
                                       .arg(QDir::toNativeSeparators(m_pdfPath), SystemErrorText(error)));
        };
        s = WriteFileSafely(m_pdfPath, [&](const QString &tempPath) {
            if (Status drawn = draw(pages, tempPath, pdfFailure); !drawn)
                return drawn;
            // Putting the file in place is what cannot be called back.
            if (progress && !progress->beginFinishing())
                return JobCancelled();
            return Status();
        });
    }
    if (!s) {
        m_failed = true;
        return s;
    }
    m_ended = true;
    return {};
}

Status QtPrinter::printOnPrinter(PageSource &pages, JobProgress *progress)
{
    const QString folder = QDir::toNativeSeparators(m_spoolFolder);
    const auto spoolFailure = [&](int error) {
        return Status::failure(
            QStringLiteral("无法在文件夹 %1 中准备打印文档：%2").arg(folder, SystemErrorText(error)));
    };
    errno = 0;
    if (!QDir().mkpath(m_spoolFolder))
        return spoolFailure(errno);
    // A name without ".pdf": the printer's own engine then draws into the
    // file exactly what it would send, and sends nothing itself. A killed
    // print leaves it behind for the next start to remove.
    QTemporaryFile document(QDir(m_spoolFolder).filePath(QStringLiteral(".打印文档.prdx-tmp-XXXXXX")));
    errno = 0;
    if (!document.open())
        return spoolFailure(errno);
    document.close();
    if (Status drawn = draw(pages, document.fileName(), spoolFailure); !drawn)
        return drawn;
    // The hand-over cannot be called back: a cancel until here sends nothing.
    if (progress && !progress->beginFinishing())
        return JobCancelled();
    return handOver(document.fileName());
}

Status QtPrinter::handOver(const QString &file)
{
    const QString name = m_printer->printerName();
    const auto unreachable = [&] {
        return Status::failure(QStringLiteral("无法把打印任务交给打印机 %1：%2")
                                   .arg(name, PrintServiceReason(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)));
    };
    // A connection of this print's own tells a server that is not there from
    // one that refuses the job.
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                HandOverConnectMilliseconds, nullptr);
    if (!http)
        return unreachable();

    // What Qt's own engine tells CUPS of the document: its paper, its sides
    // and its orientation. CUPS names a queue without the instance.
    const QByteArray queue = name.section(u'/', 0, 0).toUtf8();
    const QByteArray media = m_printer->pageLayout().pageSize().key().toUtf8();
    const bool landscape = m_printer->pageLayout().orientation() == QPageLayout::Landscape;
    const char *sides = "one-sided";
    switch (m_printer->duplex()) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
        sides = landscape ? "two-sided-short-edge" : "two-sided-long-edge";
        break;
    case QPrinter::DuplexLongSide:
        sides = "two-sided-long-edge";
        break;
    case QPrinter::DuplexShortSide:
        sides = "two-sided-short-edge";
        break;
    }
    cups_option_t *options = nullptr;
    int count = 0;
    count = cupsAddOption("media", media.constData(), count, &options);
    count = cupsAddOption("sides", sides, count, &options);
    if (landscape)
        count = cupsAddOption("landscape", "", count, &options);
    const QByteArray title = m_printer->docName().toUtf8();
    // One job with the whole file; CUPS cancels a job whose document did not
    // arrive whole.
    const int job =
        cupsPrintFile2(http, queue.constData(), QFile::encodeName(file).constData(), title.constData(), count, options);
    const ipp_status_t answer = cupsLastError();
    // The connection broke before the server answered (it ended, say).
    const bool unanswered = httpError(http) != 0;
    cupsFreeOptions(count, options);
    httpClose(http);
    if (job > 0)
        return {};
    if (unanswered)
        return unreachable();
    return Status::failure(QStringLiteral("打印机 %1 拒绝了打印任务：%2").arg(name, PrintServiceReason(answer)));
}

Status QtPrinter::draw(PageSource &pages, const QString &file, const std::function<Status(int)> &fileFailure)
{
    m_printer->setOutputFileName(file);
    const auto cannotWrite = [&] { return fileFailure(errno); };

    QPainter painter;
    errno = 0;
    if (!painter.begin(m_printer.get())) {
        if (errno != 0 || !m_pdfPath.isEmpty())
            return fileFailure(errno);
        return Status::failure(QStringLiteral("无法在打印机 %1 上开始打印。").arg(m_printer->printerName()));
    }
    // Gives the document up: the file is ended and then removed by the caller.
    const auto abandon = [&](Status why) {
        painter.end();
        return why;
    };

    // Twips from the printable area's origin.
    const double resolution = m_printer->resolution();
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
        if (!first && !m_printer->newPage())
            return abandon(cannotWrite());
        first = false;
        for (const PageItem &item : page) {
            if (const QString why = RefusalOf(item); !why.isEmpty())
                return abandon(Status::failure(why + QStringLiteral("打印已取消。")));
            errno = 0;
            if (const auto *rule = std::get_if<PageRule>(&item)) {
                painter.drawLine(QLineF(rule->x1, rule->y1, rule->x2, rule->y2));
            } else {
                const auto &text = std::get<PageText>(item);
                // The font resolves points at the printer's resolution; the
                // painter's scale would shrink it, so the size is given so that
                // one point comes out as 20 twips.
                font.setPointSizeF(text.size * TwipsPerInch / resolution);
                font.setBold(text.bold);
                painter.setFont(font);
                const QFontMetricsF metrics(font, m_printer.get());
                // Qt draws at the baseline; the position is the text's top-left corner.
                painter.drawText(QPointF(text.x, text.y + metrics.ascent()), text.text);
            }
            if (m_printer->printerState() == QPrinter::Error)
                return abandon(cannotWrite());
        }
    }
    if (Status s = pages.status(); !s)
        return abandon(s);

    // The file is written to its end when the painter ends; a write that
    // failed (a full disk) leaves it short of its closing line.
    errno = 0;
    const bool ended = painter.end();
    const int endError = errno;
    if (!ended || m_printer->printerState() == QPrinter::Error || !isCompletePdf(file))
        return fileFailure(endError);
    return {};
}

std::unique_ptr<Printer> QtPrinterFactory::create()
{
    const QDir folder(QDir(services().programFolder).filePath(QString::fromLatin1(PrintsFolder)));
    // One question to the print server for the default printer.
    if (const QPrinterInfo printer = QPrinterInfo::defaultPrinter(); !printer.isNull())
        return QtPrinter::onPrinter(printer, folder.path());

    // No printer: a new PDF file under prints/ in the program's folder. A
    // folder that cannot be made shows up as a failure at the end of the document.
    QDir().mkpath(folder.path());
    const QDateTime now = services().clock ? services().clock->now() : QDateTime::currentDateTime();
    const QString stem = QStringLiteral("打印-%1").arg(now.toString(u"yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
    return QtPrinter::toPdf(path, true);
}

} // namespace prdx
