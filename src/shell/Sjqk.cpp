#include "shell/Sjqk.h"

#include "platform/Job.h"
#include "platform/ProgramFolder.h"
#include "platform/ReadAgainOnExit.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "tables/OrderLinesTable.h"

#include <QPushButton>

namespace prdx {

namespace {

const QString &clearTitle()
{
    static const QString title = QStringLiteral("清空客户数据");
    return title;
}

} // namespace

Sjqk::Sjqk()
    : Form(window::Sjqk)
{
    setWindowTitle(QStringLiteral("数据清空"));
    setClientSizeTwips(8565, 6150);
    build({
        {Ctl::Grid, u"DataGrid1", u"", 120, 120, 8325, 4980},
        {Ctl::Button, u"Command2", u"清空所有数据", 1800, 5310, 2055, 615, SongPoints},
        {Ctl::Button, u"Command4", u"退出", 4710, 5310, 2055, 615, SongPoints},
    });
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, &Sjqk::ClearOrderLines);
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &Form::unloadForm);
}

void Sjqk::onLoad()
{
    m_table.open(mainDatabasePath(), OrderLinesTable::Name);
    if (!m_table.connected())
        return; // told already; the grid stays empty and a clear finds nothing to keep
    bindGrid();
}

void Sjqk::bindGrid()
{
    m_table.bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")), {{QStringLiteral("bh"), QStringLiteral("编号")},
                                                                 {QStringLiteral("mc"), QStringLiteral("名称")},
                                                                 {QStringLiteral("gg"), QStringLiteral("规格")}});
}

Status Sjqk::showStored()
{
    const Status s = m_table.records().refresh();
    bindGrid();
    return s;
}

void Sjqk::ClearOrderLines()
{
    // Without a connection the record set holds no line: the guard below refuses.
    RecordSet &records = m_table.records();
    if (const Status s = records.update(); !s) {
        MessageBox::show(DatabaseWriteFailureText(records.database()->path(), s.message()), clearTitle(), Buttons::Ok,
                         Icon::Critical);
        return;
    }
    // The first line always stays: the order windows number on from it. Two
    // lines arrived are enough to know; a large table is not waited for.
    if (records.loadedCount() < 2 && records.recordCount() < 2) {
        MessageBox::show(QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"), Buttons::Ok, Icon::None, 0);
        return;
    }
    if (MessageBox::show(QStringLiteral("是否确认清空客户所有数据?"), clearTitle(), Buttons::YesNo, Icon::Warning, 1) !=
        Answer::Yes) {
        button(QStringLiteral("Command2"))->setFocus(Qt::OtherFocusReason);
        return;
    }

    // One statement in one transaction deletes every line but the first, or
    // none, as a job on a connection of its own: on a large table it takes
    // seconds, and the window keeps painting meanwhile. The grid lets go of
    // the lines while they are deleted, and on every way out, a throw
    // included, it lists again what the table holds.
    const QString file = m_table.database()->path();
    const qint64 total = records.isLoading() ? -1 : records.recordCount() - 1;
    JobResult cleared;
    Status reread;
    {
        ReadAgainOnExit readAgain([this] { return showStored(); });
        at<DataGrid>(QStringLiteral("DataGrid1"))->bind(nullptr);
        cleared = services().jobs->run(QStringLiteral("正在清空数据…"), [&file, total](JobProgress &progress) {
            std::unique_ptr<Database> db;
            if (Status s = OpenJobDatabase(file, db, true); !s)
                return s;
            return OrderLinesTable::DeleteAllButFirst(*db, progress, total);
        });
        reread = readAgain.now();
    }
    if (cleared.status && reread && !cleared.doneDespiteCancel)
        return;
    QString text;
    Icon icon = Icon::Information;
    if (cleared.cancelled) {
        text = QStringLiteral("清空已取消，数据未作改动");
    } else if (!cleared.status) {
        text =
            QStringLiteral("清空失败，数据未作改动：%1").arg(DatabaseWriteFailureText(file, cleared.status.message()));
        icon = Icon::Critical;
    } else if (cleared.doneDespiteCancel) {
        // The user asked to stop and saw 正在取消…: what was done is told.
        text = QStringLiteral("数据已清空，取消时清空已经完成");
    }
    if (!reread) {
        if (text.isEmpty()) {
            text = QStringLiteral("数据已清空，但重新读取数据失败，列表可能不全：%1").arg(reread.message());
            icon = Icon::Critical;
        } else {
            text += QStringLiteral("\n重新读取数据失败，列表可能不全：%1").arg(reread.message());
        }
    }
    MessageBox::show(text, clearTitle(), Buttons::Ok, icon);
}

} // namespace prdx
