/*
 * Generates the benchmark program folders on first use and keeps them under PRDX_BENCH_DATA_DIR
 * for later runs. Each public function names a folder by data version and size and hands a fill
 * callback to made(). made() builds the folder under a ".making" name, fills prdx.db in one
 * transaction, writes a done marker and renames the folder into place; a folder is reused only
 * when both prdx.db and that marker exist. The fills draw their text from fixed word lists with
 * mt19937 generators seeded by constants, so one build regenerates the same rows. copyOfFolder
 * gives benchmarks that write a disposable copy, and keeps only the latest one.
 */
#include "BenchData.h"

#include "platform/ProgramFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace prdx::bench {

namespace {

// Bump when the generated data changes, so stale files are not reused.
constexpr int DataVersion = 1;

// Prints the reason and ends the process with status 2. Every generation failure comes here,
// leaving any ".making" folder for the next run to remove.
[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench data: %s\n", why.toLocal8Bit().constData());
    std::exit(2);
}

// The root is fixed at compile time through the PRDX_BENCH_DATA_DIR macro.
QString dataRoot()
{
    return QStringLiteral(PRDX_BENCH_DATA_DIR);
}

// Each entry is equally likely: the index is drawn evenly from 0 to N − 1.
template <size_t N> QString pick(std::mt19937 &rng, const std::array<const char16_t *, N> &from)
{
    return QString::fromUtf16(from[std::uniform_int_distribution<size_t>(0, N - 1)(rng)]);
}

// 24 heads with 12 tails give 288 possible names; nameSelection in Bench.cpp relies on the tails
// being drawn evenly.
const std::array<const char16_t *, 24> NameHeads = {
    u"齿轮", u"纸箱", u"轴承",   u"法兰",   u"螺栓", u"垫片", u"弹簧", u"阀门", u"外壳", u"支架", u"铭牌",   u"彩盒",
    u"标签", u"托盘", u"密封圈", u"连接器", u"线束", u"面板", u"底座", u"端盖", u"导轨", u"滑块", u"电机座", u"散热片"};
// The first tail is empty, so about one name in twelve is a head alone.
const std::array<const char16_t *, 12> NameTails = {u"",    u"组件", u"总成",   u"(左)",   u"(右)", u"A型",
                                                    u"B型", u"加厚", u"不锈钢", u"铝合金", u"镀锌", u"出口"};
const std::array<const char16_t *, 8> Units = {u"个", u"件", u"套", u"台", u"箱", u"米", u"张", u"只"};
const std::array<const char16_t *, 16> People = {u"张伟", u"王芳", u"李娜", u"刘洋", u"陈静", u"杨磊",
                                                 u"赵敏", u"黄强", u"周杰", u"吴霞", u"徐刚", u"孙丽",
                                                 u"马超", u"朱红", u"胡军", u"郭婷"};
// Three of the eight remarks are empty, so about three lines in eight carry no remark.
const std::array<const char16_t *, 8> Remarks = {u"",         u"",       u"",         u"加急",
                                                 u"客户自提", u"按样板", u"包装加固", u"随货附检验单"};

// One of five layouts is chosen evenly. The numbers in each are drawn separately from a small
// range (3 to 60) and a large one (10 to 800).
QString spec(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> kind(0, 4), small(3, 60), big(10, 800);
    switch (kind(rng)) {
    case 0:
        return QStringLiteral("M%1×%2").arg(small(rng)).arg(big(rng));
    case 1:
        return QString::fromUtf16(u"Φ%1-%2").arg(small(rng)).arg(big(rng));
    case 2:
        return QStringLiteral("%1×%2×%3mm").arg(big(rng)).arg(big(rng)).arg(small(rng));
    case 3:
        // small % 5 + 1 limits the last number to 1 to 5.
        return QString::fromUtf16(u"%1g 白卡 %2色").arg(big(rng)).arg(small(rng) % 5 + 1);
    default:
        // big + 1000 puts the first number between 1010 and 1800.
        return QStringLiteral("GB/T %1-%2").arg(big(rng) + 1000).arg(2000 + small(rng) % 24);
    }
}

// Eight times in ten the quantity is a whole number from 1 to 2000; otherwise it is the same range
// with ".5" appended, as in "37.5". The fraction draw comes first, so changing this order changes
// every later draw.
QString quantity(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> n(1, 2000), frac(0, 9);
    const int f = frac(rng);
    return f < 8 ? QString::number(n(rng)) : QStringLiteral("%1.5").arg(n(rng));
}

// Closes the connection when the scope ends; closing a null handle does nothing.
struct Handle
{
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

// Any failure ends the run with SQLite's error message.
void exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
        die(QString::fromUtf8(message));
}

// Runs `fill` on a fresh program folder and moves it into place as `name`.
template <typename Fill> QString made(const QString &name, Fill fill)
{
    const QString folder = dataRoot() + u'/' + name;
    // Both files are needed: a folder that has prdx.db but no done marker was left unfinished and
    // is rebuilt.
    if (QFile::exists(folder + QStringLiteral("/prdx.db")) && QFile::exists(folder + QStringLiteral("/done")))
        return folder;
    // The kept folder and any leftover working folder are removed before building again.
    QDir(folder).removeRecursively();
    const QString work = folder + QStringLiteral(".making");
    QDir(work).removeRecursively();
    // prepareProgramFolder must create the databases and their tables, since the fill only inserts
    // rows.
    if (!QDir().mkpath(work) || !prepareProgramFolder(work).ok())
        die(QStringLiteral("cannot prepare %1").arg(work));
    std::fprintf(stderr, "bench data: making %s (once)...\n", qPrintable(name));
    {
        Handle h;
        if (sqlite3_open(QFile::encodeName(work + QStringLiteral("/prdx.db")).constData(), &h.db) != SQLITE_OK)
            die(QStringLiteral("cannot open %1").arg(work));
        // All inserts go in one transaction, so a million lines are committed once rather than
        // line by line.
        exec(h.db, "begin");
        fill(h.db);
        exec(h.db, "commit");
    }
    // The marker is written inside the working folder, so the folder appears under its final name
    // only when complete.
    QFile done(work + QStringLiteral("/done"));
    if (!done.open(QIODevice::WriteOnly) || !QDir().rename(work, folder))
        die(QStringLiteral("cannot keep %1").arg(folder));
    return folder;
}

// SQLITE_TRANSIENT has SQLite copy the bytes, since `utf8` is destroyed when this returns.
void bindText(sqlite3_stmt *st, int at, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Any result other than SQLITE_DONE ends the run; the reset readies the statement for the next
// row.
void step(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        die(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(st);
}

} // namespace

// The folder name carries the data version and the count, as in "orders-v1-1000000", so a new
// version or size gets its own folder.
QString orderLinesFolder(int lines)
{
    return made(QStringLiteral("orders-v%1-%2").arg(DataVersion).arg(lines), [lines](sqlite3 *db) {
        std::mt19937 rng(20240305);
        sqlite3_stmt *st = nullptr;
        QString marks = QStringLiteral("?");
        // 33 placeholders, one per column of scrwb, bound by position in the table's column order.
        for (int i = 1; i < 33; ++i)
            marks += QStringLiteral(",?");
        sqlite3_prepare_v2(db, QStringLiteral("insert into scrwb values (%1)").arg(marks).toUtf8().constData(), -1, &st,
                           nullptr);
        const QDate first(2019, 1, 2);
        // The last issue day: for 1,000,000 lines, 999,999 / 500 = 1999 days after the first.
        const QDate last = first.addDays((lines - 1) / LinesPerDay);
        std::uniform_int_distribution<int> lead(5, 40), late(-3, 10), minute(0, 599);
        QString issuer, stamp, deliveredOn;
        QDate delivery;
        for (int i = 0; i < lines; ++i) {
            const QDate day = first.addDays(i / LinesPerDay);
            if (i % 10 == 0) { // a new order
                issuer = pick(rng, People);
                const int m = minute(rng);
                // The stamp has fourteen digits: the issue day as yyyyMMdd, an hour from 8 to 17
                // and a minute taken from m, then i % 60 as the seconds. For m = 125 and i = 30
                // the time part is 100530.
                stamp = day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1%2%3")
                                                                       .arg(8 + m / 60, 2, 10, QChar(u'0'))
                                                                       .arg(m % 60, 2, 10, QChar(u'0'))
                                                                       .arg(i % 60, 2, 10, QChar(u'0'));
                delivery = day.addDays(lead(rng));
            }
            // Older orders are delivered; the last months are still open.
            const bool delivered = day.daysTo(last) > 60;
            bindText(st, 1, stamp);
            bindText(st, 2, QString::number(i / 10 + 1));
            bindText(st, 3, day.toString(Qt::ISODate));
            bindText(st, 4, pick(rng, NameHeads) + pick(rng, NameTails));
            bindText(st, 5, spec(rng));
            bindText(st, 6, pick(rng, Units));
            bindText(st, 7, quantity(rng));
            bindText(st, 8, delivery.toString(Qt::ISODate));
            bindText(st, 9, pick(rng, People));
            bindText(st, 10, pick(rng, Remarks));
            bindText(st, 11, issuer);
            if (delivered) {
                // Delivered lines get a delivery date from 3 days early to 10 days late against
                // the planned one.
                deliveredOn = delivery.addDays(late(rng)).toString(Qt::ISODate);
                bindText(st, 12, deliveredOn);
                bindText(st, 13, QString::fromUtf16(u"已交货"));
            } else {
                sqlite3_bind_null(st, 12);
                bindText(st, 13, QString::fromUtf16(u"未交货"));
            }
            // The spare fields hold their own names, as a save writes them.
            for (int k = 1; k <= 20; ++k)
                bindText(st, 13 + k, QStringLiteral("bz%1").arg(k));
            // One row per pass; the statement is reset for the next line.
            step(db, st);
        }
        sqlite3_finalize(st);
    });
}

// pmgg is filled by position with 20 columns. Ids run from 1, and the codes follow them.
QString productsFolder(int products)
{
    return made(QStringLiteral("products-v%1-%2").arg(DataVersion).arg(products), [products](sqlite3 *db) {
        std::mt19937 rng(19991231);
        sqlite3_stmt *st = nullptr;
        QString marks = QStringLiteral("?");
        for (int i = 1; i < 20; ++i)
            marks += QStringLiteral(",?");
        sqlite3_prepare_v2(db, QStringLiteral("insert into pmgg values (%1)").arg(marks).toUtf8().constData(), -1, &st,
                           nullptr);
        std::uniform_int_distribution<int> price(1, 99999), day(0, 2500);
        for (int i = 0; i < products; ++i) {
            const QString name = pick(rng, NameHeads) + pick(rng, NameTails);
            bindText(st, 1, QString::number(i + 1));
            // The code is "H" plus the id padded to six digits: i = 0 gives "H000001".
            bindText(st, 2, QStringLiteral("H%1").arg(i + 1, 6, 10, QChar(u'0')));
            bindText(st, 3, name);
            bindText(st, 4, spec(rng));
            bindText(st, 5, pick(rng, Units));
            // A price from 0.01 to 999.99 with two decimals; a draw of 12345 gives "123.45".
            bindText(st, 6, QString::number(price(rng) / 100.0, 'f', 2));
            bindText(st, 7, pick(rng, Remarks));
            bindText(st, 8, pick(rng, People));
            bindText(st, 9, QDate(2019, 1, 2).addDays(day(rng)).toString(Qt::ISODate));
            // i % 977 gives 977 distinct values, repeating every 977 products.
            bindText(st, 10, QStringLiteral("CL%1").arg(i % 977));
            // Columns 11 and 12 get remarks, and columns 13 to 20 get an empty QString.
            for (int k = 11; k <= 20; ++k)
                bindText(st, k, k <= 12 ? pick(rng, Remarks) : QString());
            step(db, st);
        }
        sqlite3_finalize(st);
    });
}

// Builds or finds the whole table first, then copies its first `first` lines into a folder of
// their own.
QString firstLinesFolder(int lines, int first)
{
    const QString whole = orderLinesFolder(lines);
    return made(
        QStringLiteral("orders-v%1-%2-first-%3").arg(DataVersion).arg(lines).arg(first), [&whole, first](sqlite3 *db) {
            Handle from;
            if (sqlite3_open_v2(QFile::encodeName(whole + QStringLiteral("/prdx.db")).constData(), &from.db,
                                SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                die(QStringLiteral("cannot open %1").arg(whole));
            sqlite3_stmt *select = nullptr;
            // The lines are read in rowid order, so "first" means the earliest inserted.
            sqlite3_prepare_v2(from.db, "select * from scrwb order by rowid limit ?", -1, &select, nullptr);
            sqlite3_bind_int(select, 1, first);
            // The insert gets as many placeholders as the select returns columns, so both tables
            // must share their column layout.
            const int width = sqlite3_column_count(select);
            QString marks = QStringLiteral("?");
            for (int i = 1; i < width; ++i)
                marks += QStringLiteral(",?");
            sqlite3_stmt *insert = nullptr;
            sqlite3_prepare_v2(db, QStringLiteral("insert into scrwb values (%1)").arg(marks).toUtf8().constData(), -1,
                               &insert, nullptr);
            // Each value is bound as read and keeps its SQLite type, so NULL delivery dates stay
            // NULL.
            while (sqlite3_step(select) == SQLITE_ROW) {
                for (int c = 0; c < width; ++c)
                    sqlite3_bind_value(insert, c + 1, sqlite3_column_value(select, c));
                step(db, insert);
            }
            sqlite3_finalize(insert);
            sqlite3_finalize(select);
        });
}

QString emptyFolder()
{
    // The fill adds nothing, leaving the databases exactly as prepareProgramFolder makes them.
    return made(QStringLiteral("empty-v%1").arg(DataVersion), [](sqlite3 *) {});
}

QString copyOfFolder(const QString &from)
{
    // Holds the latest copy; QTemporaryDir removes its folder when destroyed, so replacing it
    // deletes the previous copy.
    static std::unique_ptr<QTemporaryDir> current;
    // The old copy is removed before the new one is made, so two copies never sit on disk at once.
    current.reset();
    // QTemporaryDir replaces the XXXXXX part to make a unique name under the data root.
    current = std::make_unique<QTemporaryDir>(dataRoot() + QStringLiteral("/run-XXXXXX"));
    if (!current->isValid())
        die(QStringLiteral("cannot make a folder under %1").arg(dataRoot()));
    // Only plain files directly in the folder are copied; subfolders are not.
    for (const QString &file : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + u'/' + file, current->filePath(file)))
            die(QStringLiteral("cannot copy %1").arg(file));
    }
    return current->path();
}

} // namespace prdx::bench
