// 确认交货 in 交货管理 on a million order lines, clicked as soon as the first
// lines of a rare search show, while the rest of the search is still read in
// the background. Prints, for each try, whether the line was stored, how long
// the click took and the message shown, if any. Not a Google Benchmark: it
// counts outcomes; run it once idle and once with every core busy.
//   prdx_probe_delivery [tries] [text that 规格 contains] [field instead of gg]
#include "BenchData.h"
#include "BenchRun.h"

#include "app/WindowCatalog.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongJob.h"
#include "platform/ui/ModalRunner.h"
#include "tables/OrderLinesTable.h"
#include "tracking/delivery/Jhgl.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace prdx::bench {
namespace {

class CountingMessages : public MessageService
{
public:
    Answer show(const QString &text, const QString &, Buttons, Icon, int) override
    {
        shown.append(text);
        return Answer::Ok;
    }
    QStringList shown;
};

// The actual delivery date and the status of a line.
QVariantList delivery(Database &db, qint64 rowid)
{
    std::vector<Row> rows;
    (void)db.query(QStringLiteral("select sjjhq, zt from scrwb where rowid = ?"), {rowid}, rows);
    return rows.empty() ? QVariantList() : QVariantList{rows[0][0], rows[0][1]};
}

} // namespace
} // namespace prdx::bench

int main(int argc, char **argv)
{
    using namespace prdx;
    using namespace prdx::bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int tries = argc > 1 ? std::atoi(argv[1]) : 10;
    // About 0.1 % of the generated lines.
    const QString text = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString::fromUtf16(u"2×25");
    const QString field = argc > 3 ? QString::fromLatin1(argv[3]) : QStringLiteral("gg");

    static CountingMessages messages;
    InstallWindowServices(messages);
    Services &s = services();
    s.programFolder = copyOfFolder(orderLinesFolder(1000000));
    auto own = Database::open(s.programFolder + QStringLiteral("/prdx.db"));

    OrderLineCriteria criteria;
    criteria.contains = {{field, text}};
    criteria.delivery = {QDate(2000, 1, 1), QDate(2100, 1, 1)};
    const Selection search = OrderLinesTable::Matching(criteria);
    {
        QVariant n;
        (void)own->scalar(QStringLiteral("select count(*) from scrwb ") + search.where, search.params, n);
        std::printf("search: %s contains \"%s\": %lld of 1000000 lines\n", qPrintable(field), qPrintable(text),
                    n.toLongLong());
    }

    int stored = 0, failed = 0, whileLoading = 0;
    for (int i = 0; i < tries; ++i) {
        Form *f = Forms::instance().open(QStringLiteral("jhgl"));
        auto *w = static_cast<Jhgl *>(f);
        QCoreApplication::processEvents();
        w->lines().waitUntilLoaded();
        // The search's first lines, as the window shows them; the rest is on its way.
        QElapsedTimer firstRows;
        firstRows.start();
        if (!w->lines().setSource(search.where, search.params)) {
            std::printf("search failed\n");
            return 1;
        }
        const qint64 firstMs = firstRows.elapsed();
        // Each try confirms another line of the first screen.
        w->lines().moveTo(i % w->lines().loadedCount());
        const qint64 rowid = w->lines().bookmark();
        const QVariantList before = delivery(*own, rowid);
        const bool loading = w->lines().isLoading();
        whileLoading += loading ? 1 : 0;
        messages.shown.clear();
        QElapsedTimer click;
        click.start();
        w->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        const qint64 clickMs = click.elapsed();
        const QVariantList after = delivery(*own, rowid);
        const bool ok = messages.shown.isEmpty() && after.size() == 2 &&
                        after[0].toString() == QDate::currentDate().toString(Qt::ISODate) &&
                        after[1].toString() == QStringLiteral("已交货");
        (ok ? stored : failed)++;
        QElapsedTimer rest;
        rest.start();
        w->lines().waitUntilLoaded();
        std::printf("try %2d: first rows %4lld ms, loading at the click: %s, click %4lld ms, %s%s; rest of the "
                    "search %5lld ms, %d lines\n",
                    i + 1, firstMs, loading ? "yes" : "no", clickMs, ok ? "stored" : "NOT stored",
                    messages.shown.isEmpty() ? ""
                                             : qPrintable(QStringLiteral(" \"") + messages.shown.join(u'|') + u'"'),
                    rest.elapsed(), w->lines().recordCount());
        // Undone for the next try.
        (void)own->exec(QStringLiteral("update scrwb set sjjhq = ?, zt = ? where rowid = ?"),
                        {before.value(0), before.value(1), rowid});
        closeAllWindows();
    }
    std::printf("stored %d of %d (%d clicked while the search was still loading), failed %d\n", stored, tries,
                whileLoading, failed);

    // The window's own 查找 by 单号, more lines than its first screen: how long
    // its handler keeps the window.
    {
        Form *f = Forms::instance().open(QStringLiteral("jhgl"));
        auto *w = static_cast<Jhgl *>(f);
        QCoreApplication::processEvents();
        w->lines().waitUntilLoaded();
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(QDate(2000, 1, 1));
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2100, 1, 1));
        w->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("777"));
        QElapsedTimer click;
        click.start();
        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        std::printf("查找 单号 777: the click returned after %lld ms with %d lines, still loading: %s\n",
                    click.elapsed(), w->lines().loadedCount(), w->lines().isLoading() ? "yes" : "no");
        closeAllWindows();
    }
    return failed ? 1 : 0;
}
