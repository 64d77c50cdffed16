/*
 * Builds a product management window over the products table: a grid, boxes for the current
 * record, a hidden date text, a hidden code box, a date picker, and buttons to modify, save,
 * cancel, delete and exit. m_manager is built with a callback that redraws the boxes. It holds the
 * edit modes and the list of boxes they act on, and onLoad starts it with the table's record set.
 * showCurrentProduct copies fields into boxes through the Shown pairs and sets the picker from the
 * hidden date text. save checks the boxes in SaveSteps order and then hands the field values to
 * m_manager.save. Every activation after the first reads the whole table again.
 */
#include "reference/products/ProductManager.h"

#include "common/Text.h"

#include "common/Dates.h"
#include "common/Initials.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "reference/DeleteCurrentRecord.h"
#include "reference/InitialsSearch.h"
#include "reference/products/ProductRecord.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace prdx {

namespace {

constexpr double FontPoints = SongPoints;
const QString Grid = QStringLiteral("DataGrid1");
const QString DatePicker = QStringLiteral("DTPicker1");
const QString SearchBox = QStringLiteral("Text9");
// A hidden box that holds the initials code of the name; save sends it as pmzjm.
const QString CodeBox = QStringLiteral("Text8");
// A hidden box that receives lrsj from the record so that showCurrentProduct can parse it for the
// date picker.
const QString DateBox = QStringLiteral("Text7");

// Which box shows which field, in the order 保存 writes them (lrsj and pmzjm
// are written from the date picker and the code box).
struct BoxField
{
    const char16_t *box;
    const char16_t *field;
};
// This order is also the list of boxes handed to m_manager.modes. It includes the hidden date box
// Text7 but not the code box Text8.
const BoxField Shown[] = {
    {u"Text1", u"hh"}, {u"Text2", u"pm"},  {u"Text10", u"gg"},  {u"Text3", u"dw"},     {u"Text4", u"dj"},
    {u"Text5", u"bz"}, {u"Text6", u"lrr"}, {u"Text7", u"lrsj"}, {u"Text11", u"byzd1"}, {u"Text12", u"byzd2"},
};

// The steps of 保存 before it writes, in order: a required box stops the
// save with its message; a placeholder box gets "暂无" when it is empty.
struct SaveStep
{
    const char16_t *box;
    const char16_t *message; // nullptr: a placeholder step
};
// The required boxes are 货号, 品名, 单位 and 录入人; the placeholder boxes are 规格, 单价, 备注 and 备注二. 备注一
// (Text11) is in neither group, so it may be saved empty. For example, with 规格 and 录入人 both empty,
// 规格 becomes 暂无 and the save then stops at 录入人, leaving that 暂无 in place.
const SaveStep SaveSteps[] = {
    {u"Text1", u"请输入货号"}, {u"Text2", u"请输入品名"}, {u"Text10", nullptr}, {u"Text3", u"请输入单位"},
    {u"Text4", nullptr},       {u"Text5", nullptr},       {u"Text12", nullptr}, {u"Text6", u"请输入录入人"},
};

} // namespace

// The callback given to m_manager lets it redraw the boxes after its own actions, such as cancel.
ProductManager::ProductManager(const ProductManagerSetup &setup)
    : Form(setup.window)
    , m_manager(this, [this] { showCurrentProduct(); })
{
    setWindowTitle(QString::fromUtf16(setup.caption));
    setPlacement(setup.placement);
    setClientSizeTwips(setup.width, setup.height);
    // A white window keeps the default caption buttons; any other window gets minimise and
    // maximise buttons instead.
    if (setup.white)
        setBackColour(this, Qt::white);
    else
        setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    build({
        {Ctl::Label, u"Label5", u"品名规格管理", 3120, 120, 1815, 375, 14.25, CtlFlag::Bold},
        {Ctl::Label, u"Label9", u"请输入品名的简码", 840, 840, 1815, 255, FontPoints},
        {Ctl::Text, u"Text9", u"", 3000, 720, 1935, 495},
        {Ctl::Button, u"Command7", u"简码查找(J)", 4920, 720, 1335, 495, FontPoints},
        {Ctl::Button, u"Command6", u"刷新(&R)", 6240, 720, 1095, 495, FontPoints},
        {Ctl::Label, u"Label15", u"点击下表选择", 120, 1320, 1095, 255},
        {Ctl::Label, u"Label8", u"货  号", 720, 1680, 840, 255, FontPoints},
        {Ctl::Text, u"Text1", u"", 1560, 1560, 2055, 495, FontPoints},
        {Ctl::Label, u"Label2", u"品名", 3840, 1680, 840, 255, FontPoints},
        {Ctl::Text, u"Text2", u"", 4800, 1560, 2415, 495, FontPoints},
        {Ctl::Label, u"Label10", u"规格", 7440, 1680, 720, 255, FontPoints},
        {Ctl::Text, u"Text10", u"", 8160, 1560, 1575, 495},
        {Ctl::Label, u"Label3", setup.unitLabel, 840, 2400, 840, 255, FontPoints},
        {Ctl::Text, u"Text3", u"", 1680, 2280, 1335, 495, FontPoints},
        {Ctl::Label, u"Label4", u"单价", 3240, 2400, 720, 255, FontPoints},
        {Ctl::Text, u"Text4", u"", 3960, 2280, 1815, 495, FontPoints},
        {Ctl::Label, u"Label1", u"备  注", 5880, 2280, 840, 255, FontPoints},
        {Ctl::Text, u"Text5", u"", 6720, 2280, 1815, 495, FontPoints},
        {Ctl::Label, u"Label6", u"录入人", 840, 3000, 840, 255, FontPoints},
        {Ctl::Text, u"Text6", u"", 1680, 2880, 2055, 495, FontPoints},
        {Ctl::Label, u"Label11", u"备注一", 3960, 3000, 1080, 255, FontPoints},
        {Ctl::Text, u"Text11", u"", 5040, 2880, 1455, 495, FontPoints},
        {Ctl::Label, u"Label12", u"备注二", 7080, 3000, 840, 255, FontPoints},
        {Ctl::Text, u"Text12", u"", setup.remark2Left, 2880, 1335, 495, FontPoints},
        {Ctl::Label, u"Label7", u"录入时间", 960, 3600, 1080, 255, FontPoints},
        {Ctl::Date, u"DTPicker1", u"", 2040, 3480, 1695, 375, FontPoints},
        {Ctl::Text, u"Text7", u"", 7080, 3480, 1815, 495, FontPoints},
        {Ctl::Text, u"Text8", u"", 7440, 120, 1455, 375, FontPoints},
        {Ctl::Button, u"Command1", u"修改(&M)", 960, 4200, 1095, 495, FontPoints},
        {Ctl::Button, u"Command4", u"保存(&S)", 2400, 4200, 1095, 495, FontPoints},
        {Ctl::Button, u"Command3", u"取消(&C)", 3600, 4200, 1095, 495, FontPoints},
        {Ctl::Button, u"Command2", u"删除(&D)", 5160, 4200, 975, 495, FontPoints},
        {Ctl::Button, u"Command5", u"退出(&X)", 6480, 4200, 975, 495, FontPoints},
        {Ctl::Grid, u"DataGrid1", u"", 840, 4800, 8775, 2895},
    });
    setForeColour(label(QStringLiteral("Label15")), Qt::blue);
    // The two boxes are hidden but still hold values: Text7 gets lrsj on each redraw, and Text8
    // gets the code on each save.
    box(DateBox)->hide();
    box(CodeBox)->hide();
    m_searchBox = box(SearchBox);

    for (const BoxField &bf : Shown)
        m_manager.modes.boxes.append(QString::fromUtf16(bf.box));

    // Switches m_manager into modify mode first and then focuses its first box, so the focus lands
    // on a box that can be edited.
    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] {
        m_manager.modify();
        m_manager.modes.focusFirstBox(this);
    });
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &ProductManager::save);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { m_manager.cancel(); });
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, &ProductManager::remove);
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, &ProductManager::leave);
    connect(button(QStringLiteral("Command6")), &QPushButton::clicked, this, &ProductManager::refreshAll);
    connect(button(QStringLiteral("Command7")), &QPushButton::clicked, this, &ProductManager::search);
    // Choosing a row shows it, also while editing: what was typed is gone.
    connect(at<DataGrid>(Grid), &DataGrid::rowChosen, this, &ProductManager::showCurrentProduct);
}

ProductManager::~ProductManager() = default;

// Selects every row of the record set that the grid and m_manager share.
void ProductManager::readAll()
{
    SelectAllRows(m_table.records());
}

void ProductManager::onLoad()
{
    m_table.open(mainDatabasePath(), ProductsTable::Name);
    m_table.bindGrid(at<DataGrid>(Grid), {
                                             {QStringLiteral("hh"), QStringLiteral("货号")},
                                             {QStringLiteral("pm"), QStringLiteral("品名")},
                                             {QStringLiteral("gg"), QStringLiteral("规格")},
                                             {QStringLiteral("dw"), QStringLiteral("单位")},
                                             {QStringLiteral("dj"), QStringLiteral("单价")},
                                             {QStringLiteral("bz"), QStringLiteral("备注")},
                                             {QStringLiteral("lrr"), QStringLiteral("录入人")},
                                             {QStringLiteral("lrsj"), QStringLiteral("录入时间"), true},
                                         });
    // m_manager is started after the grid is bound, using the same record set. The flag then tells
    // the first activation that the table has just been read.
    m_manager.start(&m_table.records());
    m_freshlyRead = true;
}

void ProductManager::onActivate()
{
    // Read the catalogue again; the kept record stays as loading set it. The
    // activation that follows loading finds it just read.
    if (m_table.connected() && !std::exchange(m_freshlyRead, false))
        readAll();
    // Runs even when the table is not connected, so the boxes always match the current record or
    // are cleared.
    showCurrentProduct();
}

// If the table is not open, every box is cleared. The date box is then empty, so the picker falls
// back to today.
void ProductManager::showCurrentProduct()
{
    for (const BoxField &bf : Shown)
        box(QString::fromUtf16(bf.box))
            ->setText(m_table.isOpen() ? m_table.records().text(QString::fromUtf16(bf.field)) : QString());
    // A stored text that is no date shows today in the picker.
    const QDate date = ParseDate(box(DateBox)->text());
    at<QDateEdit>(DatePicker)->setDate(date.isValid() ? date : services().clock->today());
}

// The code is worked out before any check, so a save stopped by a required box still leaves the
// new code in Text8.
void ProductManager::save()
{
    // The code follows the name as typed, at every attempt to save.
    box(CodeBox)->setText(MakeInitialsCode(box(QStringLiteral("Text2"))->text()));
    for (const SaveStep &step : SaveSteps) {
        QLineEdit *b = box(QString::fromUtf16(step.box));
        if (!b->text().isEmpty())
            continue;
        // A placeholder step fills its empty box with 暂无 and moves on; only a step that has a
        // message can stop the save.
        if (!step.message) {
            b->setText(QStringLiteral("暂无"));
            continue;
        }
        MessageBox::show(QString::fromUtf16(step.message), QStringLiteral("名称修改"), Buttons::Ok, Icon::None);
        b->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Each box value passes through WithoutOuterBlanks, while lrsj is taken from the picker in
    // StoredDate form rather than from Text7.
    auto boxText = [this](const char16_t *name) { return WithoutOuterBlanks(box(QString::fromUtf16(name))->text()); };
    m_manager.save({
        {QStringLiteral("hh"), boxText(u"Text1")},
        {QStringLiteral("pm"), boxText(u"Text2")},
        {QStringLiteral("gg"), boxText(u"Text10")},
        {QStringLiteral("dw"), boxText(u"Text3")},
        {QStringLiteral("dj"), boxText(u"Text4")},
        {QStringLiteral("bz"), boxText(u"Text5")},
        {QStringLiteral("lrr"), boxText(u"Text6")},
        {QStringLiteral("lrsj"), StoredDate(at<QDateEdit>(DatePicker)->date())},
        {QStringLiteral("pmzjm"), boxText(u"Text8")},
        {QStringLiteral("byzd1"), boxText(u"Text11")},
        {QStringLiteral("byzd2"), boxText(u"Text12")},
    });
}

// Passes m_manager's remembered value and a redraw callback to DeleteCurrentRecord, which asks
// 是否确定删除? before deleting.
void ProductManager::remove()
{
    DeleteCurrentRecord(m_table.records(), QStringLiteral("是否确定删除?"), QStringLiteral("删除当前"), Icon::None,
                        m_manager.remembered(), [this] { showCurrentProduct(); });
}

// Like the picker's refresh, this clears and focuses the search box. It rereads the table only
// while connected, but redraws in either case.
void ProductManager::refreshAll()
{
    m_searchBox->clear();
    m_searchBox->setFocus(Qt::OtherFocusReason);
    if (m_table.connected())
        readAll();
    showCurrentProduct();
}

// Without a connection nothing happens, and the search box keeps its text.
void ProductManager::search()
{
    if (!m_table.connected())
        return;
    InitialsSearchUnlessRefused(InitialsVariant::Product, m_table.records(), m_searchBox,
                                button(QStringLiteral("Command7")), [this] { showCurrentProduct(); });
}

// Any pending change in m_manager is committed before control returns to the main window, so
// leaving does not lose an edit.
void ProductManager::leave()
{
    m_manager.commitPending();
    ReturnToMainWindow(this);
}

} // namespace prdx
