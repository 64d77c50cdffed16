/*
 * Builds the product picker: a search strip, eight boxes that show the current product, and a grid
 * over the products table. Loading opens the table, binds five grid columns and fills the boxes.
 * Choosing a grid row, searching by initials or refreshing each ends in showCurrentProduct, which
 * copies the current record's fields into the boxes through the ProductBoxes pairs. Confirming
 * passes this window, the product route table and PickerWrite::Overwrite to ConfirmPick. m_records
 * stays null until onLoad, so before loading the boxes are left blank.
 */
#include "reference/pickers/ProductPicker.h"

#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowNames.h"
#include "reference/InitialsSearch.h"
#include "reference/pickers/PickerRoutes.h"
#include "tables/ProductsTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

// The one font size for every control except Label1, which is built at 12 points, and the grid,
// which is given no size.
constexpr double Small = SongPoints;

// Box and the field of pmgg that it shows.
constexpr std::pair<const char16_t *, const char16_t *> ProductBoxes[] = {
    {u"Text1", u"hh"}, {u"Text2", u"pm"}, {u"Text7", u"gg"},    {u"Text3", u"dw"},
    {u"Text4", u"dj"}, {u"Text6", u"bz"}, {u"Text8", u"byzd1"}, {u"Text9", u"byzd2"},
};

} // namespace

// Lays out the controls in twips, makes five of the shown boxes read-only, and wires the three
// buttons and the grid's row choice; the table itself is opened only in onLoad.
ProductPicker::ProductPicker()
    : Form(window::Pmggxz)
{
    setWindowTitle(QStringLiteral("选择内件名称"));
    // Unlike the list pickers, it opens where the window system puts a new window.
    setPlacement(Placement::SystemDefault);
    setBackColour(this, Qt::white);
    // 9660 by 7200 twips: the grid runs from left 120 to 120 + 9420 = 9540 and from top 2250 to
    // 2250 + 4830 = 7080, which leaves a 120-twip margin on the right and at the bottom.
    setClientSizeTwips(9660, 7200);
    build({
        {Ctl::Label, u"Label1", u"", 120, 120, 2700, 420, 12},
        {Ctl::Label, u"Label2", u"请输入品名规格的简码", 2900, 170, 2300, 300, Small},
        {Ctl::Text, u"Text5", u"", 5200, 110, 1500, 360, Small},
        {Ctl::Button, u"Command2", u"简码查找(J)", 6800, 90, 1400, 400, Small},
        {Ctl::Button, u"Command3", u"刷新(&R)", 8300, 90, 1200, 400, Small},

        {Ctl::Label, u"Label3", u"货号", 120, 760, 700, 300, Small},
        {Ctl::Text, u"Text1", u"", 840, 700, 2000, 360, Small},
        {Ctl::Label, u"Label4", u"品名", 3000, 760, 700, 300, Small},
        {Ctl::Text, u"Text2", u"", 3720, 700, 2200, 360, Small},
        {Ctl::Label, u"Label5", u"规格", 6080, 760, 700, 300, Small},
        {Ctl::Text, u"Text7", u"", 6800, 700, 2700, 360, Small},

        {Ctl::Label, u"Label6", u"单位", 120, 1260, 700, 300, Small},
        {Ctl::Text, u"Text3", u"", 840, 1200, 2000, 360, Small},
        {Ctl::Label, u"Label7", u"单价", 3000, 1260, 700, 300, Small},
        {Ctl::Text, u"Text4", u"", 3720, 1200, 2200, 360, Small},
        {Ctl::Label, u"Label8", u"备注", 6080, 1260, 700, 300, Small},
        {Ctl::Text, u"Text6", u"", 6800, 1200, 2700, 360, Small},

        {Ctl::Label, u"Label9", u"备注一", 120, 1760, 720, 300, Small},
        {Ctl::Text, u"Text8", u"", 840, 1700, 2000, 360, Small},
        {Ctl::Label, u"Label10", u"备注二", 3000, 1760, 720, 300, Small},
        {Ctl::Text, u"Text9", u"", 3720, 1700, 2200, 360, Small},
        {Ctl::Button, u"Command1", u"确认选择", 8100, 1680, 1400, 400, Small},

        {Ctl::Grid, u"DataGrid1", u"", 120, 2250, 9420, 4830},
    });
    setForeColour(label(QStringLiteral("Label1")), Qt::blue);
    // Only 规格, 备注一 and 备注二 may be edited, and only in the box.
    for (const auto *name : {u"Text1", u"Text2", u"Text3", u"Text4", u"Text6"})
        box(QString::fromUtf16(name))->setReadOnly(true);

    // Kept as members so refreshAll and search can reach the code box and the search button
    // without looking them up by name.
    m_codeBox = box(QStringLiteral("Text5"));
    m_searchButton = button(QStringLiteral("Command2"));
    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &ProductPicker::confirm);
    connect(m_searchButton, &QPushButton::clicked, this, &ProductPicker::search);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, &ProductPicker::refreshAll);
    connect(at<DataGrid>(QStringLiteral("DataGrid1")), &DataGrid::rowChosen, this, [this] { showCurrentProduct(); });
}

ProductPicker::~ProductPicker() = default;

// This is the only place m_records is set. refreshAll and search dereference it, so they rely on
// onLoad having run first.
void ProductPicker::onLoad()
{
    m_table.open(mainDatabasePath(), ProductsTable::Name);
    m_records = &m_table.records();
    m_table.bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")), {{QStringLiteral("hh"), QStringLiteral("货号")},
                                                                 {QStringLiteral("pm"), QStringLiteral("品名")},
                                                                 {QStringLiteral("gg"), QStringLiteral("规格")},
                                                                 {QStringLiteral("dw"), QStringLiteral("单位")},
                                                                 {QStringLiteral("dj"), QStringLiteral("单价")}});
    // Names and specifications are the long texts the user picks by: they
    // share the room the three short columns leave.
    QHeaderView *header = at<DataGrid>(QStringLiteral("DataGrid1"))->horizontalHeader();
    // Sections 1 and 2 are 品名 and 规格, going by the bind order hh, pm, gg, dw, dj; the other three
    // columns keep the grid's default sizing.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    showCurrentProduct();
}

void ProductPicker::showCurrentProduct()
{
    // With no current product (an empty table) the boxes show nothing.
    const bool has = m_records && m_records->hasCurrent();
    // Every box in ProductBoxes is written on every call, so a box never keeps text from the
    // previous product; with no current record each one is cleared.
    for (const auto &[boxName, field] : ProductBoxes)
        box(QString::fromUtf16(boxName))->setText(has ? m_records->text(QString::fromUtf16(field)) : QString());
}

// Clears the code box and focuses it so a new code can be typed, selects every row again, and then
// shows whichever record is current afterwards.
void ProductPicker::refreshAll()
{
    m_codeBox->clear();
    m_codeBox->setFocus(Qt::OtherFocusReason);
    SelectAllRows(*m_records);
    showCurrentProduct();
}

// Hands the code box, the search button and a callback that redraws the boxes to
// InitialsSearchShowing; the record set it searches is the one bound to the grid.
void ProductPicker::search()
{
    InitialsSearchShowing(InitialsVariant::Product, *m_records, m_codeBox, m_searchButton,
                          [this] { showCurrentProduct(); });
}

// The routes read this form's boxes, so the caller receives what the boxes show at the moment of
// the click, including any edits in Text7, Text8 or Text9.
void ProductPicker::confirm()
{
    ConfirmPick(this, productPickerRoutes(), PickerWrite::Overwrite);
}

} // namespace prdx
