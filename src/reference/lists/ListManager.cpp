/*
 * Runs one list manager. Load opens the list's table and binds it to the grid. A record manager
 * then handles modify, save and cancel over that record set. The box mirrors the current row
 * whenever the manager moves, a grid row is chosen, or the window activates. Save passes the
 * trimmed box text to the manager as the single column; delete goes through the shared delete
 * step; leaving commits pending work first.
 */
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
    : Form(setup.window)
    , m_setup(setup)
    , m_manager(this, [this] { showCurrentEntry(); })
{
    setWindowTitle(QString::fromUtf16(setup.caption));
    setPlacement(setup.placement);
    // Text1 is the only box listed, so focusFirstBox after 修改 lands on it.
    m_manager.modes.boxes = {Box};

    // The purposes manager carries a heading, a label beside the box and a
    // hint above the buttons; the live managers start with the box.
    const bool labelled = setup.titleLabel != nullptr;
    const int boxTop = labelled ? 840 : 240;
    const int boxLeft = labelled ? 1080 : 240;
    const int buttonTop = boxTop + (labelled ? 900 : 540);
    const int gridTop = buttonTop + 600;
    const int gridHeight = 4800;
    // Worked example. With labels: box at 840, buttons at 1740, grid at 2340, height 2340+4800+240
    // = 7380. Without labels: 240, 780, 1380 and height 6420. The width of 6240 leaves 240 on each
    // side of the 5760 grid.
    setClientSizeTwips(6240, gridTop + gridHeight + 240);

    // Left to right the buttons read 修改, 保存, 取消, 删除, 退出, although their names run Command1, 4, 3,
    // 2, 5; the connections below follow the names.
    build({
        {Ctl::Text, u"Text1", u"", boxLeft, boxTop, 6000 - boxLeft, 375},
        {Ctl::Button, u"Command1", u"修改(&M)", 240, buttonTop, 1050, 420},
        {Ctl::Button, u"Command4", u"保存(&S)", 1410, buttonTop, 1050, 420},
        {Ctl::Button, u"Command3", u"取消(&C)", 2580, buttonTop, 1050, 420},
        {Ctl::Button, u"Command2", u"删除(&D)", 3750, buttonTop, 1050, 420},
        {Ctl::Button, u"Command5", u"退出(&X)", 4920, buttonTop, 1080, 420},
        {Ctl::Grid, u"DataGrid1", u"", 240, gridTop, 5760, gridHeight},
    });
    // Only the purposes manager has labels. Its hint sits 360 twips above the button row.
    if (labelled) {
        buildControls(this, {
                                {Ctl::Label, u"Label1", setup.titleLabel, 240, 180, 5760, 480, 15, CtlFlag::Bold},
                                {Ctl::Label, u"Label2", setup.boxLabel, 240, boxTop + 60, 780, 300},
                                {Ctl::Label, u"Label3", setup.hint, 240, buttonTop - 360, 3000, 300},
                            });
    }

    // After switching into modify, the focus goes to the box so the entry can be typed at once.
    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] {
        m_manager.modify();
        m_manager.modes.focusFirstBox(this);
    });
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &ListManager::save);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { m_manager.cancel(); });
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, &ListManager::remove);
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, &ListManager::leave);
    // The one column fills the grid.
    at<DataGrid>(Grid)->horizontalHeader()->setStretchLastSection(true);
    // Choosing a row shows it in the box, editing or not.
    connect(at<DataGrid>(Grid), &DataGrid::rowChosen, this, &ListManager::showCurrentEntry);
}

ListManager::~ListManager() = default;

void ListManager::onLoad()
{
    // The table and column come from the setup, and the database file from the list's File value.
    m_table.open(m_setup.list.databasePath(), m_setup.list.tableName());
    m_table.bindGrid(at<DataGrid>(Grid), {{m_setup.list.columnName(), QString::fromUtf16(m_setup.heading)}});
    // The manager works on the same record set the grid shows, so moves in either are seen by
    // both.
    m_manager.start(&m_table.records());
}

void ListManager::onActivate()
{
    // Read the list again; the remembered record stays as it was.
    m_table.readAgain();
    // The box is refreshed after the read, so it shows whatever row the record set now holds.
    showCurrentEntry();
}

void ListManager::showCurrentEntry()
{
    // Before the table is open, the box is emptied instead of read.
    box(Box)->setText(m_table.isOpen() ? m_table.records().text(m_setup.list.columnName()) : QString());
}

void ListManager::save()
{
    QLineEdit *entry = box(Box);
    // Only a truly empty box is refused. Blanks alone pass this test and reach the save trimmed.
    if (entry->text().isEmpty()) {
        MessageBox::show(QString::fromUtf16(m_setup.emptyMessage), QString::fromUtf16(m_setup.emptyTitle), Buttons::Ok,
                         Icon::None);
        entry->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_manager.save({{m_setup.list.columnName(), WithoutOuterBlanks(entry->text())}});
}

void ListManager::remove()
{
    // The remembered record and the refresh callback let the shared delete step restore the
    // manager's position and the box after a deletion.
    DeleteCurrentRecord(m_table.records(), QStringLiteral("是否确定删除?"), QStringLiteral("删除当前"), Icon::None,
                        m_manager.remembered(), [this] { showCurrentEntry(); });
}

void ListManager::leave()
{
    // Pending manager work is committed before the window goes, on both ways out.
    m_manager.commitPending();
    if (m_setup.returnsToMainWindow)
        ReturnToMainWindow(this);
    else
        unloadForm();
}

} // namespace prdx
