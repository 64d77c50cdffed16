/*
 * Builds a two-page production record sheet window on top of RecordSheetForm. The first page holds
 * the order fields, the item line, three configurable fan values and nine component lines. The
 * second page lets the user rename the twelve captions Label11 to Label22. onLoad opens the sheet
 * data, reads the last stored number and the first company's name, proposes the next number in
 * Text1 and restores the captions from PrdxSettings by position. confirmCaptions copies the
 * settings boxes onto the labels and writes them back in the same order. captions() hands those
 * label texts to the base class as column heads and component names, while heading() and
 * stampText() supply it from Text21 and hidden Text34.
 */
#include "orders/sheets/Scrwd2.h"

#include "common/Dates.h"
#include "common/SettingsTables.h"
#include "orders/common/OrderDefaultsMessages.h"
#include "orders/common/OrderWriter.h"
#include "platform/Services.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "platform/ui/WindowSettings.h"
#include "reference/pickers/Picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace prdx {

namespace {

// The twelve configurable captions: Label11 to Label22 on the sheet page,
// each edited in Text22 to Text33 on the settings page.
constexpr int CaptionCount = 12;
// Index i maps to Label(11+i), so 0 gives Label11 and 11 gives Label22. The first three are the
// fan value heads over Text9 to Text11, and the remaining nine are the component captions.
QString captionLabel(int i) // 0 to 11
{
    return QStringLiteral("Label%1").arg(11 + i);
}
QString captionBox(int i)
{
    // Uses the same index on the settings page: 0 gives Text22 and 11 gives Text33, so box i
    // always edits label i.
    return QStringLiteral("Text%1").arg(22 + i);
}

} // namespace

// The controls are built and linked in tab order before any of the lookups by name below.
Scrwd2::Scrwd2()
    : RecordSheetForm(window::Scrwd2)
{
    setWindowTitle(QStringLiteral("生产任务单二"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildLayout();
    setTabOrders();
    connectSheetButtons();

    // Each picker opens with this window and its own tag: 生产任务单2 for the person in charge beside
    // Text2, and 生产任务单21 for the item beside Text4.
    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { OpenPicker(this, operatorPickerName(), QStringLiteral("生产任务单2")); });
    connect(at<QPushButton>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { OpenPicker(this, productPickerName(), QStringLiteral("生产任务单21")); });
    // The 确定 button on the settings page applies the twelve captions and stores them.
    connect(at<QPushButton>(QStringLiteral("Command6")), &QPushButton::clicked, this, &Scrwd2::confirmCaptions);

    // From the quantity past the remark through the twelve configurable
    // boxes to "打印(&P)".
    QStringList chain{QStringLiteral("Text7")};
    // Text9 to Text20 are the boxes under Label11 to Label22, so Enter walks the configurable
    // fields in caption order. The fields before Text7 and the remark Text8 are reached only by
    // Tab or the mouse.
    for (int number = 9; number <= 20; ++number)
        chain.append(QStringLiteral("Text%1").arg(number));
    chain.append(QStringLiteral("Command4"));
    // Fourteen stops in all: Text7, the twelve configurable boxes, then the print button.
    setEnterChain(chain);
}

void Scrwd2::buildLayout()
{
    resize(px(13380), px(10725));
    // Wider than the window: what lies right of the sheet's frame shows once
    // the user widens the window.
    build({{Ctl::Tab, u"SSTab1", u"", 0, 0, 16335, 10695, SongPoints}});

    // Positions are in the same units as the tab widget above. Line9 is the only short horizontal
    // rule, ending at x 6480 where the vertical Line12 stands. Text34 and Text35 are hidden, but
    // they still hold the stamp and the last number.
    buildTabPage(QStringLiteral("SSTab1"), QStringLiteral("生产任务单（二）打印"),
                 {
                     // The sheet's frame first, so that the controls lie over it.
                     {Ctl::HLine, u"Line1", u"", 120, 2880, 14040, 15},
                     {Ctl::HLine, u"Line2", u"", 120, 3600, 14040, 15},
                     {Ctl::HLine, u"Line3", u"", 120, 4320, 14040, 15},
                     {Ctl::HLine, u"Line4", u"", 120, 5520, 14040, 15},
                     {Ctl::HLine, u"Line5", u"", 120, 6240, 14040, 15},
                     {Ctl::HLine, u"Line6", u"", 120, 6960, 14040, 15},
                     {Ctl::HLine, u"Line7", u"", 120, 7680, 14040, 15},
                     {Ctl::HLine, u"Line8", u"", 120, 8520, 14040, 15},
                     {Ctl::HLine, u"Line9", u"", 120, 9360, 6360, 15},
                     {Ctl::VLine, u"Line10", u"", 120, 2880, 15, 6480},
                     {Ctl::VLine, u"Line11", u"", 3240, 4320, 15, 5040},
                     {Ctl::VLine, u"Line12", u"", 6480, 5520, 15, 3840},
                     {Ctl::VLine, u"Line13", u"", 8880, 5520, 15, 3000},
                     {Ctl::VLine, u"Line14", u"", 14160, 2880, 15, 5640},

                     {Ctl::Label, u"Label24", u"请输入客户名称简码", 360, 960, 2055, 255, SongPoints},
                     {Ctl::Text, u"Text49", u"", 2520, 840, 1815, 495},
                     {Ctl::Button, u"Command10", u"开始查找(&F)", 4320, 840, 1335, 495, SongPoints},
                     {Ctl::Button, u"Command3", u"刷新(&R)", 5640, 840, 975, 495, SongPoints},
                     {Ctl::Grid, u"DataGrid1", u"", 120, 1680, 3375, 1095, SongPoints},
                     {Ctl::Text, u"Text21", u"", 4560, 1560, 3255, 615},
                     {Ctl::Label, u"Label1", u"生产任务单", 5640, 2400, 975, 255},
                     {Ctl::Label, u"Label2", u"生产编号", 240, 3120, 735, 255},
                     {Ctl::Text, u"Text1", u"", 1080, 3000, 2175, 495},
                     {Ctl::Label, u"Label3", u"生产部负责人", 3720, 3120, 1215, 255},
                     {Ctl::Text, u"Text2", u"", 5040, 3000, 1695, 495},
                     {Ctl::Button, u"Command1", u"...", 6720, 3000, 615, 495},
                     {Ctl::Label, u"Label4", u"下单日期", 10920, 3120, 855, 255},
                     {Ctl::Date, u"DTPicker1", u"", 12120, 3000, 1455, 375, SongPoints},
                     {Ctl::Label, u"Label5", u"购货单位", 240, 3840, 735, 255},
                     {Ctl::Text, u"Text3", u"", 1080, 3720, 6495, 495},
                     {Ctl::Label, u"Label6", u"交货日期", 10920, 3840, 975, 255},
                     {Ctl::Date, u"DTPicker2", u"", 12240, 3720, 1455, 375, SongPoints},

                     // The item and the three configurable columns: heads over boxes.
                     {Ctl::Label, u"Label7", u"名称", 1440, 4440, 495, 255},
                     {Ctl::Text, u"Text4", u"", 240, 4800, 2295, 495},
                     {Ctl::Button, u"Command2", u"...", 2640, 4800, 495, 495},
                     {Ctl::Label, u"Label8", u"规格型号", 4440, 4440, 975, 255},
                     {Ctl::Text, u"Text5", u"", 3360, 4800, 2295, 495},
                     {Ctl::Label, u"Label23", u"单位", 6000, 4440, 615, 255},
                     {Ctl::Text, u"Text6", u"", 6000, 4800, 615, 495},
                     {Ctl::Label, u"Label9", u"数量", 6960, 4440, 375, 255},
                     {Ctl::Text, u"Text7", u"", 6720, 4800, 735, 495},
                     {Ctl::Label, u"Label10", u"备注", 8160, 4440, 495, 255},
                     {Ctl::Text, u"Text8", u"", 7560, 4800, 1695, 495},
                     {Ctl::Label, u"Label11", u"风量", 9720, 4440, 1215, 255},
                     {Ctl::Text, u"Text9", u"", 9480, 4800, 1575, 495},
                     {Ctl::Label, u"Label12", u"风压", 11520, 4440, 855, 255},
                     {Ctl::Text, u"Text10", u"", 11280, 4800, 1215, 495},
                     {Ctl::Label, u"Label13", u"主轴转速", 12720, 4440, 855, 255},
                     {Ctl::Text, u"Text11", u"", 12600, 4800, 1455, 495, SongPoints},

                     // The nine component lines.
                     {Ctl::Label, u"Label14", u"风机本体", 1320, 5760, 855, 255},
                     {Ctl::Text, u"Text12", u"", 3720, 5640, 2415, 495},
                     {Ctl::Label, u"Label15", u"传动", 1320, 6480, 1095, 255},
                     {Ctl::Text, u"Text13", u"", 3720, 6360, 2415, 495},
                     {Ctl::Label, u"Label16", u"电机厂家", 1320, 7200, 1335, 255},
                     {Ctl::Text, u"Text14", u"", 3720, 7080, 2415, 495},
                     {Ctl::Label, u"Label17", u"联轴器", 1320, 7920, 1575, 255},
                     {Ctl::Text, u"Text15", u"", 3720, 7920, 2415, 495},
                     {Ctl::Label, u"Label18", u"槽轮", 1320, 8880, 1455, 255},
                     {Ctl::Text, u"Text16", u"", 3720, 8760, 2415, 495},
                     {Ctl::Label, u"Label19", u"支架", 7200, 5760, 1095, 255},
                     {Ctl::Text, u"Text17", u"", 9120, 5640, 3495, 495},
                     {Ctl::Label, u"Label20", u"叶轮", 7200, 6480, 1215, 255},
                     {Ctl::Text, u"Text18", u"", 9120, 6360, 3495, 495},
                     {Ctl::Label, u"Label21", u"电动执行器", 7080, 7200, 1455, 255},
                     {Ctl::Text, u"Text19", u"", 9120, 7080, 3495, 495},
                     {Ctl::Label, u"Label22", u"调节风门", 7080, 8040, 1455, 255},
                     {Ctl::Text, u"Text20", u"", 9120, 7920, 3495, 495},

                     {Ctl::Button, u"Command4", u"打印(&P)", 8400, 9000, 1335, 615},
                     {Ctl::Button, u"Command5", u"退出", 11640, 9000, 1335, 615},
                     // The stamp of the last save and the last stored number.
                     {Ctl::Text, u"Text34", u"", 11880, 960, 1455, 375, 0, CtlFlag::Hidden},
                     {Ctl::Text, u"Text35", u"", 13560, 960, 1095, 375, 0, CtlFlag::Hidden},
                 });

    // On the settings page, box TextN renames Label(N-11). For example, Text25 renames Label14,
    // the 风机本体 line. The captions 自定义一 to 自定义十二 on this page stay fixed.
    buildTabPage(QStringLiteral("SSTab1"), QStringLiteral("生产任务单（二）打印设置"),
                 {
                     {Ctl::Label, u"Label25", u"自定义一", 1800, 840, 1095, 375},
                     {Ctl::Text, u"Text22", u"", 3000, 720, 1815, 495},
                     {Ctl::Label, u"Label26", u"自定义二", 1800, 1560, 1095, 375},
                     {Ctl::Text, u"Text23", u"", 3000, 1440, 1695, 495},
                     {Ctl::Label, u"Label27", u"自定义三", 1800, 2280, 1095, 375},
                     {Ctl::Text, u"Text24", u"", 3000, 2160, 1695, 495},
                     {Ctl::Label, u"Label28", u"自定义四", 1800, 2880, 1095, 375},
                     {Ctl::Text, u"Text25", u"", 3000, 2760, 1695, 495},
                     {Ctl::Label, u"Label29", u"自定义五", 1800, 3480, 1095, 375},
                     {Ctl::Text, u"Text26", u"", 3000, 3360, 1695, 495},
                     {Ctl::Label, u"Label30", u"自定义六", 1800, 4080, 1095, 375},
                     {Ctl::Text, u"Text27", u"", 3000, 3960, 1695, 495},
                     {Ctl::Label, u"Label31", u"自定义七", 1800, 4680, 1095, 375},
                     {Ctl::Text, u"Text28", u"", 3000, 4560, 1695, 495},
                     {Ctl::Label, u"Label32", u"自定义八", 1800, 5280, 1095, 375},
                     {Ctl::Text, u"Text29", u"", 3000, 5160, 1695, 495},
                     {Ctl::Label, u"Label33", u"自定义九", 1800, 5880, 1095, 375},
                     {Ctl::Text, u"Text30", u"", 3000, 5880, 1695, 495},
                     {Ctl::Label, u"Label34", u"自定义十", 1680, 6600, 1095, 375},
                     {Ctl::Text, u"Text31", u"", 3000, 6480, 1695, 495},
                     {Ctl::Label, u"Label35", u"自定义十一", 1680, 7200, 1095, 375},
                     {Ctl::Text, u"Text32", u"", 3000, 7080, 1695, 615},
                     {Ctl::Label, u"Label36", u"自定义十二", 1680, 7920, 1095, 375},
                     {Ctl::Text, u"Text33", u"", 3000, 7800, 1815, 615},
                     {Ctl::Button, u"Command6", u"确定", 6000, 5400, 1575, 735, 12},
                 });

    // A caption is whatever the user typed: never read as markup.
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
}

void Scrwd2::setTabOrders()
{
    // Tab order of the sheet page, linked as pairs of neighbours. It does not follow the layout:
    // for example, Text18 leads to Command1, and Text21 closes the list after 退出.
    static constexpr const char16_t *SheetPage[] = {
        u"Text1",     u"Text2",     u"Text3",     u"Text4",    u"Text5",     u"Text6",    u"Text7",  u"Text8",
        u"Text9",     u"Text10",    u"Text12",    u"Text13",   u"Text14",    u"Text15",   u"Text16", u"Text17",
        u"Text18",    u"Command1",  u"Command2",  u"Command3", u"Command10", u"Text49",   u"Text19", u"Text20",
        u"DataGrid1", u"DTPicker1", u"DTPicker2", u"Text11",   u"Command4",  u"Command5", u"Text21",
    };
    // On the settings page, 确定 comes right after the first box, and Text23 to Text33 follow it.
    static constexpr const char16_t *SettingsPage[] = {u"Text22", u"Command6", u"Text23", u"Text24", u"Text25",
                                                       u"Text26", u"Text27",   u"Text28", u"Text29", u"Text30",
                                                       u"Text31", u"Text32",   u"Text33"};
    // Links each name to the one after it, so a list of n names makes n-1 calls. The i + 1 test
    // keeps a list of one name from linking anything.
    auto chain = [this](const auto &names) {
        for (size_t i = 0; i + 1 < std::size(names); ++i)
            setTabOrder(at<QWidget>(QString::fromUtf16(names[i])), at<QWidget>(QString::fromUtf16(names[i + 1])));
    };
    chain(SheetPage);
    chain(SettingsPage);
}

void Scrwd2::onLoad()
{
    openSheetData();
    // The last stored number and the own company's name, one line each; the
    // sheet has no issuer, so the personnel list is not its concern.
    const OrderDefaults d = ReadOrderDefaultsTelling(database(), IssuerShown::No);
    // Kept in a member because showCurrentValues writes it into Text21 on every call, so it must
    // be set before the call below.
    m_companyName = d.firstCompany;
    // The last stored number goes into hidden Text35.
    at<QLineEdit>(QStringLiteral("Text35"))->setText(d.lastNumber);
    showCurrentValues();
    // Set after showCurrentValues, so it replaces whatever that call may have put in Text1.
    // NextPlainOrderNumber derives the proposal from the last stored number.
    at<QLineEdit>(QStringLiteral("Text1"))->setText(NextPlainOrderNumber(d.lastNumber));

    // One stored line per caption, in index order. QStringList::value returns an empty string past
    // the end, so a file with five lines leaves Label16 to Label22 and Text27 to Text33 blank.
    const QStringList stored = ReadWindowSettings(PrdxSettings);
    for (int i = 0; i < CaptionCount; ++i) {
        // Label and box get the same text, so the settings page opens showing the captions in
        // force.
        at<QLabel>(captionLabel(i))->setText(stored.value(i));
        at<QLineEdit>(captionBox(i))->setText(stored.value(i));
    }
    // Focus goes to the tab widget rather than to a field.
    at<QTabWidget>(QStringLiteral("SSTab1"))->setFocus(Qt::OtherFocusReason);
}

void Scrwd2::showCurrentValues()
{
    // Text21 is an edit box, so heading() returns whatever it holds when asked. That is the
    // company name unless the user changed it.
    at<QLineEdit>(QStringLiteral("Text21"))->setText(m_companyName);
    RecordSheetForm::showCurrentValues();
}

QString Scrwd2::heading() const
{
    return at<QLineEdit>(QStringLiteral("Text21"))->text();
}

RecordSheetCaptions Scrwd2::captions() const
{
    RecordSheetCaptions c;
    // The remark column comes first with a fixed head. The three fan heads follow, taken from
    // Label11 to Label13 as the user named them.
    c.columnHeads = {QStringLiteral("备注"), at<QLabel>(captionLabel(0))->text(), at<QLabel>(captionLabel(1))->text(),
                     at<QLabel>(captionLabel(2))->text()};
    // Component i takes Label(14+i). For example, i=0 reads Label14, the 风机本体 line, and a list of
    // nine ends at Label22.
    for (int i = 0; i < int(c.components.size()); ++i)
        c.components[size_t(i)] = at<QLabel>(captionLabel(3 + i))->text();
    return c;
}

QString Scrwd2::stampText(const QDateTime &now)
{
    QLineEdit *stamp = at<QLineEdit>(QStringLiteral("Text34"));
    // The stamp is written into hidden Text34 and returned from there, so the box always shows the
    // last stamp handed to the base class.
    stamp->setText(SaveStamp(now));
    return stamp->text();
}

void Scrwd2::confirmCaptions()
{
    QStringList captions;
    // Index i goes from box captionBox(i) to label captionLabel(i) and to position i of the list,
    // the same position onLoad reads it back from.
    for (int i = 0; i < CaptionCount; ++i) {
        const QString caption = at<QLineEdit>(captionBox(i))->text();
        at<QLabel>(captionLabel(i))->setText(caption);
        captions.append(caption);
    }
    // The new captions are in force on the sheet either way; only keeping
    // them for the next opening can fail.
    if (const Status s = WriteSettingsFile(services().programFolder, PrdxSettings, captions); !s)
        MessageBox::show(QStringLiteral("自定义名称未保存：") + s.message(), QStringLiteral("信息提示"), Buttons::Ok,
                         Icon::Warning);
}

} // namespace prdx
