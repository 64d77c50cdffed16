/*
 * Builds a single-page production record sheet on top of RecordSheetForm, whose printed heading,
 * captions and stamp are fixed or taken from an existing field. The layout has order fields, an
 * item line with fan values and nine component lines, with the print and exit buttons placed right
 * of the opening width. onLoad only opens the sheet data and shows the current values: no number
 * is proposed and no stored captions are read. heading() always returns the firm name, captions()
 * a fixed set, and stampText() the production number in Text1.
 */
#include "orders/sheets/Scrwd7.h"

#include "platform/ui/WindowNames.h"
#include "reference/pickers/Picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

// Printed as the heading; Label25 shows the same text in the window.
const QString FirmName = QStringLiteral("江南恒岚风机制造有限公司");

// The printed sheet names the fourth component "连轴器" and the third fan
// value "主轴转数(r/min)", while the window shows "联轴器" and "主轴转速".
const QString FanHeads = QStringLiteral(
    "  特殊要求\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000风量(m3/h)\u3000\u3000\u3000\u3000\u3000 \u3000风压(Pa)"
    "\u3000\u3000\u3000  \u3000  主轴转数(r/min) ");

// Both pickers take the tag of order form one's sixth row and order form
// six's first row: what is picked there goes to those windows, not here.
const QString PickerTag = QStringLiteral("生产任务单6");

} // namespace

Scrwd7::Scrwd7()
    : RecordSheetForm(window::Scrwd7)
{
    // The window title is literally Form1.
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The system places the window, unlike the centred order form five.
    setPlacement(Placement::SystemDefault);
    buildLayout();
    connectSheetButtons();

    // Command1 sits beside Text2 and Command2 beside Text4, and both pass the same PickerTag.
    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { OpenPicker(this, operatorPickerName(), PickerTag); });
    connect(at<QPushButton>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { OpenPicker(this, productPickerName(), PickerTag); });
}

void Scrwd7::buildLayout()
{
    // Text11 ends at x 15855 (14040 plus 1815), and Line3 runs to 15960, so both extend past the
    // 13380 opening width.
    resize(px(13380), px(9480));
    build({
        // The ruling first, so that the controls lie over it.
        {Ctl::HLine, u"Line1", u"", 0, 1920, 11160, 15},
        {Ctl::HLine, u"Line2", u"", 0, 2640, 11160, 15},
        {Ctl::HLine, u"Line3", u"", 0, 3360, 15960, 15},
        {Ctl::HLine, u"Line4", u"", 0, 4560, 11160, 15},
        {Ctl::HLine, u"Line5", u"", 0, 5040, 11160, 15},
        {Ctl::HLine, u"Line6", u"", 0, 5760, 11160, 15},
        {Ctl::HLine, u"Line7", u"", 0, 6480, 11160, 15},
        {Ctl::HLine, u"Line8", u"", 0, 7200, 11160, 15},
        {Ctl::HLine, u"Line9", u"", 0, 7920, 11160, 15},
        {Ctl::HLine, u"Line10", u"", 0, 8640, 11160, 15},
        {Ctl::HLine, u"Line11", u"", 0, 9360, 11160, 15},
        {Ctl::VLine, u"Line12", u"", 0, 1920, 15, 7440},
        {Ctl::VLine, u"Line13", u"", 3120, 3360, 15, 6000},
        {Ctl::VLine, u"Line14", u"", 6360, 4560, 15, 4080},
        {Ctl::VLine, u"Line15", u"", 8760, 4560, 15, 4800},

        {Ctl::Label, u"Label24", u"请输入客户名称简码", 480, 120, 2055, 255, SongPoints},
        {Ctl::Text, u"Text49", u"", 2640, 0, 1815, 495},
        {Ctl::Button, u"Command10", u"开始查找(&F)", 4560, 0, 1335, 495, SongPoints},
        {Ctl::Button, u"Command3", u"刷新(&R)", 5880, 0, 975, 495, SongPoints},
        {Ctl::Grid, u"DataGrid1", u"", 0, 720, 3375, 1095},
        {Ctl::Label, u"Label25", u"江南恒岚风机制造有限公司", 4320, 840, 3135, 375, 12},
        {Ctl::Label, u"Label1", u"生产任务记录表", 5160, 1440, 1455, 255},
        {Ctl::Label, u"Label2", u"生产编号", 120, 2160, 735, 255},
        {Ctl::Text, u"Text1", u"", 960, 2040, 2175, 495},
        {Ctl::Label, u"Label3", u"生产部负责人", 3600, 2160, 1215, 255},
        {Ctl::Text, u"Text2", u"", 4920, 2040, 1695, 495},
        {Ctl::Button, u"Command1", u"Command1", 6600, 2040, 615, 495},
        {Ctl::Label, u"Label4", u"下单日期", 7800, 2160, 855, 255},
        {Ctl::Date, u"DTPicker1", u"", 8760, 2040, 1455, 375},
        {Ctl::Label, u"Label5", u"购货单位", 120, 2880, 735, 255},
        {Ctl::Text, u"Text3", u"", 960, 2760, 6495, 495},
        {Ctl::Label, u"Label6", u"交货日期", 7800, 2880, 975, 255},
        {Ctl::Date, u"DTPicker2", u"", 8880, 2760, 1455, 375},

        // The item line: captions over boxes.
        {Ctl::Label, u"Label7", u"名称", 1320, 3480, 495, 255},
        {Ctl::Text, u"Text4", u"", 120, 3840, 2295, 495},
        {Ctl::Button, u"Command2", u"Command2", 2520, 3840, 495, 495},
        {Ctl::Label, u"Label8", u"规格型号", 4320, 3480, 975, 255},
        {Ctl::Text, u"Text5", u"", 3240, 3840, 3255, 495},
        {Ctl::Label, u"Label23", u"单位", 6720, 3480, 615, 255},
        {Ctl::Text, u"Text6", u"", 6600, 3840, 615, 495},
        {Ctl::Label, u"Label9", u"数量", 7560, 3480, 375, 255},
        {Ctl::Text, u"Text7", u"", 7320, 3840, 735, 495},
        {Ctl::Label, u"Label10", u"特殊要求", 8280, 3480, 975, 255},
        {Ctl::Text, u"Text8", u"", 8160, 3840, 2415, 495},
        {Ctl::Label, u"Label11", u"风量", 10920, 3480, 375, 255},
        {Ctl::Text, u"Text9", u"", 10680, 3840, 1575, 495},
        {Ctl::Label, u"Label12", u"风压", 12840, 3480, 495, 255},
        {Ctl::Text, u"Text10", u"", 12360, 3840, 1575, 495},
        {Ctl::Label, u"Label13", u"主轴转速", 14640, 3480, 855, 255},
        {Ctl::Text, u"Text11", u"", 14040, 3840, 1815, 495},

        // The component lines.
        {Ctl::Label, u"Label14", u"风机本体", 1200, 6000, 855, 255},
        {Ctl::Text, u"Text12", u"", 3600, 5880, 2415, 495},
        {Ctl::Label, u"Label15", u"传动", 1320, 6720, 495, 255},
        {Ctl::Text, u"Text13", u"", 3600, 6600, 2415, 495},
        {Ctl::Label, u"Label16", u"电机厂家", 1200, 7440, 855, 255},
        {Ctl::Text, u"Text14", u"", 3600, 7320, 2415, 495},
        {Ctl::Label, u"Label17", u"联轴器", 1080, 8160, 615, 255},
        {Ctl::Text, u"Text15", u"", 3600, 8040, 2415, 495},
        {Ctl::Label, u"Label18", u"槽轮", 1200, 8880, 615, 255},
        {Ctl::Text, u"Text16", u"", 3600, 8760, 2415, 495},
        {Ctl::Label, u"Label19", u"支架", 7200, 6000, 615, 255},
        {Ctl::Text, u"Text17", u"", 9000, 5880, 1215, 495},
        {Ctl::Label, u"Label20", u"叶轮", 7200, 6720, 495, 255},
        {Ctl::Text, u"Text18", u"", 9000, 6600, 1215, 495},
        {Ctl::Label, u"Label21", u"电动执行器", 6840, 7440, 975, 255},
        {Ctl::Text, u"Text19", u"", 9000, 7320, 1335, 495},
        {Ctl::Label, u"Label22", u"调节风门", 6960, 8040, 735, 255},
        {Ctl::Text, u"Text20", u"", 9000, 8040, 1455, 495},

        // Right of the window's opening width: reached by widening it.
        {Ctl::Button, u"Command4", u"打印(&P)", 14040, 7560, 1335, 615},
        {Ctl::Button, u"Command5", u"退出", 13920, 8520, 1335, 615},
    });
    // Every caption is shown as plain text, never as markup.
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
}

void Scrwd7::onLoad()
{
    openSheetData();
    // Nothing else is read here: no defaults, no last number, no stored captions.
    showCurrentValues();
}

QString Scrwd7::heading() const
{
    return FirmName;
}

RecordSheetCaptions Scrwd7::captions() const
{
    // Nine component names in print order, the fourth spelled as it is printed.
    return {{FanHeads},
            {QStringLiteral("风机本体"), QStringLiteral("传动"), QStringLiteral("电机厂家"), QStringLiteral("连轴器"),
             QStringLiteral("槽轮"), QStringLiteral("支架"), QStringLiteral("叶轮"), QStringLiteral("电动执行器"),
             QStringLiteral("调节风门")}};
}

QString Scrwd7::stampText(const QDateTime &)
{
    // The time passed in is ignored: the stamp is whatever Text1 holds, empty if the box is empty.
    return at<QLineEdit>(QStringLiteral("Text1"))->text();
}

} // namespace prdx
