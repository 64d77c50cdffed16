#include "common/SafeFile.h"
#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "support/AppFixture.h"
#include "support/BindMount.h"
#include "support/XlsxReader.h"
#include "tracking/OrderLines.h"
#include "tracking/Scrwdcz.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

using Cell = XlsxReader::Cell;

const QStringList Captions = {
    u"系统编号"_s, u"编号"_s,   u"发单日期"_s, u"名称"_s,       u"规格"_s,   u"单位"_s,   u"数量"_s,     u"交货期"_s,
    u"操作人"_s,   u"备注"_s,   u"发单人"_s,   u"实际交货期"_s, u"状态"_s,   u"备注一"_s, u"备注二"_s,   u"备注三"_s,
    u"备注四"_s,   u"备注五"_s, u"备注六"_s,   u"备注八"_s,     u"备注九"_s, u"备注十"_s, u"备注十一"_s, u"备注14"_s,
};

class ExportTest : public AppFixture
{
protected:
    Scrwdcz *openQuery()
    {
        auto *w = static_cast<Scrwdcz *>(open(u"scrwdcz"_s));
        EXPECT_TRUE(w);
        return w;
    }
    void addLine(std::initializer_list<std::pair<const char *, QVariant>> changes)
    {
        insert(u"scrwb"_s, orderLine(changes));
    }
    // "选择保存位置(&D)" answered with `answer` (nullopt: cancelled).
    void choose(Scrwdcz *w, const std::optional<QString> &answer)
    {
        fileDialogs.answer(answer);
        click(w, u"Command6"_s);
        processEvents();
    }
    // "确认导出(&Q)" expecting `message` (none: no message at all).
    void exportLines(Scrwdcz *w, const std::optional<QString> &message = u"数据成功导出"_s)
    {
        if (message)
            messages.expect(*message);
        click(w, u"Command7"_s);
        processEvents();
    }
    static QString replaceQuestion(const QString &file) { return u"文件 %1 已存在，是否替换？"_s.arg(file); }
    static void writeFile(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static QByteArray fileBytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static QStringList entries(const QString &dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    static XlsxReader read(const QString &file)
    {
        XlsxReader x;
        EXPECT_TRUE(x.load(file)) << x.error().toStdString();
        return x;
    }
    // Every text of a workbook's cells.
    static QStringList allTexts(const XlsxReader &x)
    {
        QStringList out;
        for (int row = 1; row <= x.lastRow(); ++row)
            out += x.rowTexts(row, 40);
        return out;
    }
};

TEST_F(ExportTest, ThreeLinesGoOutUnderTheGridCaptionsInRecordSetOrderWithoutTheHiddenNotes)
{
    // Added out of number order: the record set's order is the order they were saved in.
    addLine({{"xtbh", u"20240305080409"_s}, {"bh", u"0012"_s}, {"mc", u"齿轮"_s}});
    addLine({{"xtbh", u"20240305080410"_s}, {"bh", u"0003"_s}, {"mc", u"轴承"_s}});
    addLine({{"xtbh", u"20240306090000"_s}, {"bh", u"0100"_s}, {"mc", u"皮带"_s}});
    Scrwdcz *w = openQuery();

    choose(w, folder() + u"/订单"_s);
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(fileDialogs.asked[0].save);
    EXPECT_EQ(fileDialogs.asked[0].filter, u"文本文件(*.xlsx)"_s);
    EXPECT_EQ(fileDialogs.asked[0].defaultSuffix, u"xlsx"_s);
    EXPECT_EQ(fileDialogs.asked[0].title, QString()) << "the dialog's own title";
    EXPECT_EQ(QDir::cleanPath(fileDialogs.asked[0].path), QDir::cleanPath(QDir::homePath()))
        << "the first dialog opens at home";
    const QString target = folder() + u"/订单.xlsx"_s;
    EXPECT_EQ(box(w, u"Text15"_s)->text(), target) << "the dialog appended the suffix";

    exportLines(w);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"提示窗口"_s);
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);

    const XlsxReader x = read(target);
    EXPECT_EQ(x.sheetNames(), QStringList{u"Sheet1"_s});
    EXPECT_EQ(x.rowTexts(1, 25), Captions + QStringList{QString()});
    const QStringList numbers[] = {{u"20240305080409"_s, u"0012"_s, u"齿轮"_s},
                                   {u"20240305080410"_s, u"0003"_s, u"轴承"_s},
                                   {u"20240306090000"_s, u"0100"_s, u"皮带"_s}};
    for (int i = 0; i < 3; ++i) {
        const int row = i + 2;
        const QStringList texts = x.rowTexts(row, 25);
        EXPECT_EQ((QStringList{texts[0], texts[1], texts[3]}), numbers[i]) << "row " << row;
        EXPECT_EQ(x.cell(row, 1).kind, Cell::Text) << "a 14-digit number stays text";
        EXPECT_EQ(x.cell(row, 2).kind, Cell::Text) << "leading zeros stay";
        EXPECT_EQ(texts.mid(8, 5), (QStringList{u"张三"_s, u"加急"_s, u"李四"_s, QString(), u"未交货"_s}));
        EXPECT_EQ(texts.mid(13), (QStringList{u"bz1"_s, u"bz2"_s, u"bz3"_s, u"bz4"_s, u"bz5"_s, u"bz6"_s, u"bz8"_s,
                                              u"bz9"_s, u"bz10"_s, u"bz11"_s, u"bz14"_s, QString()}));
    }
    EXPECT_EQ(x.lastRow(), 4) << "row 5 stays empty";
    const QStringList written = allTexts(x);
    for (const QString &hidden :
         {u"bz7"_s, u"bz12"_s, u"bz13"_s, u"bz15"_s, u"bz16"_s, u"bz17"_s, u"bz18"_s, u"bz19"_s, u"bz20"_s})
        EXPECT_FALSE(written.contains(hidden)) << hidden.toStdString();
    EXPECT_EQ(entries(folder()).filter(u"订单"_s), QStringList{u"订单.xlsx"_s}) << "no temporary file is left";

    // The export went through every line: none is current, the rest of the window stays.
    EXPECT_FALSE(w->lines()->hasCurrent());
    EXPECT_FALSE(w->control<DataGrid>(u"DataGrid1"_s)->selectionModel()->hasSelection()) << "no row is marked";
    EXPECT_EQ(box(w, u"Text15"_s)->text(), target);
}

TEST_F(ExportTest, AfterASearchOnlyTheLinesFoundGoOut)
{
    addLine({{"bh", u"0012"_s}});
    addLine({{"bh", u"0003"_s}});
    addLine({{"bh", u"0100"_s}});
    Scrwdcz *w = openQuery();
    type(w, u"Text1"_s, u"0003"_s);
    messages.expect(u"查询结束，按确定后退出"_s);
    click(w, u"Command2"_s);
    processEvents();

    choose(w, folder() + u"/found.xlsx"_s);
    exportLines(w);
    const XlsxReader x = read(folder() + u"/found.xlsx"_s);
    EXPECT_EQ(x.rowTexts(2, 2)[1], u"0003"_s);
    EXPECT_EQ(x.lastRow(), 2);
}

TEST_F(ExportTest, StoredDatesAreDateCellsAndEmptyFieldsLeaveEmptyCells)
{
    addLine({{"fdrq", u"2024-03-05"_s}, {"jhq", u"2024-03-05"_s}, {"sjjhq", QVariant()}, {"bz", u""_s}});
    addLine({{"fdrq", u"2023-12-31"_s}, {"jhq", u"尽快"_s}, {"sjjhq", u"2024-11-20"_s}, {"bz", QVariant()}});
    Scrwdcz *w = openQuery();
    choose(w, folder() + u"/dates.xlsx"_s);
    exportLines(w);
    const XlsxReader x = read(folder() + u"/dates.xlsx"_s);

    struct Expected
    {
        int row, column;
        Cell::Kind kind;
        QString shown; // a date as yyyy-MM-dd, a text as itself
    };
    const Expected cases[] = {
        {2, 3, Cell::Number, u"2024-03-05"_s},  {2, 8, Cell::Number, u"2024-03-05"_s}, {2, 12, Cell::Empty, QString()},
        {2, 10, Cell::Empty, QString()},        {3, 3, Cell::Number, u"2023-12-31"_s}, {3, 8, Cell::Text, u"尽快"_s},
        {3, 12, Cell::Number, u"2024-11-20"_s}, {3, 10, Cell::Empty, QString()},
    };
    for (const Expected &c : cases) {
        const Cell cell = x.cell(c.row, c.column);
        EXPECT_EQ(cell.kind, c.kind) << "row " << c.row << " column " << c.column;
        if (c.kind == Cell::Number) {
            EXPECT_EQ(x.dateText(c.row, c.column), c.shown) << "row " << c.row << " column " << c.column;
            EXPECT_EQ(cell.format, u"yyyy/m/d"_s) << "2024-03-05 shows as 2024/3/5";
        } else if (c.kind == Cell::Text) {
            EXPECT_EQ(cell.text, c.shown);
        }
    }
}

TEST_F(ExportTest, WithoutAChosenFileNothingIsWrittenAndTheUserIsAskedForOne)
{
    addLine({});
    Scrwdcz *w = openQuery();
    auto expectRefused = [&](const char *why) {
        const QStringList before = entries(folder());
        exportLines(w, u"请选择保存位置"_s);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, u"信息提示"_s) << why;
        EXPECT_EQ(messages.shown.back().icon, Icon::Information) << why;
        EXPECT_EQ(focused(w), u"Text15"_s) << why;
        EXPECT_EQ(entries(folder()), before) << why << ": no file";
        EXPECT_TRUE(w->lines()->hasCurrent()) << why << ": the lines stay as they were";
    };

    // Straight after opening the box holds the program's folder.
    EXPECT_EQ(box(w, u"Text15"_s)->text(), folder());
    expectRefused("the program's folder");

    choose(w, std::nullopt);
    EXPECT_EQ(box(w, u"Text15"_s)->text(), QString()) << "cancelled before any choice";
    expectRefused("an empty box");

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString earlier = elsewhere.filePath(u"a.xlsx"_s);
    choose(w, earlier);
    box(w, u"Text15"_s)->setText(folder() + u"/typed.xlsx"_s);
    choose(w, std::nullopt);
    EXPECT_EQ(box(w, u"Text15"_s)->text(), earlier) << "the earlier choice comes back";
    ASSERT_EQ(fileDialogs.asked.size(), 3u);
    EXPECT_EQ(fileDialogs.asked[2].path, earlier) << "the dialog opens on the earlier choice";

    // A name typed into the box is written as typed.
    box(w, u"Text15"_s)->setText(folder() + u"/typed.xlsx"_s);
    exportLines(w);
    EXPECT_EQ(read(folder() + u"/typed.xlsx"_s).lastRow(), 2);
}

// A name typed without a folder is saved where the save dialog would start
// (at home, with nothing chosen yet), with the workbook's suffix: never in
// the process's working folder, and told only once it is written.
TEST_F(ExportTest, ANameTypedWithoutAFolderGoesWhereTheSaveDialogStartsWithItsSuffix)
{
    QTemporaryDir home;
    QTemporaryDir working;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(working.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldWorking = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        QDir::setCurrent(oldWorking);
    });

    // Whether the workbook was there when the success was told.
    struct Watching : MessageService
    {
        MessageService *told = nullptr;
        QString file;
        bool thereWhenTold = false;
        Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton) override
        {
            thereWhenTold = QFile::exists(file);
            return told->show(text, title, buttons, icon, defaultButton);
        }
    } watching;
    watching.told = services().messages;
    watching.file = home.filePath(u"订单.xlsx"_s);
    services().messages = &watching;
    const auto unwatch = qScopeGuard([&] { services().messages = watching.told; });

    addLine({{"bh", u"0012"_s}});
    Scrwdcz *w = openQuery();
    type(w, u"Text15"_s, u"订单"_s);
    exportLines(w);
    EXPECT_TRUE(watching.thereWhenTold);
    EXPECT_TRUE(read(watching.file).rowTexts(2, 25).contains(u"0012"_s));
    EXPECT_EQ(box(w, u"Text15"_s)->text(), watching.file);
    EXPECT_TRUE(entries(working.path()).isEmpty());
    EXPECT_EQ(entries(home.path()), QStringList{u"订单.xlsx"_s});
}

// A workbook that is there already is replaced only once the user says so,
// however its path came into the box: typed whole, or a bare name that the
// export places at home. No keeps its bytes and starts no export.
TEST_F(ExportTest, ATypedPathOfAnExistingFileIsReplacedOnlyAfterYes)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });

    addLine({{"bh", u"0012"_s}});
    addLine({{"bh", u"0003"_s}});
    const struct
    {
        const char *typed;
        QString text;
        QString file; // where it is written, as the box then shows it
    } cases[] = {
        {"the whole path", folder() + u"/earlier.xlsx"_s, folder() + u"/earlier.xlsx"_s},
        {"a bare name", u"订单"_s, home.filePath(u"订单.xlsx"_s)},
    };
    const QByteArray earlier = "an earlier workbook of five lines";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        writeFile(c.file, earlier);
        const QString dir = QFileInfo(c.file).absolutePath();
        const QStringList before = entries(dir);
        Scrwdcz *w = openQuery();
        type(w, u"Text15"_s, c.text);
        messages.shown.clear();
        jobs.ran.clear();

        messages.expect(replaceQuestion(c.file), Answer::No);
        click(w, u"Command7"_s);
        processEvents();
        ASSERT_EQ(messages.shown.size(), 1u) << "nothing is told after No";
        EXPECT_EQ(messages.shown[0].title, u"提示窗口"_s);
        EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(messages.shown[0].defaultButton, 1) << "No is the default";
        EXPECT_EQ(messages.shown[0].icon, Icon::Question);
        EXPECT_EQ(fileBytes(c.file), earlier);
        EXPECT_EQ(entries(dir), before) << "no temporary file";
        EXPECT_TRUE(jobs.ran.empty()) << "no export was started";
        EXPECT_TRUE(w->lines()->hasCurrent()) << "the lines stay as they were";
        EXPECT_EQ(box(w, u"Text15"_s)->text(), c.file);

        messages.expect(replaceQuestion(c.file), Answer::Yes);
        exportLines(w);
        const XlsxReader x = read(c.file);
        EXPECT_EQ(x.lastRow(), 3);
        EXPECT_EQ(x.rowTexts(3, 2)[1], u"0003"_s);
        EXPECT_EQ(entries(dir), before) << "the file replaced, nothing beside it";
        w->unloadForm();
        processEvents();
    }
}

// The save dialog asks itself before it gives a file that is there, so the
// export does not ask about that file again; it asks about a path typed over
// it, and about the chosen file once it has written it (a second export
// would replace the first one's workbook).
TEST_F(ExportTest, AFileChosenInTheSaveDialogIsNotAskedAboutAgain)
{
    addLine({{"bh", u"0012"_s}});
    const QString chosen = folder() + u"/chosen.xlsx"_s;
    const QString typed = folder() + u"/typed.xlsx"_s;
    writeFile(chosen, "an earlier workbook");
    writeFile(typed, "another workbook");
    Scrwdcz *w = openQuery();

    choose(w, chosen);
    messages.shown.clear();
    exportLines(w);
    ASSERT_EQ(messages.shown.size(), 1u) << "no question before the success";
    EXPECT_EQ(read(chosen).rowTexts(2, 2)[1], u"0012"_s);

    const QByteArray first = fileBytes(chosen);
    messages.expect(replaceQuestion(chosen), Answer::No);
    exportLines(w, std::nullopt);
    EXPECT_EQ(fileBytes(chosen), first) << "the first export's workbook is kept";

    // Chosen again, the dialog has asked again.
    choose(w, chosen);
    exportLines(w);

    box(w, u"Text15"_s)->setText(typed);
    messages.expect(replaceQuestion(typed), Answer::No);
    exportLines(w, std::nullopt);
    EXPECT_EQ(fileBytes(typed), "another workbook");
    // A cancelled dialog gives the chosen file back, which it asked about.
    choose(w, chosen);
    box(w, u"Text15"_s)->setText(typed);
    choose(w, std::nullopt);
    EXPECT_EQ(box(w, u"Text15"_s)->text(), chosen);
    exportLines(w);
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ExportTest, AnEmptyTableWritesNothingAndSaysNothing)
{
    Scrwdcz *w = openQuery();
    choose(w, folder() + u"/none.xlsx"_s);
    exportLines(w, std::nullopt);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(QFile::exists(folder() + u"/none.xlsx"_s));
}

// A failed export says why, is never told as a success, leaves no temporary
// file and leaves a file it would have replaced as it was.
TEST_F(ExportTest, AFailedExportSaysWhyAndLeavesTheFolderAsItWas)
{
    const QString cell(32768, u'长');
    struct Case
    {
        const char *name;
        QString target;
        QString longNote; // stored in bz of the second line
        bool existing;    // the target exists beforehand
        unsigned mode = 0644;
        QString told = {}; // the whole message, where a case fixes it
    };
    QString readOnly = folder() + u"/locked"_s;
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Permissions do not stop the superuser; the folder of a read-only file system does.
    if (QFile probe(readOnly + u"/probe"_s); probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        readOnly = u"/sys"_s;
    }
    const Case cases[] = {
        {"a folder that does not exist", folder() + u"/missing/out.xlsx"_s, {}, false},
        {"a read-only folder", readOnly + u"/out.xlsx"_s, {}, false},
        {"a text longer than a cell holds", folder() + u"/old.xlsx"_s, cell, true},
        {"a read-only file",
         folder() + u"/kept.xlsx"_s,
         {},
         true,
         0444,
         u"数据导出失败：文件 %1 是只读的，未写入"_s.arg(folder() + u"/kept.xlsx"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearTable(u"scrwb"_s);
        addLine({{"bh", u"1"_s}});
        addLine({{"bh", u"2"_s}, {"bz", c.longNote.isEmpty() ? QVariant(u"短"_s) : QVariant(c.longNote)}});
        if (c.existing) {
            QFile old(c.target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the earlier workbook");
            old.close();
            ASSERT_EQ(::chmod(QFile::encodeName(c.target).constData(), c.mode), 0);
        }
        const QString dir = QFileInfo(c.target).absolutePath();
        const QStringList before = entries(dir);

        Scrwdcz *w = openQuery();
        box(w, u"Text15"_s)->setText(c.target);
        messages.shown.clear();
        if (c.existing)
            messages.expect(replaceQuestion(c.target), Answer::Yes);
        messages.expectAny();
        click(w, u"Command7"_s);
        processEvents();

        ASSERT_EQ(messages.shown.size(), c.existing ? 2u : 1u) << "one message, and no success after it";
        const auto &shown = messages.shown.back();
        EXPECT_TRUE(shown.text.startsWith(u"数据导出失败："_s)) << shown.text.toStdString();
        EXPECT_GT(shown.text.size(), 12) << "with the reason: " << shown.text.toStdString();
        if (!c.told.isEmpty()) {
            EXPECT_EQ(shown.text, c.told);
        }
        EXPECT_EQ(shown.title, u"提示窗口"_s);
        EXPECT_EQ(shown.icon, Icon::Critical);
        EXPECT_EQ(entries(dir), before) << "no temporary file, no new file";
        if (c.existing) {
            QFile old(c.target);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "the earlier workbook");
        }
        EXPECT_TRUE(w->lines()->hasCurrent()) << "the lines stay as they were";
        EXPECT_EQ(column(u"scrwb"_s, u"bh"_s), (QStringList{u"1"_s, u"2"_s})) << "the orders are kept";
        w->unloadForm();
        processEvents();
    }
    QFile::setPermissions(folder() + u"/locked"_s,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The save dialog opens at home, then on the file chosen before or in the
// folder last used; never in the program's folder, where a workbook could be
// saved over the program's own files.
TEST_F(ExportTest, TheSaveDialogStartsAtHomeThenWhereTheUserLastSavedButNeverInTheProgramFolder)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString home = QDir::homePath();
    Scrwdcz *w = openQuery();
    choose(w, std::nullopt);
    choose(w, folder() + u"/inside.xlsx"_s);
    choose(w, std::nullopt);
    w->unloadForm();
    processEvents();

    w = openQuery();
    choose(w, std::nullopt);
    choose(w, elsewhere.filePath(u"out.xlsx"_s));
    w->unloadForm();
    processEvents();
    w = openQuery();
    choose(w, std::nullopt);

    const struct
    {
        const char *dialog;
        QString start;
    } started[] = {
        {"the first dialog", home},
        {"nothing chosen yet", home},
        {"a file chosen in the program's folder: its name, at home", home + u"/inside.xlsx"_s},
        {"opened again after a choice in the program's folder", home},
        {"still at home until a choice elsewhere", home},
        {"opened again after a choice elsewhere", elsewhere.path()},
    };
    ASSERT_EQ(fileDialogs.asked.size(), std::size(started));
    for (size_t i = 0; i < std::size(started); ++i)
        EXPECT_EQ(QDir::cleanPath(fileDialogs.asked[i].path), QDir::cleanPath(started[i].start)) << started[i].dialog;
}

// A workbook saved over a file the program lives on would lose the orders
// (a database, or its journal, which SQLite plays back or deletes) or let a
// second copy start (the lock) or the settings lost (a settings file):
// refused, whatever path leads there, another mount of the folder included.
TEST_F(ExportTest, AFileOfTheProgramIsRefusedAndNothingIsWritten)
{
    addLine({{"bh", u"1"_s}});
    for (const QString &name : {u"scrwd4.ini"_s, u"scrwd5.ini"_s, u"prdx.ini"_s})
        ASSERT_TRUE(WriteFileSafely(path(name), QByteArray("[MyApp]\r\ntext34=120\r\n")).ok());
    const BindMount mount(folder());
    ASSERT_TRUE(QFile::link(path(u"prdx.db"_s), path(u"link.xlsx"_s)));
    ASSERT_EQ(::link(QFile::encodeName(path(u"sjk.db"_s)).constData(), QFile::encodeName(path(u"hard.xlsx"_s))), 0);
    ASSERT_TRUE(WriteFileSafely(path(u"khb.xls"_s), QByteArray("a sheet")).ok());
    // What each target is, %1 standing for it: a file of the program, a name
    // it keeps for one not there yet (never "in use"), or a link to one.
    const QString own = u"%1 是本程序自己的文件"_s;
    const QString kept = u"%1 是本程序留作自用的文件名"_s;
    std::vector<std::pair<QString, QString>> targets = {
        {path(u"prdx.db"_s), own},
        {path(u"link.xlsx"_s), u"%1 是链接，指向本程序自己的文件"_s},
        {path(u"hard.xlsx"_s), own},
        {path(u"prdx.db-journal"_s), kept},
        {path(u"prdx.db-wal"_s), kept},
        {path(u"prdx.db-shm"_s), kept},
        {path(u"prdx.lock"_s), kept},
        {path(u"sjk.db"_s), own},
        {path(u"sjk.db-journal"_s), kept},
        {folder() + u"/../"_s + QFileInfo(folder()).fileName() + u"/prdx.db-journal"_s, kept},
        {path(u"scrwd4.ini"_s), own},
        {path(u"scrwd5.ini"_s), own},
        {path(u"prdx.ini"_s), own},
        {path(u"khb.xls"_s), own},
        {path(u"prdx.html"_s), kept},
    };
    if (!mount.path().isEmpty())
        for (const QString &name : {u"prdx.db-journal"_s, u"prdx.db-wal"_s, u"sjk.db-journal"_s, u"sjk.db-shm"_s})
            targets.emplace_back(mount.path() + u'/' + name, kept);
    const auto bytes = [](const QString &file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    const QByteArray main = bytes(path(u"prdx.db"_s));
    const QByteArray second = bytes(path(u"sjk.db"_s));
    const QByteArray settings = bytes(path(u"scrwd5.ini"_s));
    const QStringList before = entries(folder());
    Scrwdcz *w = openQuery();
    for (const auto &[target, what] : targets) {
        SCOPED_TRACE(target.toStdString());
        box(w, u"Text15"_s)->setText(target);
        exportLines(w, u"数据导出失败：%1，不能用来保存导出的数据"_s.arg(what.arg(target)));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().icon, Icon::Warning);
        EXPECT_EQ(messages.shown.back().title, u"提示窗口"_s);
        EXPECT_EQ(bytes(path(u"prdx.db"_s)), main);
        EXPECT_EQ(bytes(path(u"sjk.db"_s)), second);
        for (const QString &name : {u"scrwd4.ini"_s, u"scrwd5.ini"_s, u"prdx.ini"_s})
            EXPECT_EQ(bytes(path(name)), settings) << name.toStdString();
        EXPECT_EQ(entries(folder()), before) << "no file made, none removed";
        EXPECT_TRUE(w->lines()->hasCurrent()) << "the lines stay as they were";
    }
    EXPECT_TRUE(jobs.ran.empty()) << "no export was started";
    EXPECT_EQ(column(u"scrwb"_s, u"bh"_s), QStringList{u"1"_s});
}

// Lines that cannot be read while the export runs (another program holds
// the database) are no empty rows in a workbook told as exported.
TEST_F(ExportTest, LinesThatCannotBeReadFailTheExportAndWriteNothing)
{
    // More lines than the window keeps read: the export reads the later ones itself.
    clearTable(u"scrwb"_s);
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 1; i <= 700; ++i)
            addLine({{"bh", QString::number(i)}});
        return Status();
    }));
    Scrwdcz *w = openQuery();
    box(w, u"Text15"_s)->setText(folder() + u"/locked.xlsx"_s);

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path(u"prdx.db"_s)).constData(), &other), SQLITE_OK);
    // The window's loader may still be reading its lines on a busy machine.
    sqlite3_busy_timeout(other, 10000);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    messages.expectAny();
    click(w, u"Command7"_s);
    processEvents();
    sqlite3_close(other);

    ASSERT_EQ(messages.shown.size(), 1u);
    // The export reads the lines again on a connection of its own, which the lock keeps out.
    EXPECT_TRUE(messages.shown[0].text.startsWith(u"数据导出失败："_s)) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(u"数据库正被其他程序使用，请稍后再试"_s))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(entries(folder()).join(u' ').contains(u"locked.xlsx"_s)) << "no workbook, no temporary file";
}

// An export stopped with 取消 leaves no file and a file it would have
// replaced as it was, and says that it was cancelled.
TEST_F(ExportTest, ACancelledExportLeavesNoFileAndTheTargetUntouched)
{
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 1; i <= 50; ++i)
            addLine({{"bh", QString::number(i)}});
        return Status();
    }));
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        const QString target = folder() + u"/out.xlsx"_s;
        QFile::remove(target);
        if (existing) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the earlier workbook");
        }
        const QStringList before = entries(folder());
        Scrwdcz *w = openQuery();
        box(w, u"Text15"_s)->setText(target);
        jobs.cancelAfter(20);
        if (existing)
            messages.expect(replaceQuestion(target), Answer::Yes);
        exportLines(w, u"数据导出已取消，没有写入文件"_s);
        EXPECT_EQ(messages.shown.back().title, u"提示窗口"_s);
        EXPECT_EQ(jobs.ran.back().doing, u"正在导出…"_s);
        EXPECT_EQ(entries(folder()), before) << "no temporary file, no new file";
        if (existing) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "the earlier workbook");
        }
        EXPECT_TRUE(w->lines()->hasCurrent()) << "the lines stay as they were";
        w->unloadForm();
        processEvents();
    }
}

// The workbook is put in place once it is whole: a cancel until then (while
// it is packed) leaves no file; one after that is refused, and the export is
// told done with the workbook in place.
TEST_F(ExportTest, ACancelAsTheWorkbookIsPutInPlaceIsToldAsWhatHappened)
{
    addLine({{"bh", u"1"_s}});
    addLine({{"bh", u"2"_s}});
    using At = ScriptedJobs::AtFinishing;
    const struct
    {
        const char *when;
        At at;
        bool written;
        QString told;
    } cases[] = {
        {"just before", At::CancelJustBefore, false, u"数据导出已取消，没有写入文件"_s},
        {"just after", At::CancelJustAfter, true, u"数据成功导出"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        const QString target = folder() + u"/finishing.xlsx"_s;
        QFile::remove(target);
        const QStringList before = entries(folder());
        Scrwdcz *w = openQuery();
        box(w, u"Text15"_s)->setText(target);
        jobs.atFinishing(c.at);
        exportLines(w, c.told);
        EXPECT_EQ(jobs.ran.back().cancelRefused, c.at == At::CancelJustAfter);
        if (c.written) {
            EXPECT_EQ(read(target).lastRow(), 3) << "the captions and both lines";
        } else {
            EXPECT_EQ(entries(folder()), before) << "no workbook, no temporary file";
        }
        w->unloadForm();
        processEvents();
    }
}

} // namespace
} // namespace prdx::test
