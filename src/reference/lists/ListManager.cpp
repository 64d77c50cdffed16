#include "reference/lists/ListManager.h"

#include "common/Text.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "reference/DeleteCurrentRecord.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString Box = QStringLiteral("Text1");
const QString Grid = QStringLiteral("DataGrid1");


} // namespace

ListManager::ListManager(const ListManagerSetup &setup)
    : Form(QString::fromUtf16(setup.window))
    , m_setup(setup)
{
    setWindowTitle(QString::fromUtf16(setup.caption));
    setPlacement(setup.placement);
    m_modes.boxes = {Box};

    // The purposes manager carries a heading, a label beside the box and a
    // hint above the buttons; the live managers start with the box.
    const bool labelled = setup.titleLabel != nullptr;
    const int boxTop = labelled ? 840 : 240;
    const int boxLeft = labelled ? 1080 : 240;
    const int buttonTop = boxTop + (labelled ? 900 : 540);
    const int gridTop = buttonTop + 600;
    const int gridHeight = 4800;
    setClientSizeTwips(6240, gridTop + gridHeight + 240);

    build({
        {Ctl::Text, u"Text1", u"", boxLeft, boxTop, 6000 - boxLeft, 375},
        {Ctl::Button, u"Command1", u"修改(&M)", 240, buttonTop, 1050, 420},
        {Ctl::Button, u"Command4", u"保存(&S)", 1410, buttonTop, 1050, 420},
        {Ctl::Button, u"Command3", u"取消(&C)", 2580, buttonTop, 1050, 420},
        {Ctl::Button, u"Command2", u"删除(&D)", 3750, buttonTop, 1050, 420},
        {Ctl::Button, u"Command5", u"退出(&X)", 4920, buttonTop, 1080, 420},
        {Ctl::Grid, u"DataGrid1", u"", 240, gridTop, 5760, gridHeight},
    });
    if (labelled) {
        buildControls(this, {
                                {Ctl::Label, u"Label1", setup.titleLabel, 240, 180, 5760, 480, 15},
                                {Ctl::Label, u"Label2", setup.boxLabel, 240, boxTop + 60, 780, 300},
                                {Ctl::Label, u"Label3", setup.hint, 240, buttonTop - 360, 3000, 300},
                            });
        QFont bold = label(QStringLiteral("Label1"))->font();
        bold.setBold(true);
        label(QStringLiteral("Label1"))->setFont(bold);
    }

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &ListManager::modify);
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &ListManager::save);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, &ListManager::cancel);
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, &ListManager::remove);
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, &ListManager::leave);
    // The one column fills the grid.
    control<DataGrid>(Grid)->horizontalHeader()->setStretchLastSection(true);
    // Choosing a row shows it in the box, editing or not.
    connect(control<DataGrid>(Grid), &DataGrid::rowChosen, this, &ListManager::showCurrentEntry);
}

ListManager::~ListManager()
{
    // The grid must let go of the record set before it goes.
    if (auto *grid = control<DataGrid>(Grid))
        grid->bind(nullptr);
}

void ListManager::readList()
{
    const Status s = m_records->refresh();
    // A missing table is told once; the window then shows an empty list.
    if (!s.ok() && m_db && !m_readFailureTold) {
        m_readFailureTold = true;
        MessageBox::show(s.message(), windowTitle(), Buttons::Ok, Icon::Critical);
    }
}

void ListManager::onLoad()
{
    m_db = openWindowDatabase(m_setup.list.databasePath());
    m_records = std::make_unique<RecordSet>(m_db.get(), m_setup.list.tableName());
    readList();
    control<DataGrid>(Grid)->bind(m_records.get(), {{m_setup.list.columnName(), QString::fromUtf16(m_setup.heading)}});
    m_remembered = m_records->bookmark();
    showCurrentEntry();
    m_modes.setViewing(this);
}

void ListManager::onActivate()
{
    // Read the list again; the remembered record stays as it was.
    readList();
    showCurrentEntry();
}

void ListManager::showCurrentEntry()
{
    box(Box)->setText(m_records ? m_records->text(m_setup.list.columnName()) : QString());
}

void ListManager::modify()
{
    m_modes.setEditing(this);
    m_remembered = m_records->bookmark();
}

void ListManager::save()
{
    QLineEdit *entry = box(Box);
    if (entry->text().isEmpty()) {
        MessageBox::show(QString::fromUtf16(m_setup.emptyMessage), QString::fromUtf16(m_setup.emptyTitle), Buttons::Ok,
                         Icon::None);
        entry->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_records->setField(m_setup.list.columnName(), WithoutOuterBlanks(entry->text()));
    if (const Status s = m_records->update(); !s.ok()) {
        // Refused by the database: the typed text and the mode stay, so nothing is lost.
        m_records->cancelUpdate();
        MessageBox::show(QStringLiteral("保存失败：%1").arg(s.message()), windowTitle(), Buttons::Ok, Icon::Critical);
        return;
    }
    m_modes.setViewing(this);
    m_records->setBookmark(m_remembered);
    showCurrentEntry();
}

void ListManager::cancel()
{
    m_modes.setViewing(this);
    m_records->setBookmark(m_remembered);
    showCurrentEntry();
}

void ListManager::remove()
{
    DeleteCurrentRecord(*m_records, QStringLiteral("是否确定删除?"), QStringLiteral("删除当前"), Icon::None,
                        m_remembered, [this] { showCurrentEntry(); });
}

void ListManager::leave()
{
    if (const Status s = m_records->update(); !s.ok())
        MessageBox::show(QStringLiteral("保存失败：%1").arg(s.message()), windowTitle(), Buttons::Ok, Icon::Critical);
    if (m_setup.returnsToMainWindow)
        ReturnToMainWindow(this);
    else
        unloadForm();
}

} // namespace prdx
