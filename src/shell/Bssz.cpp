/*
 * Shows and edits the own company's profile in the company table through eighteen boxes, which
 * ProfileFields pairs with the table's fields. That one list drives filling the boxes, the order
 * of the save checks, writing the boxes back, and the set of boxes RecordModes switches between
 * viewing and editing. onLoad opens the table and shows the current record in viewing mode. 修改
 * switches to editing and 保存 checks, writes and returns to viewing. 取消 returns to viewing and
 * re-reads the record, and 中文 and ENGLISH move to the first and the last record.
 */
#include "shell/Bssz.h"

#include "common/Text.h"

#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "tables/CompanyTable.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace prdx {

namespace {

// One field of the profile with its box and its save checks, in the order
// the save looks at them. limit 0: no length check. askName set: an optional
// field whose empty box asks AskLeaveEmpty; otherwise an empty box is refused.
struct ProfileField
{
    // box names the line edit; field names the table field that is read into it and written back
    // from it.
    const char16_t *box;
    const char16_t *field;
    int limit;
    // tooLong is shown for a box longer than limit; it is null where limit is 0.
    const char16_t *tooLong;
    // missing is set exactly in the rows without askName, and it is the refusal shown for an empty
    // box.
    const char16_t *missing;
    const char16_t *askName;
};

// This order is the order of the save's checks, not of the screen. For example, an empty 公司名称
// (Text1) is checked before an empty 省/市 (Text4), though Text4 sits higher on the window.
constexpr std::array<ProfileField, 18> ProfileFields{{
    {u"Text9", u"yb1", 1, u"邮编1不能大于1个字", u"请输入邮编", nullptr},
    {u"Text10", u"yb2", 1, u"邮编2不能大于1个字", u"请输入邮编", nullptr},
    {u"Text11", u"yb3", 1, u"邮编3不能大于1个字", u"请输入邮编", nullptr},
    {u"Text12", u"yb4", 1, u"邮编4不能大于1个字", u"请输入邮编", nullptr},
    {u"Text13", u"yb5", 1, u"邮编5不能大于1个字", u"请输入邮编", nullptr},
    {u"Text14", u"yb6", 1, u"邮编6不能大于1个字", u"请输入邮编", nullptr},
    {u"Text2", u"dzh", 50, u"地址不能大于50个字", u"请输入地址", nullptr},
    {u"Text1", u"gsmc", 50, u"公司名称不能大于50个字", u"请输入公司名称", nullptr},
    {u"Text7", u"lxr", 50, u"联系人不能大于50个字", u"请输入联系人", nullptr},
    {u"Text16", u"dhqh", 10, u"电话区号不能大于10个字", u"请输入电话区号", nullptr},
    {u"Text3", u"dh", 20, u"电话不能大于20个字", u"请输入电话", nullptr},
    {u"Text4", u"hp", 25, u"省/市不能大于25个字", u"请输入省/市", nullptr},
    {u"Text5", u"hc", 25, u"市/县不能大于25个字", u"请输入市/县", nullptr},
    {u"Text6", u"chzh", 20, u"传真不能大于20个字", nullptr, u"传真"},
    {u"Text8", u"sj", 20, u"手机不能大于20个字", nullptr, u"手机"},
    {u"Text17", u"dzyj", 50, u"电子邮件不能大于50个字", nullptr, u"电子邮件"},
    {u"Text15", u"bzh", 0, nullptr, nullptr, u"备注"},
    {u"Text18", u"dhhqh", 30, u"国家不能大于30个字", nullptr, u"国家"},
}};

QString text(const char16_t *s)
{
    // A null entry becomes an empty QString, so rows with no message or ask name pass empty text
    // to the checks.
    return s ? QString::fromUtf16(s) : QString();
}

const QString &lengthTitle()
{
    // Built once on first use and shared by the length checks and the no-record message.
    static const QString t = QStringLiteral("本公司设置,信息提示");
    return t;
}

} // namespace

Bssz::Bssz()
    : Form(window::Bssz)
{
    setWindowTitle(QStringLiteral("本公司设置"));
    setClientSizeTwips(9030, 7365);
    setBackColour(this, Qt::white);

    constexpr double Song = SongPoints;
    build({
        // The ruled table: rules between the rows and around the boxes.
        {Ctl::HLine, u"Line1", nullptr, 120, 120, 8640, 15},
        {Ctl::HLine, u"Line2", nullptr, 120, 720, 8640, 15},
        {Ctl::HLine, u"Line3", nullptr, 120, 1200, 8640, 15},
        {Ctl::HLine, u"Line4", nullptr, 120, 1680, 8640, 15},
        {Ctl::HLine, u"Line5", nullptr, 120, 2160, 8640, 15},
        {Ctl::HLine, u"Line6", nullptr, 120, 2640, 4875, 15},
        {Ctl::HLine, u"Line7", nullptr, 120, 3120, 4875, 15},
        {Ctl::HLine, u"Line8", nullptr, 120, 3600, 8640, 15},
        {Ctl::HLine, u"Line9", nullptr, 120, 4080, 8640, 15},
        {Ctl::HLine, u"Line10", nullptr, 120, 4680, 8655, 15},
        {Ctl::VLine, u"Line11", nullptr, 120, 120, 15, 4560},
        {Ctl::VLine, u"Line12", nullptr, 1320, 120, 15, 4560},
        {Ctl::VLine, u"Line13", nullptr, 8760, 120, 15, 4560},
        {Ctl::VLine, u"Line14", nullptr, 4995, 720, 15, 2880},
        {Ctl::VLine, u"Line15", nullptr, 6660, 720, 15, 480},
        {Ctl::VLine, u"Line16", nullptr, 2820, 1680, 15, 480},

        {Ctl::Label, u"Label1", u"邮    编", 240, 330, 1080, 255},
        {Ctl::Text, u"Text9", nullptr, 1440, 240, 375, 375, Song},
        {Ctl::Text, u"Text10", nullptr, 1920, 240, 375, 375, Song},
        {Ctl::Text, u"Text11", nullptr, 2400, 240, 375, 375, Song},
        {Ctl::Text, u"Text12", nullptr, 2880, 240, 375, 375, Song},
        {Ctl::Text, u"Text13", nullptr, 3360, 240, 375, 375, Song},
        {Ctl::Text, u"Text14", nullptr, 3840, 240, 375, 375, Song},

        {Ctl::Label, u"Label2", u"公司地址", 240, 930, 1080, 255},
        {Ctl::Text, u"Text2", nullptr, 1440, 840, 3495, 375, Song},
        {Ctl::Label, u"Label3", u"省/市", 5100, 930, 660, 255},
        {Ctl::Text, u"Text4", nullptr, 5760, 840, 855, 375, Song},
        {Ctl::Label, u"Label4", u"市/县/区", 6720, 930, 900, 255},
        {Ctl::Text, u"Text5", nullptr, 7680, 840, 975, 375, Song},

        {Ctl::Label, u"Label5", u"公司名称", 240, 1410, 1080, 255},
        {Ctl::Text, u"Text1", nullptr, 1440, 1320, 3495, 375, Song},
        {Ctl::Label, u"Label6", u"如为个人则为姓名(个人):例张三(个人)", 5100, 1410, 3600, 255},

        {Ctl::Label, u"Label7", u"联系  人", 240, 1890, 1080, 255},
        {Ctl::Text, u"Text7", nullptr, 1440, 1800, 1335, 375, Song},
        {Ctl::Label, u"Label8", u"区   号", 2880, 1890, 720, 255},
        {Ctl::Text, u"Text16", nullptr, 3600, 1800, 1335, 375, Song},
        {Ctl::Label, u"Label9", u"如北京为010或0086-10", 5100, 1890, 3600, 255},

        {Ctl::Label, u"Label10", u"电    话", 240, 2370, 1080, 255},
        {Ctl::Text, u"Text3", nullptr, 1440, 2280, 1215, 375, Song},
        {Ctl::Label, u"Label11", u"备注", 5100, 2370, 720, 255},
        {Ctl::Text, u"Text15", nullptr, 6000, 2280, 2535, 1215},

        {Ctl::Label, u"Label12", u"传    真", 240, 2850, 1080, 255},
        {Ctl::Text, u"Text6", nullptr, 1440, 2760, 1215, 375, Song},
        {Ctl::Label, u"Label13", u"手   机", 240, 3330, 1080, 255},
        {Ctl::Text, u"Text8", nullptr, 1440, 3240, 1455, 375, Song},
        {Ctl::Label, u"Label14", u"电子邮件", 240, 3810, 1080, 255},
        {Ctl::Text, u"Text17", nullptr, 1440, 3720, 4095, 375, Song},
        {Ctl::Label, u"Label15", u"国    家", 240, 4290, 1080, 255},
        {Ctl::Text, u"Text18", nullptr, 1440, 4200, 4095, 375, Song},

        {Ctl::Button, u"Command1", u"修改(&M)", 600, 5160, 1335, 495, Song},
        {Ctl::Button, u"Command4", u"保存(&S)", 2220, 5160, 1335, 495, Song},
        {Ctl::Button, u"Command3", u"取消(&C)", 3840, 5160, 1335, 495, Song},
        {Ctl::Button, u"Command5", u"退出(&X)", 5460, 5160, 1335, 495, Song},
        {Ctl::Button, u"Command2", u"ENGLISH(&E)", 7080, 5160, 1335, 495, Song},
        {Ctl::Button, u"Command6", u"中文(&Z)", 600, 5880, 1335, 495, Song},
    });
    // Runs after build because it acts on the built box. Text15, the 备注 box, is the only box that
    // spans several rows (1215 twips high against 375).
    MakeTallRemarkBox(box(QStringLiteral("Text15")));

    // Enter walks the boxes in screen order, left to right and then down, and from the last box,
    // 国家, to 保存. Text15 (备注) is in no link.
    setEnterLinks({
        {QStringLiteral("Text9"), QStringLiteral("Text10")},
        {QStringLiteral("Text10"), QStringLiteral("Text11")},
        {QStringLiteral("Text11"), QStringLiteral("Text12")},
        {QStringLiteral("Text12"), QStringLiteral("Text13")},
        {QStringLiteral("Text13"), QStringLiteral("Text14")},
        {QStringLiteral("Text14"), QStringLiteral("Text2")},
        {QStringLiteral("Text2"), QStringLiteral("Text4")},
        {QStringLiteral("Text4"), QStringLiteral("Text5")},
        {QStringLiteral("Text5"), QStringLiteral("Text1")},
        {QStringLiteral("Text1"), QStringLiteral("Text7")},
        {QStringLiteral("Text7"), QStringLiteral("Text16")},
        {QStringLiteral("Text16"), QStringLiteral("Text3")},
        {QStringLiteral("Text3"), QStringLiteral("Text6")},
        {QStringLiteral("Text6"), QStringLiteral("Text8")},
        {QStringLiteral("Text8"), QStringLiteral("Text17")},
        {QStringLiteral("Text17"), QStringLiteral("Text18")},
        {QStringLiteral("Text18"), QStringLiteral("Command4")},
    });

    // The eighteen profile boxes, in ProfileFields order, are the ones RecordModes switches
    // between viewing and editing.
    for (const ProfileField &f : ProfileFields)
        m_modes.boxes.append(text(f.box));
    // Command2 is "ENGLISH(&E)" here, not a delete button: it stays enabled in both modes.
    m_modes.remove.clear();

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] {
        // Editing is set before focus is moved, so the first box is already editable when it takes
        // the focus.
        m_modes.setEditing(this);
        m_modes.focusFirstBox(this);
    });
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &Bssz::save);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, &Bssz::cancel);
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, [this] { unloadForm(); });
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, [this] {
        // The move leaves the mode as it is, so in editing mode any unsaved typing is replaced by
        // the other record's values. Before onLoad has set m_records, the move is skipped and
        // every box is cleared.
        if (m_records)
            m_records->moveLast();
        showCurrentProfile();
    });
    connect(button(QStringLiteral("Command6")), &QPushButton::clicked, this, [this] {
        if (m_records)
            m_records->moveFirst();
        showCurrentProfile();
    });
}

Bssz::~Bssz() = default;

void Bssz::onLoad()
{
    // m_records points into m_table, so it is taken only after the table is open.
    m_table.open(mainDatabasePath(), CompanyTable::Name);
    m_records = &m_table.records();
    showCurrentProfile();
    m_modes.setViewing(this);
    setHelpTopic(QStringLiteral("Command1"), 12345);
}

void Bssz::showCurrentProfile()
{
    // With no record set or no current record, every box is emptied rather than keeping its old
    // text; an empty table shows eighteen blank boxes.
    const bool has = m_records && m_records->hasCurrent();
    for (const ProfileField &f : ProfileFields)
        box(text(f.box))->setText(has ? m_records->text(text(f.field)) : QString());
}

void Bssz::save()
{
    // Each box is finished, its length before its emptiness, before the next is looked at.
    QVector<FieldCheck> checks;
    for (const ProfileField &f : ProfileFields) {
        const QString name = text(f.box);
        // Only 备注 (Text15) has limit 0, so it alone gets no length check.
        if (f.limit > 0)
            checks.append({name, FieldCheck::TooLong, text(f.tooLong), f.limit, lengthTitle()});
        // The optional fields (传真, 手机, 电子邮件, 备注, 国家) get an ask-if-empty check. Every other field
        // gets a missing check, so an empty 地址, for example, is refused with 请输入地址.
        if (f.askName)
            checks.append({name, FieldCheck::AskIfEmpty, text(f.askName), 0, {}});
        else
            checks.append({name, FieldCheck::Missing, text(f.missing), 0, QStringLiteral("客户添加")});
    }
    // A check that fails stops the save here, before any field of the record is set.
    if (!RunChecks(this, checks, {{}, Icon::Information, QStringLiteral("警告")}))
        return;

    // This test comes after the box checks, so with no current record the user still goes through
    // every check before being told there is nothing to save.
    if (!m_records || !m_records->hasCurrent()) {
        MessageBox::show(QStringLiteral("没有可保存的本公司记录"), lengthTitle(), Buttons::Ok, Icon::Information);
        return;
    }
    // Each box's text passes through WithoutOuterBlanks before it is set. After a successful
    // update, showCurrentProfile puts what the record now holds back into the boxes.
    for (const ProfileField &f : ProfileFields)
        m_records->setField(text(f.field), WithoutOuterBlanks(box(text(f.box))->text()));
    if (const Status s = m_records->update(); !s.ok()) {
        // Nothing was stored: the window keeps what was typed and its mode.
        m_records->cancelUpdate();
        // The message names the database file's path and carries the failure's own text.
        MessageBox::show(DatabaseWriteFailureText(m_records->database()->path(), s.message()),
                         QStringLiteral("数据库错误"), Buttons::Ok, Icon::Critical);
        return;
    }
    // Viewing mode comes back only after a successful update; every earlier return leaves the
    // window in its current mode.
    m_modes.setViewing(this);
    showCurrentProfile();
}

void Bssz::cancel()
{
    // Leaving editing mode and re-reading the current record into the boxes is all a cancel does;
    // nothing is written.
    m_modes.setViewing(this);
    showCurrentProfile();
}

} // namespace prdx
