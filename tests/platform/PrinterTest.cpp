/*
 * Tests for the printers that page items are played to: a recording printer that logs each
 * operation and can be made to fail at a given one, its factory that keeps the documents printed,
 * and the Qt printer that writes a PDF. `samplePage` supplies one small page for most tests.
 * `looksLikeCompletePdf` checks a written file's head and tail. The Qt printer tests check several
 * things: the file appears only at `endDocument`, texts are placed in twips from the printable
 * area's top-left corner, and failures on an unwritable folder or a full disk leave no file. The
 * last tests check the PDF that stands in for a missing default printer and an abandoned printer.
 */
#include "platform/PrintPage.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/QtPrinter.h"
#include "support/AppFixture.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

namespace prdx::test {
namespace {

// A small page with the kinds of item the order pages use: a rule, texts in
// two sizes (one of them fractional), a bold text and an empty text.
PageItems samplePage()
{
    // Positions are in twips, as the placement test shows: 1440 twips come out as 72 points. The
    // empty text comes last so that the operation list ends with its position and size and no
    // `PrintText`.
    return {
        PageRule{855, 2280, 11115, 2280},
        PageText{3990, 855, 14, QStringLiteral("华东精密机械有限公司"), false},
        PageText{1795.5, 1995, 10.5, QStringLiteral("单号：0012"), false},
        PageText{855, 3000, 12, QStringLiteral("加粗 BOLD"), true},
        PageText{855, 3500, 12, QString(), false},
    };
}

bool looksLikeCompletePdf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // `trimmed()` lets a trailing newline follow `%%EOF`. Only the header and the end marker are
    // checked, so a file cut short in the middle of its end would fail but a damaged body would
    // not.
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

class PrinterTest : public AppFixture
{};

TEST_F(PrinterTest, PrintTextAtSetsPositionAndSizeForEveryItemAndBoldOnlyForBoldItems)
{
    RecordingPrinter p;
    ASSERT_TRUE(PlayPage(p, samplePage()).ok());
    ASSERT_TRUE(p.endDocument().ok());
    std::vector<PrinterOp> ops;
    // Only the operation kinds are compared here; positions, sizes and boldness are checked on the
    // recorded items below.
    for (const PrinterOperation &o : p.document()->operations)
        ops.push_back(o.op);
    using enum PrinterOp;
    // clang-format off
    const std::vector<PrinterOp> expected = {
        DrawLine,
        SetCurrentX, SetCurrentY, SetFontSize, PrintText,
        SetCurrentX, SetCurrentY, SetFontSize, PrintText,
        SetCurrentX, SetCurrentY, SetFontSize, SetBold, PrintText,
        SetCurrentX, SetCurrentY, SetFontSize, // an empty text prints nothing
        EndDocument,
    };
    // clang-format on
    EXPECT_EQ(ops, expected);

    // The empty text leaves no item, so the rule and three texts make four. Index 2 is the
    // 10.5-point text at x 1795.5, and index 3 is the bold one.
    const PageItems seen = p.document()->items();
    ASSERT_EQ(seen.size(), 4u);
    const auto &fractional = std::get<PageText>(seen[2]);
    EXPECT_EQ(fractional.x, 1795.5);
    EXPECT_EQ(fractional.size, 10.5);
    EXPECT_TRUE(std::get<PageText>(seen[3]).bold);
}

TEST_F(PrinterTest, ARecordingPrinterFailsAtItsNthOperationAndStaysFailed)
{
    // With 3, the third operation fails. The two before it are recorded, the failing one is not
    // (hence a size of 2), and every later call fails too, including `endDocument`, which leaves
    // the document not ended.
    RecordingPrinter p(3);
    EXPECT_TRUE(p.setCurrentX(1).ok());
    EXPECT_TRUE(p.setCurrentY(2).ok());
    EXPECT_FALSE(p.setFontSize(12).ok());
    EXPECT_FALSE(p.printText(QStringLiteral("x")).ok());
    EXPECT_FALSE(p.endDocument().ok());
    EXPECT_TRUE(p.document()->failed);
    EXPECT_FALSE(p.document()->ended);
    EXPECT_EQ(p.document()->operations.size(), 2u);

    // Nothing is printed after the end of the document.
    RecordingPrinter ended;
    ASSERT_TRUE(ended.endDocument().ok());
    EXPECT_FALSE(ended.printText(QStringLiteral("late")).ok());
    EXPECT_EQ(ended.document()->count(PrinterOp::PrintText), 0);
}

TEST_F(PrinterTest, AFactoryRecordsOneDocumentPerPrinterThatPrinted)
{
    RecordingPrinterFactory f;
    // A printer that never prints is counted as created but adds no document, so two are created
    // and one document is kept.
    auto unused = f.create();
    {
        auto p = f.create();
        ASSERT_TRUE(p->drawLine(0, 0, 10, 0).ok());
        ASSERT_TRUE(p->newPage().ok());
        ASSERT_TRUE(p->drawLine(0, 0, 10, 0).ok());
        ASSERT_TRUE(p->endDocument().ok());
    }
    EXPECT_EQ(f.createdCount(), 2);
    ASSERT_EQ(f.documents().size(), 1u);
    // `newPage` between the two lines makes two pages, and the second holds just its one line.
    EXPECT_EQ(f.lastDocument().pageCount(), 2);
    EXPECT_EQ(f.lastDocument().pages().at(1).size(), 1u);
}

TEST_F(PrinterTest, ThePdfPrinterWritesACompletePdfAtTheEndOfTheDocument)
{
    const QString pdf = path(QStringLiteral("page.pdf"));
    auto p = QtPrinter::toPdf(pdf, false);
    ASSERT_TRUE(PlayPage(*p, samplePage()).ok());
    ASSERT_TRUE(p->newPage().ok());
    ASSERT_TRUE(PlayPage(*p, samplePage()).ok());
    // The PDF is only written by `endDocument`, and no `.part` file may remain beside it
    // afterwards.
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing is written before the end";
    const Status s = p->endDocument();
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_TRUE(looksLikeCompletePdf(pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf + QStringLiteral(".part")));
    EXPECT_FALSE(p->printText(QStringLiteral("late")).ok()) << "nothing is printed after the end";

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // The page count check runs only where `pdfinfo` is installed: two sample pages with `newPage`
    // between them must give "Pages: 2".
    if (!pdfinfo.isEmpty()) {
        QProcess info;
        info.start(pdfinfo, {pdf});
        ASSERT_TRUE(info.waitForFinished());
        EXPECT_EQ(info.exitCode(), 0);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages: +2\\n")))) << out.toStdString();
    }
}

TEST_F(PrinterTest, TextsStandWithTheirTopLeftCornerAtTheirPositionInTwips)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = path(QStringLiteral("place.pdf"));
    auto p = QtPrinter::toPdf(pdf, false);
    // Two sizes on one line share their top edge.
    ASSERT_TRUE(PlayPage(*p, {PageText{1440, 2880, 12, QStringLiteral("AAAA"), false},
                              PageText{5760, 2880, 24, QStringLiteral("BBBB"), false}})
                    .ok());
    ASSERT_TRUE(p->endDocument().ok());

    QProcess run;
    run.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished());
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    // Word boxes are in points from the page's corner; the printable area
    // starts at the page's margins.
    const auto box = [&](const QString &word) {
        // The word's box is the last `<word` tag before `>AAAA<`. Its `xMin`/`yMin`/`xMax`/`yMax`
        // attributes are read as numbers, and a word not found gives an empty rectangle that the
        // assertions below reject.
        const qsizetype at = html.indexOf(QStringLiteral(">%1<").arg(word));
        const qsizetype start = html.lastIndexOf(QStringLiteral("<word"), at);
        const QString tag = html.mid(start, at - start);
        const auto attr = [&](const QString &name) {
            const qsizetype i = tag.indexOf(name + QStringLiteral("=\""));
            return tag.mid(i + name.size() + 2).section(u'"', 0, 0).toDouble();
        };
        return QRectF(QPointF(attr(QStringLiteral("xMin")), attr(QStringLiteral("yMin"))),
                      QPointF(attr(QStringLiteral("xMax")), attr(QStringLiteral("yMax"))));
    };
    const QRectF a = box(QStringLiteral("AAAA"));
    const QRectF b = box(QStringLiteral("BBBB"));
    ASSERT_FALSE(a.isEmpty()) << html.toStdString();
    ASSERT_FALSE(b.isEmpty()) << html.toStdString();
    // 4320 twips apart across = 216 points; same top edge.
    EXPECT_NEAR(b.left() - a.left(), 216, 1.5);
    EXPECT_NEAR(b.top(), a.top(), 1.5);
    // The second text is twice as high.
    EXPECT_NEAR(b.height() / a.height(), 2.0, 0.1);
    // (1440, 2880) twips from the printable area's origin is 72 and 144
    // points from it; the origin lies at the page's margins.
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    probe.setPageSize(QPageSize(QPageSize::A4));
    // A fresh A4 PDF printer gives the margins the printable area starts at. So 1440 twips is
    // expected at margin + 72 points and 2880 twips at margin + 144 points.
    const QMarginsF m = probe.pageLayout().marginsPoints();
    EXPECT_NEAR(a.left(), m.left() + 72, 1.5);
    EXPECT_NEAR(a.top(), m.top() + 144, 2.5);
}

TEST_F(PrinterTest, APdfThatCannotBeWrittenFailsAndLeavesNoFile)
{
    // A regular file where the folder should be.
    QFile blocker(path(QStringLiteral("blocker")));
    // Opening write-only creates an empty regular file, so the PDF's folder `blocker` exists but
    // is not a folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString pdf = path(QStringLiteral("blocker/page.pdf"));
    auto p = QtPrinter::toPdf(pdf, true);
    ASSERT_TRUE(PlayPage(*p, samplePage()).ok());
    // `PlayPage` succeeded because nothing reaches the disk before the end; the failure only shows
    // at `endDocument`.
    const Status s = p->endDocument();
    EXPECT_FALSE(s.ok());
    // The path once, the reason in Chinese words.
    EXPECT_EQ(s.message(), QStringLiteral("无法写入文件 %1：所在的文件夹 %2 是一个文件，不是文件夹")
                               .arg(QDir::toNativeSeparators(pdf), QDir::toNativeSeparators(blocker.fileName())));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // A failed document cannot be ended a second time as if it had worked.
    EXPECT_FALSE(p->endDocument().ok());
}

// Qt's PDF writer reports no failed write: the file is checked once drawn,
// and the system's reason told after its name, as every other writer does.
TEST_F(PrinterTest, APdfOnAFullDiskIsToldAsSuchAndLeavesNoFile)
{
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("out")));
    const QString pdf = path(QStringLiteral("out/page.pdf"));
    auto p = QtPrinter::toPdf(pdf, true);
    ASSERT_TRUE(PlayPage(*p, samplePage()).ok());
    Status s;
    {
        // The disk is full only while this object is in scope, which covers just the `endDocument`
        // call.
        const FullDisk full(path(QStringLiteral("out")));
        s = p->endDocument();
    }
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), QStringLiteral("无法写入 PDF 文件 %1：磁盘已满").arg(QDir::toNativeSeparators(pdf)));
    // `Hidden` is included so that a hidden temporary file left behind would also fail the check.
    EXPECT_TRUE(QDir(path(QStringLiteral("out"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << "neither the PDF nor its temporary file";
    EXPECT_TRUE(p->notice().isEmpty()) << "no PDF to tell of";
}

TEST_F(PrinterTest, WithoutADefaultPrinterEachPrintBecomesANewPdfUnderPrintsAndTheNoticeIsLeftToTheCaller)
{
    // Precondition: the fixture's environment has no default printer, otherwise the print would go
    // to it instead of a PDF.
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "the fixture's print server is not there";
    QtPrinterFactory factory;
    // The Qt factory is put in place so that `PrintPages` makes real printers, which fall back to
    // a PDF.
    services().printers = &factory;
    QStringList files;
    for (int action = 0; action < 2; ++action) {
        QString notice;
        const Status s = PrintPages({samplePage()}, notice);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        EXPECT_TRUE(messages.shown.empty()) << "the print itself shows nothing: the caller tells after its own work";
        // The notice is the fixed first line, a newline, then the PDF's path; section 1 is the
        // path.
        const QString file = notice.section(u'\n', 1);
        EXPECT_TRUE(notice.startsWith(QStringLiteral("没有找到默认打印机，打印内容已保存为 PDF 文件：\n")))
            << notice.toStdString();
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(folder()).filePath(QStringLiteral("prints")));
        EXPECT_TRUE(looksLikeCompletePdf(file)) << file.toStdString();
        files.append(file);
    }
    // Two prints in a row must give two distinct files under `prints/`.
    EXPECT_NE(files[0], files[1]) << "a second print does not overwrite the first";
}

TEST_F(PrinterTest, ARealPrinterThatIsAbandonedBeforeTheEndWritesNothing)
{
    const QString pdf = path(QStringLiteral("abandoned.pdf"));
    {
        // The printer is destroyed here without `endDocument`, so neither the PDF nor its `.part`
        // file may exist afterwards.
        auto p = QtPrinter::toPdf(pdf, true);
        ASSERT_TRUE(PlayPage(*p, samplePage()).ok());
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf + QStringLiteral(".part")));
}

} // namespace
} // namespace prdx::test
