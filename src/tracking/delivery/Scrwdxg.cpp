#include "tracking/delivery/Scrwdxg.h"

#include "common/Dates.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "reference/DeleteCurrentRecord.h"
#include "tracking/OrderLineBuffer.h"
#include "tracking/delivery/LineSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString Title = QStringLiteral("生产任务单修改");
const QString DateBox = QStringLiteral("Text6");
const QString DateField = QStringLiteral("jhq");

// Each box and the field of the line it shows and 保存 writes, in the order
// of the writing.
constexpr std::pair<const char16_t *, const char16_t *> Boxes[] = {
    {u"Text1", u"bh"},  {u"Text2", u"mc"},  {u"Text3", u"gg"}, {u"Text4", u"dw"},  {u"Text5", u"sl"},
    {u"Text6", u"jhq"}, {u"Text7", u"czr"}, {u"Text8", u"bz"}, {u"Text9", u"bz2"}, {u"Text10", u"bz3"},
};

QString name(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

Scrwdxg::Scrwdxg()
    : Form(window::Scrwdxg)
    , m_manager(this, [this] { loadOrderLine(); })
{
    setWindowTitle(Title);
    // A sizable border: the window may be enlarged; the controls stay put.
    resize(px(12600), px(7305));

    build({
        {Ctl::Label, u"Label1", u"编号", 240, 720, 600, 255, SongPoints},
        {Ctl::Text, u"Text1", u"", 840, 600, 1335, 495, SongPoints},
        {Ctl::Label, u"Label2", u"名称", 2280, 720, 600, 255, SongPoints},
        {Ctl::Text, u"Text2", u"", 3000, 600, 1335, 495, SongPoints},
        {Ctl::Label, u"Label3", u"规格", 4440, 720, 600, 255, SongPoints},
        {Ctl::Text, u"Text3", u"", 5040, 600, 1335, 495, SongPoints},
        {Ctl::Label, u"Label9", u"颜色", 6480, 720, 600, 255, SongPoints},
        {Ctl::Text, u"Text9", u"", 7080, 600, 1215, 495, SongPoints},
        {Ctl::Label, u"Label4", u"单位", 240, 1320, 600, 255, SongPoints},
        {Ctl::Text, u"Text4", u"", 840, 1200, 975, 495, SongPoints},
        {Ctl::Label, u"Label5", u"数量", 2040, 1320, 600, 255, SongPoints},
        {Ctl::Text, u"Text5", u"", 2640, 1200, 1095, 495, SongPoints},
        {Ctl::Label, u"Label6", u"交货期", 3840, 1320, 840, 255, SongPoints},
        {Ctl::Text, u"Text6", u"", 4680, 1200, 1455, 495, SongPoints},
        {Ctl::Label, u"Label7", u"操作人", 6240, 1320, 840, 255, SongPoints},
        {Ctl::Text, u"Text7", u"", 7080, 1200, 1335, 495, SongPoints},
        {Ctl::Label, u"Label8", u"备注", 240, 1920, 600, 255, SongPoints},
        {Ctl::Text, u"Text8", u"", 840, 1800, 1815, 495, SongPoints},
        {Ctl::Label, u"Label10", u"备注一", 2760, 1920, 840, 255, SongPoints},
        {Ctl::Text, u"Text10", u"", 3600, 1800, 2535, 495, SongPoints},
        {Ctl::Button, u"Command1", u"修改(&M)", 1560, 2520, 1095, 495, SongPoints},
        {Ctl::Button, u"Command4", u"保存(&S)", 2880, 2520, 1095, 495, SongPoints},
        {Ctl::Button, u"Command3", u"取消(&C)", 4200, 2520, 1095, 495, SongPoints},
        {Ctl::Button, u"Command2", u"删除(&D)", 5400, 2520, 975, 495, SongPoints},
        {Ctl::Button, u"Command5", u"退出(&X)", 6480, 2520, 975, 495, SongPoints},
        {Ctl::Grid, u"DataGrid1", nullptr, 1320, 3120, 10455, 3615},
    });

    // The buttons are always enabled; only the boxes follow the mode. 修改 does
    // not remember the line, 取消 keeps the boxes as they are, and 保存 stays
    // on the saved line.
    m_manager.modes = RecordModes{{}, {}, {}, {}, {}, {}};
    for (const auto &[box, field] : Boxes)
        m_manager.modes.boxes.append(name(box));
    m_manager.flow = {false, false, false};

    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { m_manager.modify(); });
    connect(at<QPushButton>(QStringLiteral("Command4")), &QPushButton::clicked, this, &Scrwdxg::save);
    connect(at<QPushButton>(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { m_manager.cancel(); });
    connect(at<QPushButton>(QStringLiteral("Command2")), &QPushButton::clicked, this, &Scrwdxg::remove);
    connect(at<QPushButton>(QStringLiteral("Command5")), &QPushButton::clicked, this, [this] { unloadForm(); });
    // Choosing a row shows it, also while editing: what was typed is gone.
    connect(at<DataGrid>(QStringLiteral("DataGrid1")), &DataGrid::rowChosen, this, &Scrwdxg::loadOrderLine);
}

Scrwdxg::~Scrwdxg() = default;

void Scrwdxg::onLoad()
{
    m_table.open(mainDatabasePath(), OrderLineTable);
    m_table.bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")),
                     OrderLineGridColumns({u"xtbh", u"bh", u"mc", u"gg", u"dw", u"sl", u"jhq", u"czr", u"bz"}));
    FitOrderLineColumns(at<DataGrid>(QStringLiteral("DataGrid1")));
    m_manager.start(&m_table.records());
}

void Scrwdxg::loadOrderLine()
{
    const bool any = m_table.isOpen() && lines().hasCurrent();
    for (const auto &[box, field] : Boxes) {
        const QString text = any ? lines().text(name(field)) : QString();
        at<QLineEdit>(name(box))->setText(name(field) == DateField ? DisplayDate(text) : text);
    }
}

void Scrwdxg::save()
{
    if (!m_table.isOpen() || !lines().hasCurrent())
        return; // an empty table has no line to write into
    // The delivery date is checked before anything is written: a text that is
    // no date would drop the line out of every delivery-date search.
    QLineEdit *dateBox = at<QLineEdit>(DateBox);
    QVariant date;
    if (!dateBox->text().trimmed().isEmpty()) {
        const QDate d = ParseDate(dateBox->text());
        if (!d.isValid()) {
            MessageBox::show(QStringLiteral("交货期不是有效的日期"), Title, Buttons::Ok, Icon::Information);
            dateBox->setFocus(Qt::OtherFocusReason);
            return;
        }
        date = StoredDate(d);
    }
    std::vector<std::pair<QString, QVariant>> fields;
    for (const auto &[box, field] : Boxes) {
        const QString f = name(field);
        if (f == DateField) {
            fields.emplace_back(f, date);
            continue;
        }
        const QString text = at<QLineEdit>(name(box))->text();
        // An empty box over a field without a value leaves it without one.
        if (text.isEmpty() && lines().field(f).isNull())
            continue;
        fields.emplace_back(f, text);
    }
    m_manager.save(fields);
}

void Scrwdxg::remove()
{
    if (!m_table.isOpen())
        return;
    DeleteCurrentRecord(lines(), QStringLiteral("是否确定删除当前记录?"), QStringLiteral("生产管理,信息提示"),
                        Icon::Question, m_manager.remembered(), [this] { loadOrderLine(); });
}

} // namespace prdx
