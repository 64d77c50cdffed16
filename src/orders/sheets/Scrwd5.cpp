/*
 * Builds a two-tab window for two workshop instruction sheets and prints them together on one
 * page. The sheet page is drawn from the tables below: rules first, then captions sized by their
 * character count, then the 35 entry boxes. The box table's order is also the Enter chain and the
 * set that clearSheets empties. The offsets page is run by m_offsets, which pairs the millimetre
 * boxes Text32 and Text33 with the hidden twips boxes Text34 and Text35. printSheets reads only
 * those hidden boxes, builds the page from the box texts and shifts it as a whole before printing.
 */
#include "orders/sheets/Scrwd5.h"

#include "common/Numbers.h"
#include "common/PrintOffset.h"
#include "common/SettingsTables.h"
#include "orders/common/OrderPageLayout.h"
#include "orders/sheets/InstructionSheetsPage.h"
#include "platform/PrintPage.h"
#include "platform/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintAndTell.h"
#include "platform/ui/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <span>

namespace prdx {

namespace {

const QString InfoTitle = QStringLiteral("信息提示");
const QString Tab = QStringLiteral("SSTab1");
// The offsets as the user edits them, in millimetres.
const QString ShownX = QStringLiteral("Text32");
const QString ShownY = QStringLiteral("Text33");
// The offsets in force, in twips, as decimal text: the print reads them here.
const QString InForceX = QStringLiteral("Text34");
const QString InForceY = QStringLiteral("Text35");

// A caption of the sheet page: a label as wide as its text.
struct Caption
{
    const char16_t *name;
    const char16_t *text;
    int left;
    int top;
};

// One entry box of the sheets, in the order of the Enter chain.
struct SheetBox
{
    const char16_t *name;
    int left;
    int top;
    int width;
};

// Every sheet box and caption shares these heights; widths come from the tables.
constexpr int BoxHeight = 495;
constexpr int CaptionHeight = 255;
// One character of the window's 10.5-point font.
constexpr int CaptionCharWidth = 210;

// Each caption's width is its character count times CaptionCharWidth. For example, 生产事项备注 has six
// characters, giving 1260, and 温度/时间 counts five, giving 1050.
constexpr Caption Captions[] = {
    {u"Label1", u"胶料名称", 840, 1800},     {u"Label9", u"颜料", 3120, 1800},
    {u"Label15", u"锅数", 5880, 1800},       {u"Label11", u"序号", 8040, 1800},
    {u"Label3", u"牌号", 840, 2280},         {u"Label20", u"生产机号", 3120, 2280},
    {u"Label17", u"油稳", 5880, 2280},       {u"Label10", u"粉稳", 8040, 2280},
    {u"Label4", u"1号", 840, 2760},          {u"Label12", u"2号", 840, 3240},
    {u"Label18", u"3号", 2640, 2760},        {u"Label21", u"4号", 2640, 3240},
    {u"Label5", u"5号", 4560, 2760},         {u"Label13", u"6号", 4560, 3240},
    {u"Label19", u"7号", 6720, 2760},        {u"Label22", u"8号", 6720, 3240},
    {u"Label33", u"重钙", 8040, 2760},       {u"Label34", u"轻钙", 8040, 3240},
    {u"Label35", u"纳米钙", 9120, 2760},     {u"Label36", u"滑石粉", 9120, 3240},
    {u"Label7", u"小料", 840, 3720},         {u"Label37", u"温度/时间", 5160, 3720},
    {u"Label8", u"生产事项备注", 840, 4200}, {u"Label23", u"胶料品名", 720, 5640},
    {u"Label25", u"生产包数", 3000, 5640},   {u"Label26", u"颜色", 5040, 5640},
    {u"Label24", u"包装袋", 6960, 5640},     {u"Label38", u"机器温度", 720, 6120},
    {u"Label39", u"模头℃", 1800, 6120},      {u"Label27", u"注意事项", 720, 6600},
};

// Enter in each box moves the focus to the next one; the last passes it to "打印(&P)".
constexpr SheetBox SheetBoxes[] = {
    {u"Text1", 1800, 1680, 1215},  {u"Text8", 3960, 1680, 1815},  {u"Text14", 6480, 1680, 1455},
    {u"Text10", 9000, 1680, 1695}, {u"Text3", 1800, 2160, 1215},  {u"Text20", 3960, 2160, 1815},
    {u"Text16", 6480, 2160, 1455}, {u"Text9", 9000, 2160, 1695},  {u"Text4", 1560, 2640, 975},
    {u"Text11", 1560, 3120, 975},  {u"Text17", 3120, 2640, 1215}, {u"Text22", 3120, 3120, 1215},
    {u"Text5", 5160, 2640, 1455},  {u"Text12", 5160, 3120, 1455}, {u"Text18", 7080, 2640, 855},
    {u"Text23", 7080, 3120, 855},  {u"Text25", 8400, 2640, 615},  {u"Text36", 8400, 3120, 615},
    {u"Text37", 9960, 2640, 735},  {u"Text38", 9960, 3120, 735},  {u"Text7", 1800, 3600, 3255},
    {u"Text39", 6480, 3600, 4215}, {u"Text19", 2520, 4080, 8175}, {u"Text26", 1680, 5520, 1215},
    {u"Text28", 3960, 5520, 855},  {u"Text27", 5640, 5520, 1215}, {u"Text29", 8160, 5520, 1575},
    {u"Text40", 2880, 6000, 1095}, {u"Text41", 3960, 6000, 1095}, {u"Text42", 5040, 6000, 855},
    {u"Text43", 5880, 6000, 975},  {u"Text44", 6840, 6000, 855},  {u"Text45", 7680, 6000, 975},
    {u"Text46", 8640, 6000, 1095}, {u"Text30", 1680, 6480, 8055},
};

// The thin rules that make the page look like the paper sheets.
struct ScreenRule
{
    const char16_t *name;
    int x1;
    int y1;
    int x2;
    int y2;
};

// A rule whose y1 equals its y2 is built as a horizontal line, and any other as a vertical one
// from x1 and the y range.
constexpr ScreenRule ScreenRules[] = {
    {u"Line1", 720, 2160, 9120, 2160},   {u"Line2", 720, 1680, 720, 4560},    {u"Line3", 720, 2640, 8400, 2640},
    {u"Line4", 720, 3120, 10560, 3120},  {u"Line5", 720, 3600, 10680, 3600},  {u"Line6", 720, 4080, 7800, 4080},
    {u"Line7", 720, 4560, 7800, 4560},   {u"Line10", 1800, 2160, 1800, 4080}, {u"Line14", 10680, 1680, 10680, 4560},
    {u"Line16", 600, 5520, 8520, 5520},  {u"Line17", 1680, 5520, 1680, 6960}, {u"Line18", 600, 6000, 8400, 6000},
    {u"Line19", 600, 5520, 600, 6960},   {u"Line20", 2880, 5520, 2880, 6480}, {u"Line22", 600, 6480, 8160, 6480},
    {u"Line23", 600, 6960, 9000, 6960},  {u"Line24", 9720, 5520, 9720, 6000}, {u"Line25", 9720, 5760, 9720, 6840},
    {u"Line26", 720, 1680, 10680, 1680},
};

// The Tab key's own order on the sheet page, not the sheets' layout.
constexpr const char16_t *SheetTabOrder[] = {
    u"Text1",  u"Text3",  u"Text4",  u"Text5",    u"Text7",    u"Text8",    u"Text9",  u"Text10", u"Text11", u"Text12",
    u"Text14", u"Text16", u"Text17", u"Text18",   u"Text19",   u"Text20",   u"Text22", u"Text23", u"Text26", u"Text27",
    u"Text28", u"Text29", u"Text30", u"Command1", u"Command2", u"Command5", u"Text25", u"Text36", u"Text37", u"Text38",
    u"Text39", u"Text40", u"Text41", u"Text42",   u"Text43",   u"Text44",   u"Text45", u"Text46",
};
// The offsets page in Tab order: both boxes, then 修改 and 保存.
constexpr const char16_t *OffsetTabOrder[] = {u"Text32", u"Text33", u"Command3", u"Command4"};

QString name(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

// m_offsets pairs each shown box with its hidden in-force box and a caption, X first and then Y.
Scrwd5::Scrwd5()
    : Form(window::Scrwd5)
    , m_offsets(this, Scrwd5Settings,
                {{ShownX, InForceX, QStringLiteral("整体左右")}, {ShownY, InForceY, QStringLiteral("整体上下")}})
{
    setWindowTitle(QStringLiteral("生产任务单(五)"));
    setPlacement(Placement::CentreMainWindow);
    buildLayout();

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &Scrwd5::printSheets);
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, &Scrwd5::unloadForm);
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, &Scrwd5::clearSheets);
    // 修改 only unlocks the offset boxes. The result of 保存 is discarded here.
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { m_offsets.setEnabled(true); });
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, [this] { (void)m_offsets.save(); });

    QStringList chain;
    // The Enter chain follows the SheetBoxes table and ends on 打印(&P).
    for (const SheetBox &b : SheetBoxes)
        chain.append(name(b.name));
    chain.append(QStringLiteral("Command1"));
    setEnterChain(chain);
}

void Scrwd5::buildLayout()
{
    setClientSizeTwips(11880, 8490);
    build({{Ctl::Tab, Tab, u"", 0, 0, 11895, 8535, SongPoints}});

    // The sheet page: the screen rules first, so that the boxes lie over them.
    QWidget *sheets = buildTabPage(Tab, QStringLiteral("生产任务单(五)"));
    for (const ScreenRule &r : ScreenRules) {
        // For example, Line1 at y 2160 from x 720 to 9120 becomes an HLine 8400 wide. Line2 at x
        // 720 from y 1680 to 4560 becomes a VLine 2880 tall.
        if (r.y1 == r.y2)
            buildControl(sheets, {Ctl::HLine, r.name, u"", r.x1, r.y1, r.x2 - r.x1, 15});
        else
            buildControl(sheets, {Ctl::VLine, r.name, u"", r.x1, r.y1, 15, r.y2 - r.y1});
    }
    buildControl(sheets, {Ctl::Label, u"Label29", u"二楼打粉生产指令单", 4440, 960, 3255, 375, 14.25});
    buildControl(sheets, {Ctl::Label, u"Label30", u"一楼生产车间指令单", 4200, 4920, 3255, 375, 14.25});
    for (const Caption &c : Captions) {
        // QStringView counts UTF-16 units, and every caption here uses one unit per character.
        const int width = int(QStringView(c.text).size()) * CaptionCharWidth;
        buildControl(sheets, {Ctl::Label, c.name, c.text, c.left, c.top, width, CaptionHeight});
    }
    for (const SheetBox &b : SheetBoxes)
        buildControl(sheets, {Ctl::Text, b.name, u"", b.left, b.top, b.width, BoxHeight});
    buildControl(sheets, {Ctl::Button, u"Command1", u"打印(&P)", 10200, 5040, 1335, 615});
    buildControl(sheets, {Ctl::Button, u"Command2", u"退出(&X)", 10200, 5760, 1335, 615});
    buildControl(sheets, {Ctl::Button, u"Command5", u"清除", 10200, 6600, 1335, 615});

    // The offsets page: the offsets shown in millimetres, and the offsets in
    // force in twips, which the user never sees.
    buildTabPage(Tab, QStringLiteral("生产任务单(五)打印设置"),
                 {
                     {Ctl::Label, u"Label31", u"整体左右", 2640, 1680, 4 * CaptionCharWidth, CaptionHeight},
                     {Ctl::Text, ShownX, u"", 3720, 1560, 1815, 495},
                     {Ctl::Label, u"Label32", u"整体上下", 2640, 2520, 4 * CaptionCharWidth, CaptionHeight},
                     {Ctl::Text, ShownY, u"", 3720, 2280, 1815, 615},
                     {Ctl::Button, u"Command3", u"修改(&M)", 5880, 1440, 1455, 615},
                     {Ctl::Button, u"Command4", u"保存(&S)", 5760, 2280, 1575, 615},
                     {Ctl::Label, u"Label45", u"注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 2640, 4440,
                      5895, 255, SongPoints},
                     {Ctl::Text, InForceX, u"", 0, 0, 0, 0, 0, CtlFlag::Hidden},
                     {Ctl::Text, InForceY, u"", 0, 0, 0, 0, 0, CtlFlag::Hidden},
                 });

    // Each list is linked on its own, and starting at i = 1 pairs each name with the one before
    // it. As a result, the two pages never chain into each other.
    for (const auto &order :
         {std::span<const char16_t *const>(SheetTabOrder), std::span<const char16_t *const>(OffsetTabOrder)}) {
        for (size_t i = 1; i < order.size(); ++i)
            setTabOrder(at(name(order[i - 1])), at(name(order[i])));
    }
    // The in-force boxes are hidden and zero-sized, and NoFocus keeps focus moves from landing on
    // them.
    for (const QString &hidden : {InForceX, InForceY})
        box(hidden)->setFocusPolicy(Qt::NoFocus);
}

void Scrwd5::onLoad()
{
    (void)m_offsets.read();
    // Locked until 修改 is pressed; the read result above is not checked.
    m_offsets.setEnabled(false);
    // Always opens on the sheet page.
    at<QTabWidget>(Tab)->setCurrentIndex(0);
}

void Scrwd5::clearSheets()
{
    // Empties only the 35 sheet boxes; both offset pages keep their values.
    for (const SheetBox &b : SheetBoxes)
        box(name(b.name))->clear();
}

void Scrwd5::printSheets()
{
    if (MessageBox::show(QStringLiteral("你将打印此生产任务单，是否确认打印？"), InfoTitle, Buttons::YesNo,
                         Icon::Question, 1) != Answer::Yes) {
        // Declining leaves the sheets untouched and puts the focus on 退出(&X).
        button(QStringLiteral("Command2"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both offsets are read once, before anything is drawn, and a position
    // must be able to hold them.
    const std::optional<std::int32_t> dx = WholeTwipsOffset(LeadingNumber(box(InForceX)->text()));
    const std::optional<std::int32_t> dy = WholeTwipsOffset(LeadingNumber(box(InForceY)->text()));
    if (!dx || !dy) {
        // When both offsets fail, the message names 整体左右, the left-right offset.
        MessageBox::show(QStringLiteral("打印偏移太大，无法打印，请在“生产任务单(五)打印设置”中改小%1后再打印。")
                             .arg(!dx ? QStringLiteral("整体左右") : QStringLiteral("整体上下")),
                         InfoTitle, Buttons::Ok, Icon::Warning);
        return;
    }
    // The page is drawn from the box texts read through the lambda, then moved by dx and dy as a
    // whole.
    const PageItems page =
        Shifted(InstructionSheetsPage([this](const QString &boxName) { return box(boxName)->text(); }), *dx, *dy);
    (void)PrintAndTell({page}, InfoTitle, OrderDocumentName(QString()));
}

void registerScrwd5Window(Forms &forms)
{
    // The factory builds a new window on each call.
    forms.registerWindow(window::Scrwd5, [] { return new Scrwd5; });
}

} // namespace prdx
