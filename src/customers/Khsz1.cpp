/*
 * Adds customers one at a time from a window of boxes named Text1(k) for column k. onLoad fills
 * some boxes with starting texts, and onActivate puts the caret in the name box. save runs the
 * shared customer checks, collects every box's text in column order and hands it to
 * AddCustomerRecord over a connection opened for that save. A stored customer empties the boxes
 * and restarts entry at the name; a failure or a duplicate leaves the typed values in place.
 */
#include "customers/Khsz1.h"

#include "customers/CustomerRecord.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

constexpr double FontPoints = SongPoints;

// What a box holds when the window opens; the others start empty.
struct InitialText
{
    int column;
    const char16_t *text;
};
// The optional fax, email, remark and country boxes start with their own field name, and the six
// postcode boxes start with 0. Those required postcode boxes therefore pass the emptiness check
// until they are cleared.
const InitialText InitialTexts[] = {
    {CustomerColumn::Fax, u"传真"},
    {9, u"0"},
    {10, u"0"},
    {11, u"0"},
    {12, u"0"},
    {13, u"0"},
    {14, u"0"},
    {CustomerColumn::Email, u"电子邮件"},
    {CustomerColumn::Remark, u"备注"},
    {CustomerColumn::Country, u"国家"},
};

// Lists every box from column 0 to Count - 1, the hidden code box included, so a list position
// equals its column; the checks and the saved texts both rely on that.
QStringList boxNames()
{
    QStringList names;
    for (int k = 0; k < CustomerColumn::Count; ++k)
        names.append(Khsz1::boxName(k));
    return names;
}

} // namespace

// For example, column 3 gives Text1(3).
QString Khsz1::boxName(int column)
{
    return QStringLiteral("Text1(%1)").arg(column);
}

Khsz1::Khsz1()
    : Form(window::Khsz1)
{
    setWindowTitle(QStringLiteral("客户添加"));
    setClientSizeTwips(8910, 7320);
    setBackColour(this, Qt::white);

    build({
        // The ruled table around the boxes.
        {Ctl::HLine, u"Line1", u"", 120, 600, 8295, 15},
        {Ctl::HLine, u"Line2", u"", 120, 1200, 8295, 15},
        {Ctl::HLine, u"Line3", u"", 120, 1800, 8295, 15},
        {Ctl::HLine, u"Line4", u"", 120, 2400, 8295, 15},
        {Ctl::HLine, u"Line5", u"", 120, 3000, 8295, 15},
        {Ctl::HLine, u"Line6", u"", 120, 3600, 8295, 15},
        {Ctl::HLine, u"Line7", u"", 120, 4800, 8295, 15},
        {Ctl::HLine, u"Line8", u"", 120, 4200, 4455, 15},
        {Ctl::VLine, u"Line9", u"", 120, 600, 15, 4215},
        {Ctl::VLine, u"Line10", u"", 1080, 600, 15, 4215},
        {Ctl::VLine, u"Line11", u"", 8400, 600, 15, 4215},
        {Ctl::VLine, u"Line12", u"", 4800, 1200, 15, 1215},
        {Ctl::VLine, u"Line13", u"", 6600, 1800, 15, 615},
        {Ctl::VLine, u"Line14", u"", 3120, 3000, 15, 615},
        {Ctl::VLine, u"Line15", u"", 4560, 3600, 15, 1215},

        {Ctl::Label, u"Label1", u"客 户 添 加", 3960, 120, 1800, 375, 12, CtlFlag::Bold},
        {Ctl::Label, u"Label2", u"公司名称", 240, 840, 840, 255},
        {Ctl::Text, u"Text1(0)", u"", 1200, 720, 3255, 375},
        {Ctl::Label, u"Label3", u"*", 4560, 840, 240, 300},
        {Ctl::Label, u"Label4", u"如为个人则为姓名(个人):例张三(个人)", 5040, 840, 3300, 255},
        {Ctl::Label, u"Label5", u"区  号", 240, 1440, 840, 255},
        {Ctl::Text, u"Text1(1)", u"", 1200, 1320, 1335, 375},
        {Ctl::Label, u"Label6", u"如北京为010或0086-10", 2640, 1440, 2160, 255},
        {Ctl::Label, u"Label7", u"电话", 5040, 1440, 480, 255},
        {Ctl::Text, u"Text1(2)", u"", 5520, 1320, 1695, 375},
        {Ctl::Label, u"Label8", u"公司地址", 240, 1920, 840, 255},
        {Ctl::Text, u"Text1(3)", u"", 1200, 1920, 3495, 375},
        {Ctl::Label, u"Label9", u"省/市", 4920, 2040, 600, 255},
        {Ctl::Text, u"Text1(4)", u"", 5520, 1920, 975, 375},
        {Ctl::Label, u"Label10", u"市/县", 6720, 2040, 600, 255},
        {Ctl::Text, u"Text1(5)", u"", 7320, 1920, 975, 375},
        {Ctl::Label, u"Label11", u"联系人", 240, 2520, 840, 255},
        {Ctl::Text, u"Text1(6)", u"", 1200, 2520, 1575, 375},
        {Ctl::Label, u"Label12", u"传真", 3120, 2640, 480, 255},
        {Ctl::Text, u"Text1(7)", u"", 3600, 2520, 1695, 375},
        {Ctl::Label, u"Label13", u"手  机", 240, 3120, 840, 255},
        {Ctl::Text, u"Text1(8)", u"", 1200, 3120, 1815, 375},
        {Ctl::Label, u"Label14", u"邮编", 3360, 3240, 600, 255},
        {Ctl::Text, u"Text1(9)", u"", 3960, 3120, 375, 375},
        {Ctl::Text, u"Text1(10)", u"", 4560, 3120, 375, 375},
        {Ctl::Text, u"Text1(11)", u"", 5160, 3120, 375, 375},
        {Ctl::Text, u"Text1(12)", u"", 5760, 3120, 375, 375},
        {Ctl::Text, u"Text1(13)", u"", 6360, 3120, 375, 375},
        {Ctl::Text, u"Text1(14)", u"", 6960, 3120, 375, 375},
        {Ctl::Label, u"Label15", u"电子邮件", 240, 3720, 840, 255},
        {Ctl::Text, u"Text1(15)", u"", 1200, 3720, 3135, 375},
        {Ctl::Label, u"Label16", u"备注", 4680, 3720, 480, 255},
        {Ctl::Text, u"Text1(16)", u"", 5280, 3720, 2895, 975},
        {Ctl::Label, u"Label17", u"国   家", 240, 4440, 840, 255},
        {Ctl::Text, u"Text1(17)", u"", 1200, 4320, 2655, 375},
        {Ctl::Text, u"Text1(18)", u"", 0, 0, 375, 375},
        {Ctl::Label, u"Label18", u"注：*必须输入", 360, 4920, 1800, 255},

        {Ctl::Button, u"Command1", u"保存(&S)", 2160, 6480, 1095, 495},
        {Ctl::Button, u"Command4", u"取消(&C)", 3720, 6480, 1215, 495},
        {Ctl::Button, u"Command5", u"退出(&X)", 5280, 6480, 1215, 495},
    });

    // Boxes and buttons in 宋体 10.5, the heading and the mark in 宋体 12.
    for (const QString &name : boxNames())
        setSongFont(box(name), FontPoints);
    for (const char16_t *b : {u"Command1", u"Command4", u"Command5"})
        setSongFont(button(QString::fromUtf16(b)), FontPoints);
    setSongFont(label(QStringLiteral("Label3")), 12);
    setForeColour(label(QStringLiteral("Label3")), Qt::red);
    // The code box is never typed into; CheckCustomerBoxes writes it at each save.
    box(boxName(CustomerColumn::Code))->hide();

    MakeTallRemarkBox(box(boxName(CustomerColumn::Remark)));

    // Enter walks the boxes in column order to 保存; the Down arrow goes back one box.
    for (int k = 0; k < CustomerColumn::Country; ++k)
        addEnterLink(boxName(k), boxName(k + 1));
    // The loop above stops before Country, which links to 保存 instead; the hidden code box after it
    // gets no link.
    addEnterLink(boxName(CustomerColumn::Country), QStringLiteral("Command1"));
    // From box 1 up to the box before Country, Down moves back one; the name box and the country
    // box have no Down link.
    for (int k = 1; k < CustomerColumn::Country; ++k)
        addDownLink(boxName(k), boxName(k - 1));

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &Khsz1::save);
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &Khsz1::clearBoxes);
    // 退出 unloads the window without saving.
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, &Form::unloadForm);
}

void Khsz1::onLoad()
{
    // Applied on each load; clearBoxes empties these boxes again, starting texts included.
    for (const InitialText &t : InitialTexts)
        box(boxName(t.column))->setText(QString::fromUtf16(t.text));
}

void Khsz1::onActivate()
{
    // Each activation puts the caret back in the company name box.
    box(boxName(CustomerColumn::Name))->setFocus(Qt::OtherFocusReason);
}

void Khsz1::clearBoxes()
{
    // All 19 boxes are emptied, the hidden code box and the starting texts included.
    for (const QString &name : boxNames())
        box(name)->clear();
}

void Khsz1::save()
{
    // A failed check has already been shown to the user; nothing is opened or written.
    if (!CheckCustomerBoxes(this, CustomerWindow::Add, boxNames()))
        return;

    // Texts by column position, as AddCustomerRecord takes them; the code box now holds the
    // initials just computed.
    QStringList texts;
    for (const QString &name : boxNames())
        texts.append(box(name)->text());

    // A connection of this save's own, for the duplicate test and the add.
    const std::unique_ptr<Database> db = openWindowDatabase(mainDatabasePath());
    if (!db)
        return; // told already; the typed values stay
    bool duplicate = false;
    // The duplicate test and the add run together; a failing status means neither wrote anything.
    if (const Status s = AddCustomerRecord(*db, texts, duplicate); !s.ok()) {
        // Nothing was stored: the boxes keep what was typed.
        MessageBox::show(QStringLiteral("添加失败：%1").arg(DatabaseWriteFailureText(db->path(), s.message())),
                         windowTitle(), Buttons::Ok, Icon::Critical);
        return;
    }
    // A duplicate writes nothing; the typed values stay and the caret returns to the name so it
    // can be changed.
    if (duplicate) {
        MessageBox::show(QStringLiteral("此客户已存在！"), QStringLiteral("提示窗口"), Buttons::Ok, Icon::None);
        box(boxName(CustomerColumn::Name))->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only after a real add are the boxes emptied and entry restarted at the name.
    clearBoxes();
    RestartEntryAt(this, boxNames(), boxName(CustomerColumn::Name));
}

} // namespace prdx
