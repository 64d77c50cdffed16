#include "shell/Sjqk.h"

#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"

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
    m_db = openWindowDatabase(mainDatabasePath());
    if (!m_db)
        return; // told already; the grid stays empty and a clear finds nothing to keep
    m_records = new RecordSet(m_db.get(), QStringLiteral("scrwb"), {}, {}, this);
    if (const Status s = m_records->refresh(); !s)
        MessageBox::show(s.message(), QStringLiteral("数据库错误"), Buttons::Ok, Icon::Critical);
    bindGrid();
}

void Sjqk::bindGrid()
{
    control<DataGrid>(QStringLiteral("DataGrid1"))
        ->bind(m_records, {{QStringLiteral("bh"), QStringLiteral("编号")},
                           {QStringLiteral("mc"), QStringLiteral("名称")},
                           {QStringLiteral("gg"), QStringLiteral("规格")}});
}

void Sjqk::ClearOrderLines()
{
    if (m_records) {
        if (const Status s = m_records->update(); !s) {
            MessageBox::show(s.message(), clearTitle(), Buttons::Ok, Icon::Critical);
            return;
        }
    }
    // The first line always stays: the order windows number on from it.
    if (!m_records || m_records->recordCount() < 2) {
        MessageBox::show(QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"), Buttons::Ok, Icon::None, 0);
        return;
    }
    if (MessageBox::show(QStringLiteral("是否确认清空客户所有数据?"), clearTitle(), Buttons::YesNo, Icon::Warning, 1)
        != Answer::Yes) {
        button(QStringLiteral("Command2"))->setFocus(Qt::OtherFocusReason);
        return;
    }

    // One transaction: every line but the first goes, or none does. The grid
    // lets go of the record set meanwhile so that it is not redrawn per line.
    auto *grid = control<DataGrid>(QStringLiteral("DataGrid1"));
    grid->bind(nullptr);
    const Status cleared = m_db->transaction([this]() -> Status {
        while (m_records->recordCount() > 1) {
            m_records->moveLast();
            if (Status s = m_records->deleteCurrent(); !s)
                return s;
        }
        return {};
    });
    Status reread;
    if (!cleared) // the snapshot lost lines that the rollback kept
        reread = m_records->refresh();
    m_records->moveFirst();
    bindGrid();
    if (!cleared) {
        QString text = QStringLiteral("清空失败，数据未作改动：%1").arg(cleared.message());
        if (!reread)
            text += QStringLiteral("\n重新读取数据失败，列表可能不全：%1").arg(reread.message());
        MessageBox::show(text, clearTitle(), Buttons::Ok, Icon::Critical);
    }
}

} // namespace prdx
