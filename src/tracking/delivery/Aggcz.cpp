/*
 * The 按规格查找 window searches order lines by 规格, 单号, 产品名称 and 备注一 and shows them in a grid. Loading
 * opens the order line table of the main database and binds the grid to it. 查 找 turns the four
 * boxes into contains-criteria and hands them to SearchOrderLines. 刷新 shows every line again, and
 * 退出 unloads the form. Focus returns to the 规格 box when the window is activated and at each
 * search.
 */
#include "tracking/delivery/Aggcz.h"

#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowNames.h"
#include "tracking/delivery/LineSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

Aggcz::Aggcz()
    : Form(window::Aggcz)
{
    setWindowTitle(QStringLiteral("按规格查找"));
    setClientSizeTwips(9135, 6360);
    setBackColour(this, Qt::white);

    // Each row gives the control's kind, name and caption, then its place and size. The numbers
    // are in twips, like the client size above. A trailing value, where present, is the font size.
    build({
        {Ctl::Label, u"Label1", u"请输入规格", 120, 360, 1455, 375, 14.25},
        {Ctl::Text, u"Text1", u"", 1680, 240, 1575, 495},
        {Ctl::Label, u"Label2", u"单号", 3480, 360, 600, 255, SongPoints},
        {Ctl::Text, u"Text2", u"", 4080, 240, 1455, 495, SongPoints},
        {Ctl::Label, u"Label3", u"产品名称", 360, 960, 1215, 255, SongPoints},
        {Ctl::Text, u"Text3", u"", 1680, 960, 1695, 495, SongPoints},
        {Ctl::Label, u"Label4", u"备注一", 3480, 960, 960, 255, SongPoints},
        {Ctl::Text, u"Text4", u"", 4560, 840, 1575, 615, SongPoints},
        {Ctl::Button, u"Command2", u"查 找(&F)", 6960, 120, 975, 615, SongPoints},
        {Ctl::Button, u"Command1", u"刷新(&R)", 8040, 120, 975, 615, SongPoints},
        {Ctl::Grid, u"DataGrid1", nullptr, 120, 1680, 8655, 3855},
        {Ctl::Button, u"Command3", u"退出（&X)", 7560, 5640, 1215, 615, SongPoints},
    });

    // Enter in the 规格 box only goes to 查 找; Enter there searches.
    setEnterLinks({{QStringLiteral("Text1"), QStringLiteral("Command2")}});

    connect(at<QPushButton>(QStringLiteral("Command2")), &QPushButton::clicked, this, &Aggcz::search);
    // Refresh reads none of the criteria boxes; only the 规格 box is passed along with the table.
    connect(at<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { ShowEveryOrderLine(m_table, at<QLineEdit>(QStringLiteral("Text1"))); });
    connect(at<QPushButton>(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { unloadForm(); });
}

Aggcz::~Aggcz() = default;

void Aggcz::onLoad()
{
    // The table must be open before the grid is bound to it. The columns are fitted only after
    // binding has set them: mc first, bh last.
    m_table.open(mainDatabasePath(), OrderLineTable);
    m_table.bindGrid(at<DataGrid>(QStringLiteral("DataGrid1")),
                     OrderLineGridColumns({u"mc", u"gg", u"sl", u"jhq", u"czr", u"bz", u"bh"}));
    FitOrderLineColumns(at<DataGrid>(QStringLiteral("DataGrid1")));
}

void Aggcz::onActivate()
{
    // Activation always puts the cursor in 规格, so typing can start at once.
    at<QLineEdit>(QStringLiteral("Text1"))->setFocus(Qt::OtherFocusReason);
}

void Aggcz::search()
{
    auto text = [this](const char16_t *box) { return at<QLineEdit>(QString::fromUtf16(box))->text(); };
    OrderLineCriteria criteria;
    // The boxes map to fields out of their on-screen order: Text2 is bh and Text4 is bz1. For
    // example, typing M8 in 规格 gives the criterion "gg contains M8".
    criteria.contains = {{QStringLiteral("gg"), text(u"Text1")},
                         {QStringLiteral("bz1"), text(u"Text4")},
                         {QStringLiteral("bh"), text(u"Text2")},
                         {QStringLiteral("mc"), text(u"Text3")}};
    QLineEdit *spec = at<QLineEdit>(QStringLiteral("Text1"));
    // Focus is set before the search. The 规格 box is also given to SearchOrderLines, together with
    // the no-match question and the 客户查询 caption.
    spec->setFocus(Qt::OtherFocusReason);
    const LineSearchOutcome outcome = SearchOrderLines(
        m_table, criteria, spec, QStringLiteral("没有查询到规格，是否重新查询？"), QStringLiteral("客户查询"));
    // Nothing found and the boxes kept: the next try starts from 查 找.
    if (outcome == LineSearchOutcome::NothingFoundNo)
        at<QPushButton>(QStringLiteral("Command2"))->setFocus(Qt::OtherFocusReason);
}

} // namespace prdx
