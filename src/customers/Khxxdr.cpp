/*
 * Lists the bank customer table of the second database file in a grid and, on 开始导入, copies the
 * rows of the customer sheet in the program folder into that table. onLoad opens the window's own
 * table and binds the grid to it; startImport reads the sheet and stores it in one job that uses a
 * connection of its own, then reads the grid again and tells exactly one outcome. The window
 * closes itself only after a full import or one that finished despite a cancel.
 */
#include "customers/Khxxdr.h"

#include "customers/BankCustomerImport.h"
#include "platform/Database.h"
#include "platform/Job.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>

namespace prdx {

namespace {

const QString Title = QStringLiteral("客户导入");

} // namespace

Khxxdr::Khxxdr()
    : Form(window::Khxxdr)
{
    setWindowTitle(QStringLiteral("客户信息导入"));
    setPlacement(Placement::SystemDefault);
    setBackColour(this, Qt::white);
    setClientSizeTwips(9000, 6600);

    build({
        {Ctl::Grid, u"DataGrid1", u"", 120, 120, 8760, 3480},
        {Ctl::Button, u"Command4", u"开始导入(&D)", 2400, 3780, 1695, 495, SongPoints},
        {Ctl::Button, u"Command1", u"退出(&X)", 4920, 3780, 1695, 495, SongPoints},
        {Ctl::Label, u"Label1", u"导入方法：", 360, 4500, 3000, 300, SongPoints},
        {Ctl::Label, u"Label2", u"1 打开本软件的安装位置", 600, 4860, 6000, 300, SongPoints},
        {Ctl::Label, u"Label3", u"2 找到khb", 600, 5160, 6000, 300, SongPoints},
        {Ctl::Label, u"Label4", u"3 把要导的数据拷贝到此表中", 600, 5460, 6000, 300, SongPoints},
        {Ctl::Label, u"Label5", u"4 按开始导入就开始导入数据", 600, 5760, 6000, 300, SongPoints},
        {Ctl::Label, u"Label6", u"注意：导入时客户名称不能重复", 600, 6120, 6000, 300, SongPoints},
    });

    // The last column takes whatever width the grid has left.
    at<DataGrid>(QStringLiteral("DataGrid1"))->horizontalHeader()->setStretchLastSection(true);

    connect(at<QPushButton>(QStringLiteral("Command4")), &QPushButton::clicked, this, &Khxxdr::startImport);
    // Leaving does not bring the main window forward.
    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, &Form::unloadForm);
}

Khxxdr::~Khxxdr() = default;

void Khxxdr::onLoad()
{
    // Whether this opened is not told here: startImport reads it through m_table.connected().
    m_table.open(secondDatabasePath(), BankCustomerTable);
    m_table.bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")),
                     {
                         {QStringLiteral("gsmc"), QStringLiteral("客户名称")},
                         {QStringLiteral("zhh"), QStringLiteral("账号")},
                         {QStringLiteral("khh"), QStringLiteral("开户行")},
                         {QStringLiteral("sheng"), QStringLiteral("省/市")},
                         {QStringLiteral("shi"), QStringLiteral("市/县")},
                     });
}

void Khxxdr::startImport()
{
    // Reading the sheet and storing it can take long on a large workbook:
    // both run as a job, with a connection of the job's own.
    const QString sheet = programFile(CustomerSheetFile);
    const QString file = secondDatabasePath();
    const bool connected = m_table.connected();
    bool sheetRead = false;
    bool duplicate = false;
    qsizetype stored = 0;
    const JobResult r = services().jobs->run(QStringLiteral("正在导入客户…"), [&](JobProgress &progress) -> Status {
        QList<SheetCustomer> customers;
        // An unreadable sheet ends the job with its status, and sheetRead stays false, so the
        // first check below shows that status.
        if (Status s = readCustomerSheet(sheet, customers); !s)
            return s;
        sheetRead = true;
        // A file the window could not open is told after the sheet, as it always was.
        if (!connected)
            return {};
        // A cancel that comes before the connection is opened stores nothing.
        if (progress.cancelled())
            return JobCancelled();
        std::unique_ptr<Database> db;
        // The job's own connection to the same file, not m_table's.
        if (Status s = OpenJobDatabase(file, db, true); !s)
            return s;
        Status s = ImportBankCustomers(*db, customers, duplicate, &progress);
        // Counts the sheet's rows only when all of them were stored. For example, 40 rows read and
        // stored gives 40 in the message for a finish despite a cancel.
        if (s && !duplicate)
            stored = customers.size();
        return s;
    });
    // A cancel before the sheet was read falls through, so it is told as unopened or as cancelled.
    if (!sheetRead && !r.cancelled) {
        MessageBox::show(r.status.message(), Title, Buttons::Ok, Icon::Warning);
        return;
    }
    if (!connected) {
        MessageBox::show(QStringLiteral("无法打开数据库文件 %1，没有导入任何客户").arg(QDir::toNativeSeparators(file)),
                         Title, Buttons::Ok, Icon::Critical);
        return;
    }
    // The grid lists the whole table again, with whatever the import stored.
    m_table.readAgain();
    if (r.cancelled) {
        MessageBox::show(QStringLiteral("导入已取消，没有导入任何客户"), Title, Buttons::Ok, Icon::Information);
        return;
    }
    if (duplicate) {
        MessageBox::show(QStringLiteral("此客户已存在,不能重复导入"), Title, Buttons::Ok, Icon::Warning);
        return;
    }
    // The job's failure message is added to the file's write-failure text.
    if (!r.status) {
        MessageBox::show(QStringLiteral("导入失败，没有导入任何客户。\n") +
                             DatabaseWriteFailureText(file, r.status.message()),
                         Title, Buttons::Ok, Icon::Critical);
        return;
    }
    // The job ran to its end although a cancel was asked for.
    if (r.doneDespiteCancel) {
        // The user asked to stop and saw 正在取消…: what was stored is told.
        MessageBox::show(QStringLiteral("取消时导入已经完成，已导入 %1 个客户").arg(stored), Title, Buttons::Ok,
                         Icon::Information);
        unloadForm();
        return;
    }
    MessageBox::show(QStringLiteral("恭喜你，信息已成功导入"), Title, Buttons::Ok, Icon::Information);
    unloadForm();
}

} // namespace prdx
