#include "platform/ui/QtPrinter.h"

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

namespace prdx {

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

// Until the end of the document every operation is only collected.
Status QtPrinter::take(PrinterOperation operation)
{
    if (m_failed)
        return Status::failure(QStringLiteral("打印已中止。"));
    if (m_ended)
        return Status::failure(QStringLiteral("打印文档已经结束。"));
    const bool ending = operation.op == PrinterOp::EndDocument;
    m_collected.push_back(std::move(operation));
    return ending ? finish() : Status{};
}

// The document has ended: check it whole, then hand it to the print system.
Status QtPrinter::finish()
{
    const std::vector<PageItems> pages = PagesOf(m_collected);
    if (const QString why = RefusalOf(pages); !why.isEmpty()) {
        m_failed = true;
        return Status::failure(why);
    }
    if (Status s = play(pages); !s) {
        m_failed = true;
        return s;
    }
    m_ended = true;
    return {};
}

QString QtPrinter::notice() const
{
    if (!m_ended || m_pdfPath.isEmpty() || !m_tellUser)
        return {};
    return QStringLiteral("没有找到默认打印机，打印内容已保存为 PDF 文件：\n%1")
        .arg(QDir::toNativeSeparators(m_pdfPath));
}

Status QtPrinter::play(const std::vector<PageItems> &pages)
{
    const bool pdf = !m_pdfPath.isEmpty();
    // A PDF is written beside its final name and renamed once complete.
    const QString partPath = m_pdfPath + QStringLiteral(".part");
    if (pdf) {
        QFile::remove(partPath);
        m_printer->setOutputFileName(partPath);
    }
    const auto fail = [&](const QString &why) {
        if (pdf)
            QFile::remove(partPath);
        // The window that started the print says that printing failed; this says why.
        return Status::failure(why);
    };

    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        return fail(pdf ? QStringLiteral("无法写入 PDF 文件 %1。").arg(QDir::toNativeSeparators(m_pdfPath))
                        : QStringLiteral("无法在打印机 %1 上开始打印。").arg(m_printer->printerName()));
    }
    // Twips from the printable area's origin.
    const double resolution = m_printer->resolution();
    painter.scale(resolution / TwipsPerInch, resolution / TwipsPerInch);
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);

    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setStyleHint(QFont::Serif);
    font.setHintingPreference(QFont::PreferNoHinting);

    bool pageFailed = false;
    for (size_t p = 0; p < pages.size() && !pageFailed; ++p) {
        if (p > 0 && !m_printer->newPage()) {
            pageFailed = true;
            break;
        }
        for (const PageItem &item : pages[p]) {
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
            if (m_printer->printerState() == QPrinter::Error) {
                pageFailed = true;
                break;
            }
        }
    }

    const bool ended = painter.end();
    if (pageFailed || !ended || m_printer->printerState() == QPrinter::Error)
        return fail(pdf ? QStringLiteral("无法写入 PDF 文件 %1。").arg(QDir::toNativeSeparators(m_pdfPath))
                        : QStringLiteral("打印机 %1 出错。").arg(m_printer->printerName()));
    if (pdf) {
        if (QFileInfo(partPath).size() <= 0)
            return fail(QStringLiteral("无法写入 PDF 文件 %1。").arg(QDir::toNativeSeparators(m_pdfPath)));
        QFile::remove(m_pdfPath);
        if (!QFile::rename(partPath, m_pdfPath))
            return fail(QStringLiteral("无法写入 PDF 文件 %1。").arg(QDir::toNativeSeparators(m_pdfPath)));
    }
    return {};
}

std::unique_ptr<Printer> QtPrinterFactory::create()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        return QtPrinter::onDefaultPrinter();

    // No printer: a new PDF file under prints/ in the program's folder. A
    // folder that cannot be made shows up as a failure at the end of the document.
    const QDir folder(QDir(services().programFolder).filePath(QStringLiteral("prints")));
    QDir().mkpath(folder.path());
    const QDateTime now = services().clock ? services().clock->now() : QDateTime::currentDateTime();
    const QString stem = QStringLiteral("打印-%1").arg(now.toString(u"yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
    return QtPrinter::toPdf(path, true);
}

} // namespace prdx
