#include "platform/Job.h"
#include "platform/PrintPage.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/LongJob.h"
#include "platform/ui/QtPrinter.h"
#include "support/CupsFixture.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <cmath>
#include <future>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

class CupsPrintTest : public CupsFixture
{};

// Three pages with texts at the origin, at fractional and whole positions,
// in three sizes, one bold, and a rule.
std::vector<PageItems> threePages()
{
    return {
        {PageText{0, 0, 12, u"原点"_s, false}, PageText{855, 855, 12, u"第一页"_s, false},
         PageText{5000, 2000, 14, u"澄屿公司"_s, true}, PageRule{855, 2280, 11115, 2280}},
        {PageText{1795.5, 1995, 10.5, u"单号：0012"_s, false}, PageText{855, 7700 + 855, 12, u"第二页"_s, false}},
        {PageText{9000, 15000, 9, u"第三页"_s, false}},
    };
}

// Where each text of threePages() landed on the queue's sheet (points from
// its top-left corner, as pdftotext reads them), recorded from Qt's own CUPS
// engine printing straight to that queue: the printable origin is 18, 36.
const std::vector<std::vector<PdfWord>> RecordedPlaces = {
    {{u"原点"_s, 18.000, 36.004}, {u"第一页"_s, 60.750, 78.754}, {u"澄屿公司"_s, 268.000, 136.013}},
    {{u"单号：0012"_s, 107.775, 135.797}, {u"第二页"_s, 60.750, 463.754}},
    {{u"第三页"_s, 468.000, 786.040}},
};

TEST_F(CupsPrintTest, AWholeDocumentIsOneJobWithEveryPageEachTextWhereTheQueuePutItBefore)
{
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), cups->queue());
    QString notice;
    const Status s = PrintPages(threePages(), notice);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_TRUE(notice.isEmpty()) << "a printed document has no file to tell of";

    const auto queued = cups->jobs();
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_FALSE(queued[0].document.isEmpty());
    EXPECT_EQ(PdfPageCount(queued[0].document), 3);
    const auto pages = PdfWords(queued[0].document);
    ASSERT_EQ(pages.size(), RecordedPlaces.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        ASSERT_EQ(pages[p].size(), RecordedPlaces[p].size()) << "page " << p + 1;
        for (size_t w = 0; w < pages[p].size(); ++w) {
            const PdfWord &seen = pages[p][w];
            const PdfWord &recorded = RecordedPlaces[p][w];
            EXPECT_EQ(seen.text, recorded.text);
            EXPECT_NEAR(seen.x, recorded.x, 0.01) << seen.text.toStdString();
            EXPECT_NEAR(seen.y, recorded.y, 0.01) << seen.text.toStdString();
        }
    }
    EXPECT_TRUE(printsFolderFiles().isEmpty()) << "the document waited in a temporary file, gone now";
}

// Every print is on the default printer's own paper: the user's own default
// for it where one is set, else the queue's, with that paper's printable
// area as the queue tells it; a queue that tells no paper (no driver) gets
// the sheet of a PDF made without a printer. The job asks for the paper the
// document was drawn for.
TEST_F(CupsPrintTest, EveryPrintIsOnTheDefaultPrintersOwnPaperAndItsPrintableArea)
{
    using Driver = PrivateCups::Driver;
    const QSizeF a4(595.276, 841.89);
    const struct
    {
        const char *name;
        Driver driver;
        std::function<bool(PrivateCups &)> arrange;
        QSizeF sheet; // points
        QString media;
        QPointF origin; // where a text at the origin lands, in points from the sheet's corner
    } cases[] = {
        {"a driver with A4 by default among several sizes",
         Driver::SeveralSheets,
         [](PrivateCups &) { return true; },
         a4,
         u"iso_a4_210x297mm"_s,
         {18, 36}},
        {"the same queue set to Letter",
         Driver::SeveralSheets,
         [](PrivateCups &c) { return c.setQueueDefault(u"PageSize"_s, u"Letter"_s); },
         {612, 792},
         u"na_letter_8.5x11in"_s,
         {12, 24}},
        {"the user's own default for it, A5, over the queue's Letter",
         Driver::SeveralSheets,
         [](PrivateCups &c) {
             return c.setQueueDefault(u"PageSize"_s, u"Letter"_s) && c.setUserDefault(u"media"_s, u"A5"_s);
         },
         {419.528, 595.276},
         u"iso_a5_148x210mm"_s,
         {10, 20}},
        {"a queue without a driver",
         Driver::None,
         [](PrivateCups &) { return true; },
         a4,
         u"iso_a4_210x297mm"_s,
         {10, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(u"home/.cups/lpoptions"_s));
        ASSERT_TRUE(remakeServer({c.driver, {}})) << cups->failure().toStdString();
        ASSERT_TRUE(c.arrange(*cups)) << cups->failure().toStdString();
        // On a thread of its own, as a print runs: libcups reads the user's
        // settings where each thread first finds them.
        const Status s = std::async(std::launch::async, [] {
                             QString notice;
                             return PrintPages(threePages(), notice);
                         }).get();
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        const auto queued = cups->jobs();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].media, c.media);
        const QSizeF sheet = PdfPageSize(queued[0].document);
        EXPECT_NEAR(sheet.width(), c.sheet.width(), 0.5);
        EXPECT_NEAR(sheet.height(), c.sheet.height(), 0.5);
        const auto pages = PdfWords(queued[0].document);
        ASSERT_EQ(pages.size(), 3u);
        ASSERT_GE(pages[0].size(), 2u);
        EXPECT_EQ(pages[0][0].text, u"原点"_s);
        EXPECT_NEAR(pages[0][0].x, c.origin.x(), 0.05);
        EXPECT_NEAR(pages[0][0].y, c.origin.y(), 0.05);
        EXPECT_EQ(pages[0][1].text, u"第一页"_s);
        EXPECT_NEAR(pages[0][1].x, c.origin.x() + 42.75, 0.05) << "855 twips in";
    }

    // Without a driver every word is where the PDF made without a printer puts it.
    const QString pdf = path(u"without-printer.pdf"_s);
    ListedPages pages(threePages());
    ASSERT_TRUE(QtPrinter::toPdf(pdf, false)->print(pages).ok());
    const auto expected = PdfWords(pdf);
    const auto printed = PdfWords(cups->jobs().at(0).document);
    ASSERT_EQ(printed.size(), expected.size());
    for (size_t p = 0; p < printed.size(); ++p) {
        ASSERT_EQ(printed[p].size(), expected[p].size()) << "page " << p + 1;
        for (size_t w = 0; w < printed[p].size(); ++w) {
            EXPECT_EQ(printed[p][w].text, expected[p][w].text);
            EXPECT_NEAR(printed[p][w].x, expected[p][w].x, 0.5) << printed[p][w].text.toStdString();
            EXPECT_NEAR(printed[p][w].y, expected[p][w].y, 0.5) << printed[p][w].text.toStdString();
        }
    }
}

// Pages that stop after `pages` pages with `why`.
class StoppingPages : public PageSource
{
public:
    StoppingPages(int pages, Status why)
        : m_left(pages)
        , m_why(std::move(why))
    {
    }
    bool next(PageItems &page) override
    {
        if (m_left-- <= 0)
            return false;
        page = {PageText{855, 855, 12, u"未完"_s, false}};
        return true;
    }
    Status status() const override { return m_left < 0 ? m_why : Status(); }

private:
    int m_left;
    Status m_why;
};

// A document that cannot go whole to the printer sends nothing to it, and
// the print says why, naming the printer where CUPS gave the answer.
TEST_F(CupsPrintTest, ADocumentThatCannotGoWholeSendsNothingAndSaysWhy)
{
    const QString queue = cups->queue();
    const struct
    {
        const char *name;
        std::function<Status()> print;
        QString message;
    } cases[] = {
        {"an item that cannot be on paper on the third page",
         [] {
             std::vector<PageItems> pages = threePages();
             pages[2].push_back(PageText{855, 2'000'000, 12, u"超出"_s, false});
             QString notice;
             return PrintPages(pages, notice);
         },
         u"“超出”的位置超出纸面（855, 2000000）。打印已取消。"_s},
        {"the pages stop on the third",
         [] {
             StoppingPages stopped(2, JobCancelled());
             QString notice;
             return PrintPages(stopped, notice);
         },
         u"已取消。"_s},
        {"the document cannot be written where it waits (a full disk)",
         [&] {
             EXPECT_TRUE(QDir().mkpath(path(QString::fromLatin1(PrintsFolder))));
             const FullDisk full(path(QString::fromLatin1(PrintsFolder)));
             QString notice;
             return PrintPages(threePages(), notice);
         },
         u"无法在文件夹 %1 中准备打印文档：磁盘已满"_s.arg(
             QDir::toNativeSeparators(path(QString::fromLatin1(PrintsFolder))))},
        {"the queue refuses jobs",
         [&] {
             EXPECT_TRUE(cups->refuseJobs()) << cups->failure().toStdString();
             QString notice;
             return PrintPages(threePages(), notice);
         },
         u"打印机 %1 拒绝了打印任务：打印机现在不接受新的打印任务"_s.arg(queue)},
        {"the server is gone after the printer was chosen",
         [&] {
             ServerGoneAfterChoosing gone(*cups);
             services().printers = &gone;
             QString notice;
             const Status s = PrintPages(threePages(), notice);
             services().printers = &realPrinters;
             return s;
         },
         u"无法把打印任务交给打印机 %1：无法连接到打印服务（CUPS）"_s.arg(queue)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Status s = c.print();
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.message(), c.message);
        EXPECT_TRUE(cups->spooledDocuments().isEmpty()) << "nothing reached the printer";
        EXPECT_TRUE(printsFolderFiles().isEmpty()) << "no temporary document is left";
    }
}

// The progress of a print run as a job, and what the printer had when the
// job began finishing.
class FinishingProgress : public JobProgress
{
public:
    std::function<void()> onFinishing;
    bool cancel = false;
    int finishingAsked = 0;
    void report(qint64, qint64) override {}
    bool cancelled() const override { return cancel; }
    bool beginFinishing() override
    {
        ++finishingAsked;
        if (onFinishing)
            onFinishing();
        return !cancel;
    }
};

// The hand-over is where a print run as a job begins finishing: the whole
// document is drawn and waiting, nothing has gone yet, and a cancel until
// then sends nothing.
TEST_F(CupsPrintTest, AJobBeginsFinishingAsTheWholeDocumentIsHandedOver)
{
    QStringList waiting;
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled at the hand-over" : "handed over");
        FinishingProgress progress;
        size_t jobsThen = 99;
        progress.onFinishing = [&] {
            waiting = printsFolderFiles();
            jobsThen = cups->jobs().size();
            progress.cancel = cancel;
        };
        ListedPages pages(threePages());
        QString notice;
        const Status s = PrintPages(pages, notice, &progress);
        EXPECT_EQ(progress.finishingAsked, 1);
        EXPECT_EQ(waiting.size(), 1) << "the whole document waits in one temporary file";
        EXPECT_EQ(jobsThen, 0u) << "nothing went before the hand-over";
        EXPECT_EQ(s.ok(), !cancel);
        EXPECT_EQ(cups->jobs().size(), cancel ? 0u : 1u);
        EXPECT_TRUE(printsFolderFiles().isEmpty());
    }
    ASSERT_EQ(cups->jobs().size(), 1u);
    EXPECT_EQ(PdfPageCount(cups->jobs()[0].document), 3);

    // A print killed while its document waited leaves it behind: the next
    // start removes it.
    ASSERT_EQ(waiting.size(), 1);
    QFile left(QDir(path(QString::fromLatin1(PrintsFolder))).filePath(waiting[0]));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    removeLeftoverTemporaryFiles(folder());
    EXPECT_TRUE(printsFolderFiles().isEmpty());
}

// The report prints from a worker thread: it reaches the same server.
TEST_F(CupsPrintTest, ADocumentIsHandedOverFromTheWorkerThread)
{
    QtJobRunner runner;
    const JobResult printed = runner.run(u"正在打印…"_s, [&](JobProgress &progress) {
        ListedPages pages(threePages());
        QString notice;
        return PrintPages(pages, notice, &progress);
    });
    ASSERT_TRUE(printed.status.ok()) << printed.status.message().toStdString();
    ASSERT_EQ(cups->jobs().size(), 1u);
    EXPECT_EQ(PdfPageCount(cups->jobs()[0].document), 3);
}

} // namespace
} // namespace prdx::test
