#include "tracking/Scrwdcz.h"

#include "platform/Database.h"
#include "platform/FileChoice.h"
#include "platform/ProgramFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintAndTell.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowNames.h"
#include "reference/pickers/Picker.h"
#include "tracking/OrderLineColumns.h"
#include "tracking/OrderLineExport.h"
#include "tracking/QuantityTotal.h"
#include "tracking/StatisticsReport.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString &Table = OrderLinesTable::Name;
const QString PickerTag = QStringLiteral("生产任务单查找");

// Which box searches which field, in the order the conditions are joined.
constexpr std::pair<const char16_t *, const char16_t *> CriteriaBoxes[] = {
    {u"Text17", u"gg"},  {u"Text16", u"bz"}, {u"Text18", u"bz1"}, {u"Text19", u"bz2"}, {u"Text20", u"bz3"},
    {u"Text21", u"bz4"}, {u"Text1", u"bh"},  {u"Text13", u"mc"},  {u"Text14", u"czr"},
};

QString name(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

Scrwdcz::Scrwdcz()
    : Form(window::Scrwdcz)
{
    setWindowTitle(QStringLiteral("生产任务单查询、打印与导出"));
    buildLayout();

    connect(at<QPushButton>(QStringLiteral("Command2")), &QPushButton::clicked, this, &Scrwdcz::findOrderLines);
    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, &Scrwdcz::refreshAll);
    connect(at<QPushButton>(QStringLiteral("Command4")), &QPushButton::clicked, this, &Scrwdcz::nextDay);
    connect(at<QPushButton>(QStringLiteral("Command5")), &QPushButton::clicked, this, &Scrwdcz::printReport);
    connect(at<QPushButton>(QStringLiteral("Command6")), &QPushButton::clicked, this, &Scrwdcz::chooseExportPath);
    connect(at<QPushButton>(QStringLiteral("Command7")), &QPushButton::clicked, this, &Scrwdcz::exportOrderLines);
    connect(at<QPushButton>(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { unloadForm(); });
    connect(at<QPushButton>(QStringLiteral("Command8")), &QPushButton::clicked, this,
            [this] { OpenPicker(this, productPickerName(), PickerTag); });
    connect(at<QPushButton>(QStringLiteral("Command9")), &QPushButton::clicked, this,
            [this] { OpenPicker(this, operatorPickerName(), PickerTag); });
}

Scrwdcz::~Scrwdcz() = default;

void Scrwdcz::buildLayout()
{
    // Resizable and maximisable, without a minimise button: the controls stay
    // where they are and an enlarged window shows more of the grid.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(px(13380), px(9540));

    // Every control lies on the one page of a tab control larger than the
    // window: the right-hand columns and boxes show when it is enlarged. The
    // tab reaches below the note under the export row, so that the note too
    // shows in an enlarged window.
    build({{Ctl::Tab, u"SSTab1", nullptr, 0, 0, 19215, 10080}});
    buildTabPage(QStringLiteral("SSTab1"), QStringLiteral("数据查找"),
                 {
                     {Ctl::Label, u"Label1", u"请输入生产任务单单号", 1320, 1320, 2940, 375, 14.25},
                     {Ctl::Text, u"Text1", u"", 4320, 1200, 1575, 495, SongPoints},
                     {Ctl::Label, u"Label4", u"名称", 720, 1920, 600, 255, SongPoints},
                     {Ctl::Text, u"Text13", u"", 1320, 1800, 1575, 495, SongPoints},
                     {Ctl::Button, u"Command8", u"...", 2880, 1800, 495, 495, SongPoints},
                     {Ctl::Label, u"Label8", u"规格", 3480, 1920, 600, 255, SongPoints},
                     {Ctl::Text, u"Text17", u"", 4080, 1800, 1215, 495, SongPoints},
                     {Ctl::Label, u"Label5", u"操作人", 5400, 1920, 840, 255, SongPoints},
                     {Ctl::Text, u"Text14", u"", 6240, 1800, 1455, 495, SongPoints},
                     {Ctl::Button, u"Command9", u"...", 7680, 1800, 495, 495, SongPoints},
                     {Ctl::Label, u"Label9", u"备注", 8640, 2040, 720, 255, SongPoints},
                     {Ctl::Text, u"Text16", u"", 9360, 1800, 1455, 495, SongPoints},
                     {Ctl::Label, u"Label7", u"备注一", 11040, 2040, 840, 255, SongPoints},
                     {Ctl::Text, u"Text18", u"", 11880, 1920, 1815, 495, SongPoints},
                     {Ctl::Label, u"Label10", u"备注二", 13800, 2040, 720, 255},
                     {Ctl::Text, u"Text19", u"", 14520, 1800, 1695, 615, SongPoints},
                     {Ctl::Label, u"Label11", u"备注三", 720, 2520, 840, 255},
                     {Ctl::Text, u"Text20", u"", 1560, 2400, 1455, 495, SongPoints},
                     {Ctl::Label, u"Label12", u"备注四", 3120, 2520, 960, 255},
                     {Ctl::Text, u"Text21", u"", 4080, 2400, 1215, 495, SongPoints},
                     {Ctl::Label, u"Label2", u"交货开始", 6120, 2640, 960, 255, SongPoints},
                     {Ctl::Date, u"DTPicker1", nullptr, 7080, 2520, 1695, 495, SongPoints},
                     {Ctl::Label, u"Label3", u"交货结束", 8880, 2640, 1080, 255, SongPoints},
                     {Ctl::Date, u"DTPicker2", nullptr, 9960, 2520, 1455, 495, SongPoints},
                     {Ctl::Button, u"Command4", u"同时加一天(&A)", 11520, 2400, 1695, 615, SongPoints},
                     {Ctl::Button, u"Command2", u"查找(&F)", 4440, 3120, 1215, 495, SongPoints},
                     {Ctl::Button, u"Command1", u"刷新(&R)", 5760, 3120, 1215, 495, SongPoints},
                     {Ctl::Button, u"Command5", u"打印(&P)", 7080, 3120, 1095, 495, SongPoints},
                     {Ctl::Button, u"Command3", u"退出（&X)", 8280, 3120, 1215, 495, SongPoints},
                     {Ctl::Grid, u"DataGrid1", nullptr, 360, 3720, 18135, 4455, 9},
                     {Ctl::Label, u"Label6", u"总计数量", 5760, 8400, 1080, 255, SongPoints},
                     {Ctl::Text, u"Text12", u"", 6840, 8280, 975, 375, SongPoints},
                     {Ctl::Text, u"Text15", u"", 1080, 8880, 2175, 495, SongPoints},
                     {Ctl::Button, u"Command6", u"选择保存位置(&D)", 3840, 8880, 1935, 495, SongPoints},
                     {Ctl::Button, u"Command7", u"确认导出(&Q)", 5760, 8880, 1335, 495, SongPoints},
                     {Ctl::Label, u"Label16", u"注：导出数据为表格中的数据", 7080, 9720, 2700, 255},
                 });
    setForeColour(at<QLabel>(QStringLiteral("Label16")), Qt::blue);
}

DataGrid *Scrwdcz::grid() const
{
    return at<DataGrid>(QStringLiteral("DataGrid1"));
}

void Scrwdcz::onLoad()
{
    m_db = openWindowDatabase(mainDatabasePath());
    showEveryLine();
    loadCurrentRow();
}

void Scrwdcz::onActivate()
{
    at<QLineEdit>(QStringLiteral("Text1"))->setFocus(Qt::OtherFocusReason);
    at<QLineEdit>(QStringLiteral("Text15"))->setText(services().programFolder);
    const QDate today = services().clock->today();
    at<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(today);
    at<QDateEdit>(QStringLiteral("DTPicker2"))->setDate(today);
}

OrderLineCriteria Scrwdcz::criteria() const
{
    OrderLineCriteria c;
    for (const auto &[boxName, field] : CriteriaBoxes)
        c.contains.emplace_back(name(field), at<QLineEdit>(name(boxName))->text());
    c.delivery = {at<QDateEdit>(QStringLiteral("DTPicker1"))->date(),
                  at<QDateEdit>(QStringLiteral("DTPicker2"))->date()};
    return c;
}

void Scrwdcz::showRecords(std::unique_ptr<RecordSet> records, const Selection &selection)
{
    m_selection = selection;
    grid()->bind(records.get(), orderLineGridColumns());
    const auto &columns = orderLineColumns();
    for (int i = 0; i < OrderLineColumnCount; ++i)
        grid()->setColumnWidth(i, px(columns[size_t(i)].width));
    m_lines = std::move(records);
}

void Scrwdcz::showEveryLine()
{
    auto every = std::make_unique<RecordSet>(m_db.get(), Table);
    Status s;
    {
        const WaitCursor wait;
        s = every->refresh();
    }
    if (!s) {
        // Without a connection the user has been told already.
        if (m_db)
            MessageBox::show(QStringLiteral("无法读取生产任务单：") + s.message(), QStringLiteral("数据库错误"),
                             Buttons::Ok, Icon::Critical);
        if (m_lines)
            return;
    }
    // A total belongs to the lines it was added up from; walking every line
    // for a new one would cost a search, so the box waits for the next one
    // (the report adds up what it prints itself).
    at<QLineEdit>(QStringLiteral("Text12"))->clear();
    showRecords(std::move(every), {});
}

JobResult Scrwdcz::runOnJobDatabase(const QString &doing, const std::function<Status(Database &, JobProgress &)> &work)
{
    const QString path = mainDatabasePath();
    return services().jobs->run(doing, [&](JobProgress &progress) -> Status {
        std::unique_ptr<Database> db;
        if (Status s = OpenJobDatabase(path, db); !s)
            return s;
        return work(*db, progress);
    });
}

JobResult Scrwdcz::runOverLines(const QString &doing, const Selection &selection,
                                const std::function<Status(RecordSet &, JobProgress &)> &work)
{
    return runOnJobDatabase(doing, [&](Database &db, JobProgress &progress) -> Status {
        RecordSet lines(&db, Table, selection.where, selection.params);
        if (Status s = lines.refresh(); !s)
            return s;
        if (progress.cancelled())
            return JobCancelled();
        return work(lines, progress);
    });
}

void Scrwdcz::loadCurrentRow()
{
    m_buffer = m_lines && m_lines->hasCurrent() ? OrderLineReader(*m_lines).read(m_lines->absolutePosition())
                                                : OrderLineBuffer{};
}

void Scrwdcz::findOrderLines()
{
    const Selection selection = OrderLinesTable::Matching(criteria());
    // The search walks every line found once, on a connection of its own,
    // keeping their rowids and adding up their quantities; on a large table
    // that takes a while. It runs as a job before anything changes, so that
    // a search that is cancelled or refused leaves the grid, the total and
    // the boxes as they were. The grid then reads the lines it shows by
    // their rowids and never selects them again.
    FoundLines found;
    const JobResult searched = runOnJobDatabase(QStringLiteral("正在查询…"), [&](Database &db, JobProgress &progress) {
        return FindLinesWithTotal(db, selection, found, &progress);
    });
    if (!searched.status) {
        if (searched.cancelled)
            MessageBox::show(QStringLiteral("查询已取消"), QStringLiteral("提示"), Buttons::Ok, Icon::Information);
        else
            MessageBox::show(QStringLiteral("查询失败：") + searched.status.message(), QStringLiteral("数据库错误"),
                             Buttons::Ok, Icon::Critical);
        return;
    }

    auto lines = std::make_unique<RecordSet>(m_db.get(), Table, selection.where, selection.params);
    if (Status s = lines->adopt(std::move(found.rowids)); !s) {
        MessageBox::show(QStringLiteral("查询失败：") + s.message(), QStringLiteral("数据库错误"), Buttons::Ok,
                         Icon::Critical);
        return;
    }

    QLineEdit *total = at<QLineEdit>(QStringLiteral("Text12"));
    QLineEdit *number = at<QLineEdit>(QStringLiteral("Text1"));
    total->clear();
    showRecords(std::move(lines), selection);
    number->setFocus(Qt::OtherFocusReason);

    const int n = m_lines->recordCount();
    if (n == 0) {
        if (MessageBox::show(QStringLiteral("没有查询到相应的数据，是否重新查询？"), QStringLiteral("客户查询"),
                             Buttons::YesNo, Icon::Question, 0) == Answer::Yes) {
            number->clear();
            number->setFocus(Qt::OtherFocusReason);
        }
        showEveryLine();
        return;
    }

    // The walk over the result ends on its last line.
    m_buffer = OrderLineReader(*m_lines).read(n - 1);
    m_lines->moveFirst();
    total->setText(found.total);
    MessageBox::show(QStringLiteral("查询结束，按确定后退出"), QStringLiteral("提示"), Buttons::Ok, Icon::Question);
}

void Scrwdcz::refreshAll()
{
    QLineEdit *number = at<QLineEdit>(QStringLiteral("Text1"));
    number->clear();
    number->setFocus(Qt::OtherFocusReason);
    showEveryLine();
}

void Scrwdcz::nextDay()
{
    for (const char16_t *picker : {u"DTPicker1", u"DTPicker2"}) {
        auto *date = at<QDateEdit>(name(picker));
        date->setDate(date->date().addDays(1));
    }
}

void Scrwdcz::printReport()
{
    if (!m_lines)
        return;
    const ReportDates dates{at<QDateEdit>(QStringLiteral("DTPicker1"))->date(),
                            at<QDateEdit>(QStringLiteral("DTPicker2"))->date()};
    // The report prints the lines of the grid's selection, read again by the job.
    QString notice;
    const JobResult printed =
        runOverLines(QStringLiteral("正在打印…"), m_selection, [&](RecordSet &lines, JobProgress &progress) {
            return PrintStatisticsReport(lines, dates, notice, &progress);
        });
    if (!printed.status) {
        if (printed.cancelled)
            MessageBox::show(QStringLiteral("打印已取消"), QStringLiteral("提示"), Buttons::Ok, Icon::Information);
        else
            TellPrintFailure(printed.status, QStringLiteral("提示"));
        return;
    }
    if (const int n = m_lines->recordCount(); n > 0) {
        // The report read every line up to the last and ends on the first.
        m_buffer = OrderLineReader(*m_lines).read(n - 1);
        m_lines->moveFirst();
        MessageBox::show(QStringLiteral("打印结束，按确定后退出"), QStringLiteral("提示"), Buttons::Ok, Icon::Question);
    }
    // Where the document went when there is no printer.
    ShowPrintNotice(notice);
}

void Scrwdcz::chooseExportPath()
{
    // The dialog appends the suffix to a name typed without one, before its
    // own question about replacing a file, so it asks about the real name.
    const std::optional<QString> file =
        ChooseFileToSave(QString(), QStringLiteral("文本文件(*.xlsx)"), m_exportFile, QStringLiteral("xlsx"));
    if (file) {
        m_exportFile = *file;
        m_confirmedFile = *file;
    }
    at<QLineEdit>(QStringLiteral("Text15"))->setText(m_exportFile);
}

void Scrwdcz::exportOrderLines()
{
    QLineEdit *pathBox = at<QLineEdit>(QStringLiteral("Text15"));
    // A name typed without a folder goes where the save dialog would put it,
    // never into the process's working folder; the box shows where.
    const QString target = SavePathOfTypedName(pathBox->text(), QStringLiteral("xlsx"));
    pathBox->setText(target);
    // The box holds the program's folder after every return to the window: a
    // folder is no file to write.
    if (target.isEmpty() || QFileInfo(target).isDir()) {
        MessageBox::show(QStringLiteral("请选择保存位置"), QStringLiteral("信息提示"), Buttons::Ok, Icon::Information);
        pathBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_lines || m_lines->recordCount() == 0)
        return;
    // Replacing a database the program has open, its journal or its lock
    // would lose orders or let a second copy of the program start.
    if (const QString own = programFileRefusal(target); !own.isEmpty()) {
        MessageBox::show(QStringLiteral("数据导出失败：%1，不能用来保存导出的数据").arg(own),
                         QStringLiteral("提示窗口"), Buttons::Ok, Icon::Warning);
        return;
    }
    // A file typed into the box, or written once already, is not replaced
    // without a word; the save dialog asked about the file it gave.
    if (target != m_confirmedFile && QFileInfo(target).isFile() &&
        MessageBox::show(QStringLiteral("文件 %1 已存在，是否替换？").arg(pathBox->text()), QStringLiteral("提示窗口"),
                         Buttons::YesNo, Icon::Question, 1) != Answer::Yes)
        return;

    // The workbook holds the lines of the grid's selection, read again by the job.
    const JobResult written =
        runOverLines(QStringLiteral("正在导出…"), m_selection, [&](RecordSet &lines, JobProgress &progress) {
            return WriteOrderLinesWorkbook(lines, target, &progress);
        });
    if (!written.status) {
        if (written.cancelled)
            MessageBox::show(QStringLiteral("数据导出已取消，没有写入文件"), QStringLiteral("提示窗口"), Buttons::Ok,
                             Icon::Information);
        else
            MessageBox::show(QStringLiteral("数据导出失败：") + written.status.message(), QStringLiteral("提示窗口"),
                             Buttons::Ok, Icon::Critical);
        return;
    }
    if (target == m_confirmedFile)
        m_confirmedFile.clear();
    // The export has gone through every line: none is current now.
    m_lines->moveLast();
    m_lines->moveNext();
    MessageBox::show(QStringLiteral("数据成功导出"), QStringLiteral("提示窗口"), Buttons::Ok, Icon::Information);
}

} // namespace prdx
