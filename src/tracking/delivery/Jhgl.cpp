/*
 * Runs the delivery-management window over the order-line table. The constructor lays out the
 * controls and wires the buttons by control name. onLoad opens the table and binds the grid, so it
 * must run before any search or write. Both finds build criteria and pass through find, which adds
 * the delivery-date range from the two pickers before calling SearchOrderLines. Confirm and cancel
 * check for a current line, then go through writeStatus, which sets two fields and updates the
 * record.
 */
#include "tracking/delivery/Jhgl.h"

#include "common/Dates.h"
#include "orders/common/OrderLineTemplate.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "tracking/delivery/LineSearch.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString Title = QStringLiteral("交货管理");

} // namespace

Jhgl::Jhgl()
    : Form(window::Jhgl)
{
    setWindowTitle(Title);
    setClientSizeTwips(11910, 8520);
    setBackColour(this, Qt::white);

    // Each entry gives control kind, object name, text, position and size, and an optional font
    // size; the connects below and every at<> lookup find controls by these names, so a rename
    // must change both.
    build({
        {Ctl::Label, u"Label1", u"请输入生产任务单单号", 600, 120, 2895, 375, 14.25},
        {Ctl::Text, u"Text1", u"", 3600, 120, 1575, 495, SongPoints},
        {Ctl::Label, u"Label2", u"开始日期", 240, 840, 960, 255},
        {Ctl::Date, u"DTPicker1", nullptr, 1200, 720, 1455, 375},
        {Ctl::Label, u"Label3", u"结束日期", 2760, 840, 960, 255},
        {Ctl::Date, u"DTPicker2", nullptr, 3720, 720, 1455, 375},
        {Ctl::Label, u"Label5", u"备注一", 240, 1440, 960, 255},
        {Ctl::Text, u"Text3", u"", 1200, 1320, 1335, 495, SongPoints},
        {Ctl::Label, u"Label6", u"规格", 2760, 1440, 960, 255},
        {Ctl::Text, u"Text4", u"", 3720, 1320, 1455, 495, SongPoints},
        {Ctl::Button, u"Command2", u"查找(&F)", 5280, 1320, 1095, 495, SongPoints},
        {Ctl::Button, u"Command9", u"查找未交货", 6360, 1320, 1335, 495, SongPoints},
        {Ctl::Button, u"Command1", u"刷新(&R)", 7680, 1320, 1095, 495, SongPoints},
        {Ctl::Label, u"Label4", u"当前日期", 1680, 2160, 960, 255},
        {Ctl::Text, u"Text2", u"", 2640, 2040, 1575, 495, SongPoints},
        {Ctl::Button, u"Command4", u"确认交货(&Q)", 4200, 2040, 1455, 495, SongPoints},
        {Ctl::Button, u"Command8", u"取消交货(&C)", 5640, 2040, 1455, 495, SongPoints},
        {Ctl::Button, u"Command3", u"退出（&X)", 7080, 2040, 1335, 495, SongPoints},
        {Ctl::Grid, u"DataGrid1", nullptr, 120, 2640, 11415, 5655},
    });

    connect(at<QPushButton>(QStringLiteral("Command2")), &QPushButton::clicked, this, &Jhgl::findByNumber);
    connect(at<QPushButton>(QStringLiteral("Command9")), &QPushButton::clicked, this, &Jhgl::findUndelivered);
    // Refresh clears the order-number box and rereads every line, dropping any search.
    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { ShowEveryOrderLine(m_table, at<QLineEdit>(QStringLiteral("Text1"))); });
    connect(at<QPushButton>(QStringLiteral("Command4")), &QPushButton::clicked, this, &Jhgl::confirmDelivery);
    connect(at<QPushButton>(QStringLiteral("Command8")), &QPushButton::clicked, this, &Jhgl::cancelDelivery);
    connect(at<QPushButton>(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { unloadForm(); });
}

Jhgl::~Jhgl() = default;

void Jhgl::onLoad()
{
    m_table.open(mainDatabasePath(), OrderLineTable);
    m_table.bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")),
                     OrderLineGridColumns({u"bh", u"mc", u"gg", u"dw", u"sl", u"jhq", u"czr", u"bz", u"sjjhq"}));
    // This must follow bindGrid, because the fitting reads the columns from the grid's bound
    // model.
    FitOrderLineColumns(at<DataGrid>(QStringLiteral("DataGrid1")));
}

void Jhgl::onActivate()
{
    at<QLineEdit>(QStringLiteral("Text1"))->setFocus(Qt::OtherFocusReason);
    const QDate today = services().clock->today();
    at<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(today);
    at<QDateEdit>(QStringLiteral("DTPicker2"))->setDate(today);
    // Text2 is an editable copy of today; confirmDelivery parses whatever it holds at the click.
    at<QLineEdit>(QStringLiteral("Text2"))->setText(ShortDate(today));
}

void Jhgl::find(OrderLineCriteria criteria)
{
    // A start after the end finds nothing, as any empty search does.
    criteria.delivery = {at<QDateEdit>(QStringLiteral("DTPicker1"))->date(),
                         at<QDateEdit>(QStringLiteral("DTPicker2"))->date()};
    QLineEdit *number = at<QLineEdit>(QStringLiteral("Text1"));
    number->setFocus(Qt::OtherFocusReason);
    // On nothing found and a Yes answer, SearchOrderLines clears this number box; the other boxes
    // keep their text.
    SearchOrderLines(m_table, criteria, number, QStringLiteral("没有查询到记录，是否重新查询？"), Title);
}

void Jhgl::findByNumber()
{
    OrderLineCriteria criteria;
    // Only the number is matched here; find still adds the date range, so lines outside it stay
    // hidden.
    criteria.contains = {{QStringLiteral("bh"), at<QLineEdit>(QStringLiteral("Text1"))->text()}};
    find(std::move(criteria));
}

void Jhgl::findUndelivered()
{
    OrderLineCriteria criteria;
    // All three boxes are matched together with the not-delivered status, and the date range from
    // find also applies.
    criteria.contains = {{QStringLiteral("gg"), at<QLineEdit>(QStringLiteral("Text4"))->text()},
                         {QStringLiteral("bz1"), at<QLineEdit>(QStringLiteral("Text3"))->text()},
                         {QStringLiteral("bh"), at<QLineEdit>(QStringLiteral("Text1"))->text()}};
    criteria.status = QString::fromUtf16(NotDelivered);
    find(std::move(criteria));
}

void Jhgl::confirmDelivery()
{
    if (!m_table.isOpen() || !lines().hasCurrent())
        return; // no line to confirm
    QLineEdit *today = at<QLineEdit>(QStringLiteral("Text2"));
    // The date comes from the editable box, not the clock, so a user can back-date a delivery.
    const QDate date = ParseDate(today->text());
    if (!date.isValid()) {
        // Stored, a text that is no date would make the line undatable for every search.
        MessageBox::show(QStringLiteral("当前日期不是有效的日期"), Title, Buttons::Ok, Icon::Information);
        today->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The date is stored through StoredDate, in the same form the delivery-range search compares.
    writeStatus(StoredDate(date), QString::fromUtf16(Delivered));
}

void Jhgl::cancelDelivery()
{
    if (!m_table.isOpen() || !lines().hasCurrent())
        return;
    // No value, as on a line that was never delivered: not an empty text.
    writeStatus(QVariant(), QString::fromUtf16(NotDelivered));
}

void Jhgl::writeStatus(const QVariant &deliveredOn, const QString &status)
{
    RecordSet &records = lines();
    records.setField(QStringLiteral("sjjhq"), deliveredOn);
    records.setField(QStringLiteral("zt"), status);
    // Both fields are set before the single update, so the date and the status are written
    // together or not at all.
    if (const Status s = records.update(); !s) {
        // Cancelling keeps the two values set above from staying pending on the current line after
        // the failure.
        records.cancelUpdate();
        // The text names the database path with the reason, which tells the user which file
        // refused the write.
        MessageBox::show(QStringLiteral("保存失败：") +
                             DatabaseWriteFailureText(records.database()->path(), s.message()),
                         Title, Buttons::Ok, Icon::Critical);
    }
}

} // namespace prdx
