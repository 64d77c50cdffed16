#include "platform/ui/QtPrinter.h"

#include "common/SafeFile.h"
#include "common/SystemErrorText.h"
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
#include <cerrno>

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

} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() = default;

std::unique_ptr<QtPrinter> QtPrinter::onDefaultPrinter()
{
    std::unique_ptr<QtPrinter> p(new QtPrinter);
    p->m_printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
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

Status QtPrinter::print(PageSource &pages)
{
    if (m_failed)
        return Status::failure(QStringLiteral("打印已中止。"));
    if (m_ended)
        return Status::failure(QStringLiteral("打印文档已经结束。"));
    Status s;
    if (m_pdfPath.isEmpty()) {
        s = draw(pages);
    } else {
        // The PDF is made in a temporary file beside its name and takes that
        // name only once complete; a failure removes it.
        // Its failures, like the drawing's, name the PDF once.
        s = WriteFileSafely(m_pdfPath, [&](const QString &tempPath) {
            m_printer->setOutputFileName(tempPath);
            return draw(pages);
        });
    }
    if (!s) {
        m_failed = true;
        return s;
    }
    m_ended = true;
    return {};
}

Status QtPrinter::draw(PageSource &pages)
{
    const bool pdf = !m_pdfPath.isEmpty();
    // Qt's PDF writer keeps the reason of a failed write to itself: errno
    // right after the failing call is the only word on it.
    const auto pdfFailure = [&](int error) {
        return Status::failure(QStringLiteral("无法写入 PDF 文件 %1：%2")
                                   .arg(QDir::toNativeSeparators(m_pdfPath), SystemErrorText(error)));
    };
    const auto cannotWrite = [&] {
        return pdf ? pdfFailure(errno)
                   : Status::failure(QStringLiteral("打印机 %1 出错。").arg(m_printer->printerName()));
    };

    QPainter painter;
    errno = 0;
    if (!painter.begin(m_printer.get())) {
        return pdf ? pdfFailure(errno)
                   : Status::failure(QStringLiteral("无法在打印机 %1 上开始打印。").arg(m_printer->printerName()));
    }
    // Gives up the job: a printer withdraws what it received; a PDF's
    // temporary file is removed by the safe write.
    const auto abandon = [&](Status why) {
        if (!pdf)
            m_printer->abort();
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
        if (!first && !m_printer->newPage())
            return abandon(cannotWrite());
        first = false;
        for (const PageItem &item : page) {
            if (const QString why = RefusalOf(item); !why.isEmpty())
                return abandon(Status::failure(why + QStringLiteral("打印已取消。")));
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
    if (!ended || m_printer->printerState() == QPrinter::Error)
        return pdf ? pdfFailure(endError) : cannotWrite();
    if (pdf && !isCompletePdf(m_printer->outputFileName()))
        return pdfFailure(endError);
    return {};
}

std::unique_ptr<Printer> QtPrinterFactory::create()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        return QtPrinter::onDefaultPrinter();

    // No printer: a new PDF file under prints/ in the program's folder. A
    // folder that cannot be made shows up as a failure at the end of the document.
    const QDir folder(QDir(services().programFolder).filePath(QString::fromLatin1(PrintsFolder)));
    QDir().mkpath(folder.path());
    const QDateTime now = services().clock ? services().clock->now() : QDateTime::currentDateTime();
    const QString stem = QStringLiteral("打印-%1").arg(now.toString(u"yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
    return QtPrinter::toPdf(path, true);
}

} // namespace prdx
