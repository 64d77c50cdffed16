#include "tracking/reprint/Scrwdcd.h"

#include "orders/common/OrderDefaults.h"
#include "orders/common/OrderPageLayout.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintAndTell.h"
#include "platform/ui/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

const QString NumberBox = QStringLiteral("Text39");
const QString Grid = QStringLiteral("DataGrid1");
const QString CountBox = QStringLiteral("Text83");
const QString FindTitle = QStringLiteral("生产任务单查询");
const QString DatabaseTitle = QStringLiteral("数据库错误");

// Geometry of the rows, twips.
constexpr int RowTop = 3240;
constexpr int RowPitch = 360;
constexpr int RowHeight = 375;
constexpr double Song = SongPoints;

// The seven cells of a row: left, width and font (0: the window's own).
struct RowCell
{
    int left;
    int width;
    double font;
};
constexpr RowCell RowCells[] = {
    {960, 1335, 12},    {2280, 1455, 12}, {3720, 735, 0},  {4440, 735, 12},
    {5160, 1455, Song}, {6600, 855, 12},  {7440, 975, 12},
};

void tellFailure(const Status &s, const QString &what)
{
    if (!s)
        MessageBox::show(what + s.message(), DatabaseTitle, Buttons::Ok, Icon::Critical);
}

} // namespace

Scrwdcd::Scrwdcd()
    : Form(window::Scrwdcd)
{
    setWindowTitle(QStringLiteral("生产任务单重打"));
    buildLayout();

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &Scrwdcd::find);
    connect(button(QStringLiteral("Command20")), &QPushButton::clicked, this, &Scrwdcd::print);
    connect(button(QStringLiteral("Command21")), &QPushButton::clicked, this, [this] { unloadForm(); });
    setEnterChain({NumberBox, QStringLiteral("Command1")});
}

Scrwdcd::~Scrwdcd()
{
    // The grid lets go of its lines before they go, and they before their connection.
    // Nullable: nothing may throw while the window goes.
    if (auto *grid = control<DataGrid>(Grid))
        grid->bind(nullptr);
    m_lines.reset();
}

void Scrwdcd::buildLayout()
{
    setClientSizeTwips(10095, 7755);
    setBackColour(this, Qt::white);

    // The frame of the head row and of the row numbers, under the controls.
    build({
        {Ctl::HLine, u"Line1", u"", 360, 2820, 8070, 15},
        {Ctl::HLine, u"Line2", u"", 360, 3195, 8070, 15},
        {Ctl::VLine, u"Line3", u"", 360, 2820, 15, 4050},
        {Ctl::VLine, u"Line4", u"", 945, 2820, 15, 4050},
    });

    build({
        {Ctl::Label, u"Label21", u"请输入生产任务单的单号", 120, 240, 2400, 255, Song},
        {Ctl::Text, u"Text39", u"", 2520, 240, 1455, 375, Song},
        {Ctl::Button, u"Command1", u"查找(&F)", 4080, 120, 1455, 495, Song},
        {Ctl::Grid, u"DataGrid1", u"", 120, 720, 4335, 855},
        {Ctl::Text, u"Text46", u"", 2400, 1680, 4935, 495, 12, CtlFlag::CentreText | CtlFlag::ReadOnly},
        {Ctl::Label, u"Label18", u"单号", 600, 2400, 495, 255, Song},
        {Ctl::Text, u"Text25", u"", 1080, 2280, 1095, 375, Song, CtlFlag::ReadOnly},
        {Ctl::Label, u"Label19", u"生产任务单", 4320, 2280, 1095, 255, Song},
        {Ctl::Label, u"Label22", u"发单日期", 6360, 2400, 855, 255, Song},
        {Ctl::Text, u"Text75", u"", 7320, 2280, 1095, 375, 0, CtlFlag::ReadOnly},
        {Ctl::Label, u"Label1", u"编号", 480, 2880, 495, 255, Song},
        {Ctl::Label, u"Label2", u"名称", 1440, 2880, 495, 255, Song},
        {Ctl::Label, u"Label3", u"规格", 2760, 2880, 495, 255, Song},
        {Ctl::Label, u"Label4", u"单位", 3840, 2880, 495, 255, Song},
        {Ctl::Label, u"Label5", u"数量", 4560, 2880, 495, 255, Song},
        {Ctl::Label, u"Label6", u"交货期", 5400, 2880, 735, 255, Song},
        {Ctl::Label, u"Label7", u"操作人", 6720, 2880, 735, 255, Song},
        {Ctl::Label, u"Label8", u"备注", 7560, 2880, 495, 255, Song},
    });

    for (int k = 1; k <= ReprintRowCount; ++k) {
        const int top = RowTop + RowPitch * (k - 1);
        buildControl(this, {Ctl::Label, QStringLiteral("Label%1").arg(30 + k), QString::number(k), 600, top + 120, 315,
                            255, Song});
        const QStringList boxes = ReprintRowBoxes(k);
        for (qsizetype c = 0; c < boxes.size(); ++c) {
            const RowCell &cell = RowCells[c];
            buildControl(
                this, {Ctl::Text, boxes[c], u"", cell.left, top, cell.width, RowHeight, cell.font, CtlFlag::ReadOnly});
        }
    }

    build({
        {Ctl::Label, u"Label23", u"发单人", 6240, 7080, 735, 255, Song},
        {Ctl::Text, u"Text32", u"", 7080, 6960, 1335, 375, Song, CtlFlag::ReadOnly},
        {Ctl::Button, u"Command20", u"打印(&P)", 8640, 2880, 1095, 615, Song},
        {Ctl::Button, u"Command21", u"退出(&X)", 8640, 3840, 1095, 615, Song},
        // The number of lines that the last find found.
        {Ctl::Text, u"Text83", u"", 0, 0, 1095, 375, 0, CtlFlag::Hidden | CtlFlag::ReadOnly},
    });
}

void Scrwdcd::onLoad()
{
    // The header of the first stored line and the company name, each read
    // alone; an empty table leaves its boxes empty, a failure is told.
    m_db = openWindowDatabase(mainDatabasePath());
    if (!m_db)
        return;
    QString company;
    tellFailure(ReadFirstCompanyName(*m_db, company), QStringLiteral("读不出本公司设置，抬头空着："));
    box(QStringLiteral("Text46"))->setText(company);
    ReprintLine first;
    tellFailure(ReadFirstOrderLine(*m_db, first), QStringLiteral("读不出生产任务单，表头空着："));
    showHeader(first);
}

void Scrwdcd::onActivate()
{
    box(NumberBox)->setFocus(Qt::OtherFocusReason);
}

void Scrwdcd::showHeader(const ReprintLine &line)
{
    box(QStringLiteral("Text25"))->setText(line.number);
    box(QStringLiteral("Text75"))->setText(line.issueDate);
    box(QStringLiteral("Text32"))->setText(line.issuer);
}

void Scrwdcd::showRow(int k, const ReprintRow &row)
{
    const QStringList boxes = ReprintRowBoxes(k);
    const QString values[] = {row.name, row.spec, row.unit, row.quantity, row.delivery, row.operatorName, row.remark};
    for (qsizetype c = 0; c < boxes.size(); ++c)
        box(boxes[c])->setText(values[c]);
}

void Scrwdcd::find()
{
    QLineEdit *number = box(NumberBox);
    if (number->text().isEmpty()) {
        MessageBox::show(QStringLiteral("请输入送货单单号！"), QStringLiteral("信息提示"), Buttons::Ok,
                         Icon::Information);
        number->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_db) {
        MessageBox::show(QStringLiteral("没有数据库连接，无法查询。"), DatabaseTitle, Buttons::Ok, Icon::Critical);
        return;
    }
    std::unique_ptr<RecordSet> found;
    if (const Status s = FindOrderLines(*m_db, number->text(), found); !s) {
        tellFailure(s, QStringLiteral("查询失败："));
        return;
    }
    number->setFocus(Qt::OtherFocusReason);

    const int count = found->recordCount();
    if (count == 0) {
        // The header and the rows keep the order they show, so that a print
        // never mixes two orders. A grid that showed an earlier find shows
        // every line again.
        if (MessageBox::show(QStringLiteral("没有查询到您所要的生产任务单，是否重新查询？"), FindTitle, Buttons::YesNo,
                             Icon::Question, 0) == Answer::Yes) {
            number->clear();
            number->setFocus(Qt::OtherFocusReason);
        }
        if (m_lines)
            tellFailure(m_lines->setSource(QString()), QStringLiteral("查询失败："));
        return;
    }

    // The page has ten rows: the first ten lines fill them, the rest are only counted.
    const int shown = qMin(count, ReprintRowCount);
    ReprintLine line;
    found->moveFirst();
    for (int k = 1; k <= shown; ++k) {
        if (k > 1)
            found->moveNext();
        line = ReprintLineOf(*found);
        showRow(k, line.row);
    }
    for (int k = shown + 1; k <= ReprintRowCount; ++k)
        showRow(k, {});
    // The header is that of the line in the last filled row.
    showHeader(line);
    box(CountBox)->setText(QString::number(count));

    at<DataGrid>(Grid)->bind(found.get(), {{QStringLiteral("bh"), QStringLiteral("编号")},
                                           {QStringLiteral("mc"), QStringLiteral("名称")},
                                           {QStringLiteral("gg"), QStringLiteral("规格")}});
    m_lines = std::move(found);

    if (count > ReprintRowCount)
        MessageBox::show(QStringLiteral("该单号共有%1行，只显示前10行").arg(count), FindTitle, Buttons::Ok,
                         Icon::Information);
    number->setFocus(Qt::OtherFocusReason);
}

ReprintPageData Scrwdcd::pageData() const
{
    ReprintPageData page;
    page.heading = box(QStringLiteral("Text46"))->text();
    page.orderNumber = box(QStringLiteral("Text25"))->text();
    page.issueDate = box(QStringLiteral("Text75"))->text();
    page.issuer = box(QStringLiteral("Text32"))->text();
    for (int k = 1; k <= ReprintRowCount; ++k) {
        const QStringList b = ReprintRowBoxes(k);
        page.rows[size_t(k - 1)] = {box(b[0])->text(), box(b[1])->text(), box(b[2])->text(), box(b[3])->text(),
                                    box(b[4])->text(), box(b[5])->text(), box(b[6])->text()};
    }
    return page;
}

void Scrwdcd::print()
{
    // One page, one document of its own, from the boxes as they are; nothing
    // is read or written, no box changes and the focus stays where it is.
    const ReprintPageData page = pageData();
    (void)PrintAndTell({ReprintPageItems(page)}, QStringLiteral("生产任务单重打"), OrderDocumentName(page.orderNumber));
}

} // namespace prdx
