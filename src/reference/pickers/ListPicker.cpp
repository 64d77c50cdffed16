/*
 * Builds the one-column pickers. Three factory functions fill a kind with the window name,
 * captions, list table and column, whether it can be maximised, and which route table confirm
 * uses. The constructor lays out a heading, a labelled box, a confirm button and a grid. Load
 * opens the list from the main database, binds the grid and shows the current row in the box.
 * Choosing a row copies it into the box, and confirm hands the box text to the shared confirm
 * step, with each target emptied first.
 */
#include "reference/pickers/ListPicker.h"

#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "reference/pickers/Picker.h"
#include "reference/pickers/PickerRoutes.h"
#include "tables/ListsTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace prdx {

namespace {

// Sizes are in twips. The grid spans Margin to Width−Margin across (5160) and GridTop to
// Height−Margin down (5600−1500−120 = 3980).
constexpr int Width = 5400;
constexpr int Height = 5600;
constexpr int GridTop = 1500;
constexpr int Margin = 120;

} // namespace

// The operator picker is the only one of the three that cannot be maximised.
ListPickerKind ListPicker::operatorPicker()
{
    return {operatorPickerName(),
            QStringLiteral("选择操作人"),
            PersonnelList.tableName(),
            PersonnelList.columnName(),
            QStringLiteral("姓名"),
            QStringLiteral("确认选择"),
            false,
            &operatorPickerRoutes};
}

ListPickerKind ListPicker::unitPicker()
{
    return {unitPickerName(),
            QStringLiteral("选择单位"),
            UnitList.tableName(),
            UnitList.columnName(),
            QStringLiteral("单位"),
            QStringLiteral("确认选择"),
            true,
            &unitPickerRoutes};
}

ListPickerKind ListPicker::namePicker()
{
    return {namePickerName(),
            QStringLiteral("选择名称"),
            ItemNameList.tableName(),
            ItemNameList.columnName(),
            QStringLiteral("名称"),
            QStringLiteral("确认选择(&Q)"),
            true,
            &namePickerRoutes};
}

// The kind arrives by value and is moved in, so the caller's copy is not used again.
ListPicker::ListPicker(ListPickerKind kind)
    : Form(kind.name)
    , m_kind(std::move(kind))
{
    setWindowTitle(m_kind.caption);
    setPlacement(Placement::CentreScreen);
    setBackColour(this, Qt::white);

    build({
        {Ctl::Label, u"Label1", u"", Margin, 120, Width - 2 * Margin, 450, 15},
        {Ctl::Label, u"Label2", u"", Margin, 840, 700, 300, SongPoints},
        {Ctl::Text, u"Text1", u"", 840, 780, 2500, 360, SongPoints},
        {Ctl::Button, u"Command1", u"", 3500, 760, 1600, 400, SongPoints},
        {Ctl::Grid, u"DataGrid1", u"", Margin, GridTop, Width - 2 * Margin, Height - GridTop - Margin},
    });
    // Label1 stays empty here: OpenPicker writes the route tag into it, and confirm reads that tag
    // back to choose a route.
    label(QStringLiteral("Label2"))->setText(m_kind.fieldCaption);
    button(QStringLiteral("Command1"))->setText(m_kind.confirmCaption);
    setForeColour(label(QStringLiteral("Label1")), Qt::blue);

    // A maximisable picker gets a maximise button; resizeEvent then gives any extra room to the
    // grid.
    if (m_kind.maximisable) {
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        // The window is sized in pixels converted from the twips constants, not through
        // setClientSizeTwips as in the other branch.
        resize(px(Width), px(Height));
    } else {
        setClientSizeTwips(Width, Height);
    }

    at<DataGrid>(QStringLiteral("DataGrid1"))->horizontalHeader()->setStretchLastSection(true);

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &ListPicker::confirm);
    connect(at<DataGrid>(QStringLiteral("DataGrid1")), &DataGrid::rowChosen, this, [this] { showCurrentEntry(); });
}

ListPicker::~ListPicker() = default;

void ListPicker::onLoad()
{
    // The main database is always used; all three kinds read main lists, never the purposes list.
    m_table.open(mainDatabasePath(), m_kind.table);
    // m_records is set only after open, so showCurrentEntry leaves the box empty until load has
    // run.
    m_records = &m_table.records();
    m_table.bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")), {{m_kind.field, m_kind.fieldCaption}});
    // The box starts with the first current row, if the list has one.
    showCurrentEntry();
}

void ListPicker::showCurrentEntry()
{
    // An empty list leaves the box empty; the user may still type a name.
    box(QStringLiteral("Text1"))
        ->setText(m_records && m_records->hasCurrent() ? m_records->text(m_kind.field) : QString());
}

void ListPicker::confirm()
{
    // The route function is called at every confirm, so routes registered after construction are
    // still seen.
    ConfirmPick(this, m_kind.routes(), PickerWrite::EmptyThenWrite);
}

void ListPicker::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first. The grid is then fitted to the new size, never shrinking below
    // one pixel in either direction.
    Form::resizeEvent(event);
    // A maximised list picker gives its extra room to the grid.
    // Nullable: a resize can come while the window is still being built.
    if (auto *grid = control<DataGrid>(QStringLiteral("DataGrid1")))
        grid->resize(std::max(1, width() - 2 * px(Margin)), std::max(1, height() - px(GridTop) - px(Margin)));
}

} // namespace prdx
