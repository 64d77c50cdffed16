/*
 * Lets the user browse, change and delete stored customers, with a grid of khb above boxes that
 * show every column of the current record. The boxes map to columns through ColumnBoxes, and
 * showCurrentCustomer refills them whenever the record moves, whether from the grid, a search, a
 * refresh or the manager. m_manager holds the edit state: modify and cancel go through it, save
 * checks the boxes and passes it trimmed values in WriteOrder, delete uses its remembered record,
 * and leaving commits what it holds pending. onLoad must open the table before the manager starts
 * on its record set.
 */
#include "customers/Khsz2.h"

#include "common/Text.h"
#include "customers/CustomerRecord.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "reference/DeleteCurrentRecord.h"
#include "reference/InitialsSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

constexpr double FontPoints = SongPoints;
const QString Grid = QStringLiteral("DataGrid1");
const QString SearchBox = QStringLiteral("Text21");
// The title of this window's own messages, the same as the title customerCheckStyle gives the
// management checks.
const QString Title = QStringLiteral("客户管理,信息提示");

// The box of each column of khb, by column position.
const char16_t *const ColumnBoxes[CustomerColumn::Count] = {
    u"Text1", u"Text16", u"Text2",  u"Text3",  u"Text4",  u"Text5",  u"Text6",  u"Text7",  u"Text15", u"Text8",
    u"Text9", u"Text10", u"Text11", u"Text12", u"Text13", u"Text17", u"Text14", u"Text18", u"Text19",
};

// The order in which 保存 writes the columns.
const int WriteOrder[CustomerColumn::Count] = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16, 8, 1, 15, 17, 18};

// Column k's box; for example, column 1 (the area code) gives Text16. `column` must lie in 0 …
// Count - 1.
QString columnBox(int column)
{
    return QString::fromUtf16(ColumnBoxes[column]);
}

// All 19 boxes in column order, the list customerFieldChecks indexes by column.
QStringList columnBoxes()
{
    QStringList names;
    for (int k = 0; k < CustomerColumn::Count; ++k)
        names.append(columnBox(k));
    return names;
}

} // namespace

// The manager is given showCurrentCustomer as its way to refill the boxes.
Khsz2::Khsz2()
    : Form(window::Khsz2)
    , m_manager(this, [this] { showCurrentCustomer(); })
{
    setWindowTitle(QStringLiteral("客户管理"));
    setClientSizeTwips(8910, 7815);
    setBackColour(this, Qt::white);

    // From top to bottom: the search row, the boxes in a ruled frame (one row
    // of the frame to a row of boxes; the remark beside rows four to six),
    // the button row and the grid.
    build({
        {Ctl::Label, u"Label5", u"客 户 管 理", 240, 120, 2400, 375, 14.25, CtlFlag::Bold},
        {Ctl::Label, u"Label16", u"请输入收件人公司名称", 240, 690, 2160, 255},
        {Ctl::Text, u"Text21", u"", 2400, 600, 2175, 375},
        {Ctl::Button, u"Command9", u"简码查找(&J)", 4680, 570, 1335, 435},
        {Ctl::Button, u"Command6", u"刷新(&R)", 6120, 570, 1095, 435},

        {Ctl::HLine, u"Line1", u"", 120, 1080, 8655, 15},
        {Ctl::HLine, u"Line2", u"", 120, 1560, 8655, 15},
        {Ctl::HLine, u"Line3", u"", 120, 2040, 8655, 15},
        {Ctl::HLine, u"Line4", u"", 120, 2520, 8655, 15},
        {Ctl::HLine, u"Line5", u"", 120, 3000, 4815, 15},
        {Ctl::HLine, u"Line6", u"", 120, 3480, 4815, 15},
        {Ctl::HLine, u"Line7", u"", 120, 3960, 8655, 15},
        {Ctl::HLine, u"Line8", u"", 120, 4440, 8655, 15},
        {Ctl::VLine, u"Line9", u"", 120, 1080, 15, 3375},
        {Ctl::VLine, u"Line10", u"", 1200, 1080, 15, 3375},
        {Ctl::VLine, u"Line11", u"", 8760, 1080, 15, 3375},
        {Ctl::VLine, u"Line12", u"", 4920, 1560, 15, 2895},
        {Ctl::VLine, u"Line13", u"", 5880, 1560, 15, 2895},
        {Ctl::VLine, u"Line14", u"", 2760, 3000, 15, 975},

        {Ctl::Label, u"Label1", u"邮   编", 240, 1200, 900, 255},
        {Ctl::Text, u"Text8", u"", 1320, 1140, 375, 375},
        {Ctl::Text, u"Text9", u"", 1800, 1140, 375, 375},
        {Ctl::Text, u"Text10", u"", 2280, 1140, 375, 375},
        {Ctl::Text, u"Text11", u"", 2760, 1140, 375, 375},
        {Ctl::Text, u"Text12", u"", 3240, 1140, 375, 375},
        {Ctl::Text, u"Text13", u"", 3720, 1140, 375, 375},
        {Ctl::Label, u"Label2", u"公司地址", 240, 1680, 900, 255},
        {Ctl::Text, u"Text3", u"", 1320, 1620, 3495, 375},
        {Ctl::Label, u"Label3", u"省/市", 5040, 1680, 780, 255},
        {Ctl::Text, u"Text4", u"", 6000, 1620, 2655, 375},
        {Ctl::Label, u"Label4", u"客户名称", 240, 2160, 900, 255},
        {Ctl::Text, u"Text1", u"", 1320, 2100, 3495, 375},
        {Ctl::Label, u"Label6", u"市/县", 5040, 2160, 780, 255},
        {Ctl::Text, u"Text5", u"", 6000, 2100, 2655, 375},
        {Ctl::Label, u"Label7", u"联系  人", 240, 2640, 900, 255},
        {Ctl::Text, u"Text6", u"", 1320, 2580, 3495, 375},
        {Ctl::Label, u"Label8", u"备  注", 5040, 2640, 780, 255},
        {Ctl::Text, u"Text14", u"", 6000, 2580, 2655, 1320},
        {Ctl::Label, u"Label9", u"区    号", 240, 3120, 900, 255},
        {Ctl::Text, u"Text16", u"", 1320, 3060, 1335, 375},
        {Ctl::Label, u"Label10", u"电 话", 2880, 3120, 600, 255},
        {Ctl::Text, u"Text2", u"", 3480, 3060, 1335, 375},
        {Ctl::Label, u"Label11", u"传    真", 240, 3600, 900, 255},
        {Ctl::Text, u"Text7", u"", 1320, 3540, 1335, 375},
        {Ctl::Label, u"Label12", u"手 机", 2880, 3600, 600, 255},
        {Ctl::Text, u"Text15", u"", 3480, 3540, 1335, 375},
        {Ctl::Label, u"Label13", u"电子邮件", 240, 4080, 900, 255},
        {Ctl::Text, u"Text17", u"", 1320, 4020, 3495, 375},
        {Ctl::Label, u"Label14", u"国 家", 5040, 4080, 780, 255},
        {Ctl::Text, u"Text18", u"", 6000, 4020, 2655, 375},
        {Ctl::Text, u"Text19", u"", 0, 0, 375, 375},

        {Ctl::Label, u"Label15", u"点击下表选择", 240, 4740, 1320, 255},
        {Ctl::Button, u"Command1", u"修改(&M)", 1680, 4620, 1095, 495},
        {Ctl::Button, u"Command4", u"保存(&S)", 3060, 4620, 1095, 495},
        {Ctl::Button, u"Command3", u"取消(&C)", 4440, 4620, 1095, 495},
        {Ctl::Button, u"Command2", u"删除(&D)", 5820, 4620, 1095, 495},
        {Ctl::Button, u"Command5", u"退出(&X)", 7200, 4620, 1095, 495},
        {Ctl::Grid, u"DataGrid1", u"", 180, 5280, 8535, 2415},
    });

    // Boxes and buttons in 宋体 10.5; the heading in 宋体 14.25 bold.
    for (const QString &name : columnBoxes())
        setSongFont(box(name), FontPoints);
    setSongFont(box(SearchBox), FontPoints);
    for (const char16_t *b :
         {u"Command1", u"Command2", u"Command3", u"Command4", u"Command5", u"Command6", u"Command9"})
        setSongFont(button(QString::fromUtf16(b)), FontPoints);
    setForeColour(label(QStringLiteral("Label15")), Qt::blue);
    box(columnBox(CustomerColumn::Code))->hide();

    MakeTallRemarkBox(box(columnBox(CustomerColumn::Remark)));

    // Enter follows the screen from the postcode row downward, not the column order, and ends on
    // 保存; the search box is not in the chain.
    setEnterLinks({
        {QStringLiteral("Text8"), QStringLiteral("Text9")},
        {QStringLiteral("Text9"), QStringLiteral("Text10")},
        {QStringLiteral("Text10"), QStringLiteral("Text11")},
        {QStringLiteral("Text11"), QStringLiteral("Text12")},
        {QStringLiteral("Text12"), QStringLiteral("Text13")},
        {QStringLiteral("Text13"), QStringLiteral("Text3")},
        {QStringLiteral("Text3"), QStringLiteral("Text4")},
        {QStringLiteral("Text4"), QStringLiteral("Text1")},
        {QStringLiteral("Text1"), QStringLiteral("Text5")},
        {QStringLiteral("Text5"), QStringLiteral("Text6")},
        {QStringLiteral("Text6"), QStringLiteral("Text16")},
        {QStringLiteral("Text16"), QStringLiteral("Text2")},
        {QStringLiteral("Text2"), QStringLiteral("Text7")},
        {QStringLiteral("Text7"), QStringLiteral("Text15")},
        {QStringLiteral("Text15"), QStringLiteral("Text14")},
        {QStringLiteral("Text14"), QStringLiteral("Text17")},
        {QStringLiteral("Text17"), QStringLiteral("Text18")},
        {QStringLiteral("Text18"), QStringLiteral("Command4")},
    });

    // The manager gets the boxes of the columns before Code, so the hidden code box is left out.
    for (int k = 0; k < CustomerColumn::Code; ++k)
        m_manager.modes.boxes.append(columnBox(k));

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &Khsz2::modify);
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &Khsz2::save);
    // 取消 is handled entirely by the manager.
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { m_manager.cancel(); });
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, &Khsz2::remove);
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, &Khsz2::leave);
    // 刷新 reads the table again and refills the boxes from the current record.
    connect(button(QStringLiteral("Command6")), &QPushButton::clicked, this, [this] {
        // The search text stays for the next search.
        readAll();
        showCurrentCustomer();
    });
    connect(button(QStringLiteral("Command9")), &QPushButton::clicked, this, &Khsz2::search);
    // Choosing a row shows it, also while editing: what was typed is gone.
    connect(at<DataGrid>(Grid), &DataGrid::rowChosen, this, &Khsz2::showCurrentCustomer);
}

Khsz2::~Khsz2() = default;

void Khsz2::onLoad()
{
    m_table.open(mainDatabasePath(), CustomersTable::Name);
    // The grid shows seven of the columns; the boxes show all of them.
    m_table.bindGrid(at<DataGrid>(Grid), {
                                             {QStringLiteral("gsmc"), QStringLiteral("客户名称")},
                                             {QStringLiteral("dzh"), QStringLiteral("公司地址")},
                                             {QStringLiteral("lxr"), QStringLiteral("联系人")},
                                             {QStringLiteral("dhqh"), QStringLiteral("区号")},
                                             {QStringLiteral("dh"), QStringLiteral("电话")},
                                             {QStringLiteral("chzh"), QStringLiteral("传真")},
                                             {QStringLiteral("sj"), QStringLiteral("手机")},
                                         });
    // Started only after open, since it takes the open table's record set.
    m_manager.start(&m_table.records());
}

void Khsz2::onActivate()
{
    // All customers again, the first shown; the remembered record stays.
    readAll();
    showCurrentCustomer();
}

// Shared by 刷新 and activation.
void Khsz2::readAll()
{
    m_table.readAgain();
}

void Khsz2::showCurrentCustomer()
{
    // Every box, the hidden code box too, takes the column of the same position; a closed table
    // empties them all.
    for (int k = 0; k < CustomerColumn::Count; ++k)
        box(columnBox(k))
            ->setText(m_table.isOpen() ? m_table.records().text(CustomersTable::ColumnName(k)) : QString());
}

void Khsz2::modify()
{
    m_manager.modify();
    // Text8, the first postcode box, starts the Enter chain.
    box(QStringLiteral("Text8"))->setFocus(Qt::OtherFocusReason);
}

void Khsz2::save()
{
    // Checks run on the boxes as typed, after the code box is refilled from the name; only then is
    // a current record needed.
    if (!CheckCustomerBoxes(this, CustomerWindow::Management, columnBoxes()))
        return;
    if (!m_table.records().hasCurrent()) {
        // An empty register: there is no customer to write the values into.
        MessageBox::show(QStringLiteral("没有可保存的客户记录"), Title, Buttons::Ok, Icon::Information);
        return;
    }
    std::vector<std::pair<QString, QVariant>> fields;
    // Writes each of the 19 columns once with outer blanks cut: the name first, the area code
    // (column 1) sixteenth and the code (column 18) last.
    for (int k : WriteOrder)
        fields.emplace_back(CustomersTable::ColumnName(k), WithoutOuterBlanks(box(columnBox(k))->text()));
    // The manager writes the fields into the current record.
    m_manager.save(fields);
}

void Khsz2::remove()
{
    // Asks before deleting the current customer; the manager's remembered record goes along, and
    // the boxes are refilled through the callback.
    DeleteCurrentRecord(m_table.records(), QStringLiteral("是否确定删除当前客户?"), Title, Icon::Question,
                        m_manager.remembered(), [this] { showCurrentCustomer(); });
}

void Khsz2::search()
{
    // Without a database connection the search does nothing.
    if (!m_table.connected())
        return;
    // The search reads the search box against the customer records; the callback refills the boxes
    // for the record it lands on.
    const InitialsSearchOutcome outcome =
        InitialsSearchUnlessRefused(InitialsVariant::Customer, m_table.records(), box(SearchBox),
                                    button(QStringLiteral("Command9")), [this] { showCurrentCustomer(); });
    // A found customer leaves the caret on 修改, ready to edit it.
    if (outcome == InitialsSearchOutcome::Found)
        button(QStringLiteral("Command1"))->setFocus(Qt::OtherFocusReason);
}

void Khsz2::leave()
{
    // Whatever the manager still holds pending is committed before the window returns to the main
    // one.
    m_manager.commitPending();
    ReturnToMainWindow(this);
}

} // namespace prdx
