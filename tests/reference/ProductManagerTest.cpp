/*
 * Runs the same tests against both manager windows, "pmgg2" and "pmgg4", over three seeded pmgg
 * rows. A manager opens in viewing mode with its boxes disabled. Command1 unlocks them for
 * editing, Command4 saves, Command3 cancels, Command2 deletes after a confirmation and Command5
 * exits. expectShows compares every box in BoxColumns, and the date picker, with a stored row read
 * fresh from the table. ProductManagerLook checks each window's labels and where it opens.
 */
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace prdx::test {
namespace {

// Turns char16_t literals into QString so control names and field values can be written as u"…" in
// the tables below.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The boxes of the manager and the fields they show.
const std::pair<const char16_t *, int> BoxColumns[] = {
    {u"Text1", 1}, {u"Text2", 2}, {u"Text10", 3},  {u"Text3", 4},   {u"Text4", 5},
    {u"Text5", 6}, {u"Text6", 7}, {u"Text11", 10}, {u"Text12", 11},
};

class ProductManagerTest : public AppFixture, public ::testing::WithParamInterface<const char16_t *>
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Rows are stored in the order 1, 2, 3. Column 8 holds dates as yyyy-MM-dd, which
        // expectShows parses to compare with the picker.
        store({u"1", u"H1", u"澄屿软件", u"G1", u"箱", u"5", u"B1", u"张三", u"2023-12-31", u"CYRJ", u"E1", u"红"});
        store({u"2", u"H2", u"鑫达纸业", u"G2", u"个", u"6", u"B2", u"李四", u"2024-01-15", u"ZDZY", u"E2", u"蓝"});
        store({u"3", u"H3", u"长江", u"G3", u"件", u"7", u"B3", u"王五", u"2022-06-01", u"CJ", u"E3", u"绿"});
    }

    void store(std::initializer_list<const char16_t *> fields)
    {
        QVariantList v;
        for (const char16_t *f : fields)
            v.append(s(f));
        // Pads columns 12–19 with distinct texts so a save can be shown to leave the columns no
        // box shows untouched.
        for (int i = 12; i < 20; ++i)
            v.append(QStringLiteral("spare%1").arg(i));
        insert(QStringLiteral("pmgg"), v);
    }

    // GetParam is the window name, "pmgg2" or "pmgg4", so every TEST_P runs once per manager.
    Form *openManager() { return open(s(GetParam())); }

    static void enter(Form *f, const char16_t *name, const QString &text) { type(f, s(name), text); }
    static QString shown(Form *f, const char16_t *name) { return f->box(s(name))->text(); }
    static QDate pickerDate(Form *f) { return f->control<QDateEdit>(QStringLiteral("DTPicker1"))->date(); }
    static DataGrid *grid(Form *f) { return f->control<DataGrid>(QStringLiteral("DataGrid1")); }
    static bool enabled(Form *f, const char16_t *name) { return f->control<QWidget>(s(name))->isEnabled(); }
    // Whether Text1 is enabled serves as the mode flag: the boxes are enabled only while editing.
    static bool editing(Form *f) { return enabled(f, u"Text1"); }

    // The boxes show the stored product in row `row` (0-based) of pmgg.
    void expectShows(Form *f, int row)
    {
        // The table is read again on each call, so after a delete, row indexes refer to the rows
        // that remain.
        const auto stored = rows(QStringLiteral("pmgg"));
        ASSERT_LT(size_t(row), stored.size());
        for (const auto &[name, col] : BoxColumns)
            EXPECT_EQ(shown(f, name), stored[size_t(row)][col]) << s(name).toStdString();
        // Only the picker is compared for the date. Text7 is hidden and can hold the raw stored
        // text, as ATextThatIsNoDateShowsToday shows.
        EXPECT_EQ(pickerDate(f), QDate::fromString(stored[size_t(row)][8], u"yyyy-MM-dd"));
    }
};

TEST_P(ProductManagerTest, OpensOnTheFirstProductInViewing)
{
    Form *f = openManager();
    ASSERT_TRUE(f);
    expectShows(f, 0);
    EXPECT_EQ(pickerDate(f), QDate(2023, 12, 31));
    for (const auto &[name, col] : BoxColumns)
        EXPECT_FALSE(enabled(f, name)) << s(name).toStdString();
    for (const char16_t *b :
         {u"Command1", u"Command2", u"Command3", u"Command4", u"Command5", u"Command6", u"Command7"})
        EXPECT_TRUE(enabled(f, b));
    EXPECT_TRUE(enabled(f, u"DTPicker1"));
    EXPECT_FALSE(f->box(QStringLiteral("Text7"))->isVisible());
    EXPECT_FALSE(f->box(QStringLiteral("Text8"))->isVisible());
    auto *model = grid(f)->recordModel();
    ASSERT_EQ(model->rowCount(), 3);
    QStringList headings;
    for (int c = 0; c < model->columnCount(); ++c)
        headings << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{QStringLiteral("货号"), QStringLiteral("品名"), QStringLiteral("规格"),
                                     QStringLiteral("单位"), QStringLiteral("单价"), QStringLiteral("备注"),
                                     QStringLiteral("录入人"), QStringLiteral("录入时间")}));
    // The grid shows the date in short form, while the table keeps the padded yyyy-MM-dd text.
    EXPECT_EQ(model->data(model->index(0, 7)).toString(), QStringLiteral("2023/12/31"))
        << "the entry date is shown in the short form";
    EXPECT_TRUE(messages.shown.empty());
}

// Modify disables Command1, Command2 and Command5 and puts the focus in Text1. Save trims the ends
// of each box (" H2' " becomes "H2'", "  啊芭 i " becomes "啊芭 i") and writes the picker date as
// yyyy-MM-dd. It recomputes column 9 from the trimmed name ("AB I"), stores the emptied Text11 as
// an empty string and leaves spare12–19 as they were.
TEST_P(ProductManagerTest, SaveWritesTrimmedBoxesTheDateAndTheNewCode)
{
    Form *f = openManager();
    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command1"));
    EXPECT_TRUE(editing(f));
    EXPECT_EQ(focused(f), QStringLiteral("Text1")) << "what is typed after 修改 lands in 货号";
    EXPECT_FALSE(enabled(f, u"Command1"));
    EXPECT_FALSE(enabled(f, u"Command2"));
    EXPECT_FALSE(enabled(f, u"Command5"));
    enter(f, u"Text2", QStringLiteral("  啊芭 i "));
    enter(f, u"Text1", QStringLiteral(" H2' "));
    enter(f, u"Text11", QString());
    f->control<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(QDate(2025, 2, 3));
    click(f, QStringLiteral("Command4"));

    EXPECT_FALSE(editing(f));
    const auto stored = rows(QStringLiteral("pmgg"));
    EXPECT_EQ(stored[1], (QStringList{QStringLiteral("2"),
                                      QStringLiteral("H2'"),
                                      QStringLiteral("啊芭 i"),
                                      QStringLiteral("G2"),
                                      QStringLiteral("个"),
                                      QStringLiteral("6"),
                                      QStringLiteral("B2"),
                                      QStringLiteral("李四"),
                                      QStringLiteral("2025-02-03"),
                                      QStringLiteral("AB I"),
                                      QString(),
                                      QStringLiteral("蓝"),
                                      QStringLiteral("spare12"),
                                      QStringLiteral("spare13"),
                                      QStringLiteral("spare14"),
                                      QStringLiteral("spare15"),
                                      QStringLiteral("spare16"),
                                      QStringLiteral("spare17"),
                                      QStringLiteral("spare18"),
                                      QStringLiteral("spare19")}));
    expectShows(f, 1);
    EXPECT_TRUE(messages.shown.empty());
}

// A save without Modify writes the shown values back through the same path, so the padded ' H1 '
// is trimmed and the stale code OLD is replaced by the code computed from 澄屿软件.
TEST_P(ProductManagerTest, SaveWithoutModifyWritesTheShownValuesBackAndRecomputesTheCode)
{
    // A stale code and stray blanks are put right by a save of the shown values.
    ASSERT_TRUE(db().exec(QStringLiteral("update pmgg set pmzjm = 'OLD', hh = ' H1 ' where rowid = 1")).ok());
    Form *f = openManager();
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(rows(QStringLiteral("pmgg"))[0][9], QStringLiteral("CYRJ"));
    EXPECT_EQ(rows(QStringLiteral("pmgg"))[0][1], QStringLiteral("H1"));
    EXPECT_FALSE(editing(f));
}

// The checks run in the order 货号, 品名, 单位, 录入人. Before the 单位 check an empty Text10 gets "暂无".
// Before the 录入人 check, Text4, Text5 and Text12 get it too, which is why the later cases see
// placeholders. Blanks in Text6 pass the check and are stored as an empty string.
TEST_P(ProductManagerTest, ChecksAndPlaceholdersInterleave)
{
    struct Case
    {
        std::vector<const char16_t *> empty;
        const char16_t *message;
        const char16_t *focus;
        std::vector<const char16_t *> placeholders; // boxes that read "暂无" afterwards
    };
    const Case cases[] = {
        {{u"Text1", u"Text2"}, u"请输入货号", u"Text1", {}},
        {{u"Text2", u"Text10"}, u"请输入品名", u"Text2", {}},
        {{u"Text10", u"Text3", u"Text4"}, u"请输入单位", u"Text3", {u"Text10"}},
        {{u"Text10", u"Text4", u"Text5", u"Text12", u"Text6"},
         u"请输入录入人",
         u"Text6",
         {u"Text10", u"Text4", u"Text5", u"Text12"}},
    };
    const auto before = rows(QStringLiteral("pmgg"));
    Form *f = openManager();
    for (const Case &c : cases) {
        // Cancelling first returns the boxes to row 0's stored values, so each case starts from a
        // full record before its boxes are emptied.
        click(f, QStringLiteral("Command3"));
        click(f, QStringLiteral("Command1"));
        for (const char16_t *b : c.empty)
            enter(f, b, QString());
        messages.expect(s(c.message));
        click(f, QStringLiteral("Command4"));
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("名称修改"));
        EXPECT_EQ(messages.shown.back().icon, Icon::None);
        EXPECT_EQ(focused(f), s(c.focus));
        EXPECT_TRUE(editing(f)) << "a refused save keeps the mode";
        for (const char16_t *b : c.empty) {
            const bool filled = std::find(c.placeholders.begin(), c.placeholders.end(), b) != c.placeholders.end();
            EXPECT_EQ(shown(f, b), filled ? QStringLiteral("暂无") : QString()) << s(b).toStdString();
        }
    }
    // No refused save wrote anything, although boxes were emptied and placeholders filled.
    EXPECT_EQ(rows(QStringLiteral("pmgg")), before);

    // Filled in, the placeholders are stored; blanks pass the checks and are stored empty.
    enter(f, u"Text6", QStringLiteral("   "));
    click(f, QStringLiteral("Command4"));
    const QStringList stored = rows(QStringLiteral("pmgg"))[0];
    EXPECT_EQ(stored[3], QStringLiteral("暂无"));
    EXPECT_EQ(stored[5], QStringLiteral("暂无"));
    EXPECT_EQ(stored[6], QStringLiteral("暂无"));
    EXPECT_EQ(stored[7], QString());
    EXPECT_EQ(stored[11], QStringLiteral("暂无"));
}

// Cancel leaves editing, puts back the stored values of the chosen row, including the date, and
// stores nothing that was typed.
TEST_P(ProductManagerTest, CancelShowsTheStoredValuesOfTheKeptRecord)
{
    Form *f = openManager();
    grid(f)->chooseRow(2);
    click(f, QStringLiteral("Command1"));
    enter(f, u"Text2", QStringLiteral("changed"));
    f->control<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(QDate(2020, 1, 1));
    click(f, QStringLiteral("Command3"));
    EXPECT_FALSE(editing(f));
    expectShows(f, 2);
    EXPECT_EQ(rows(QStringLiteral("pmgg"))[2][2], QStringLiteral("长江"));
}

// Choosing a row loads its stored values into the boxes and discards the typed text, but the
// window stays in editing mode.
TEST_P(ProductManagerTest, ChoosingARowWhileEditingShowsIt)
{
    Form *f = openManager();
    click(f, QStringLiteral("Command1"));
    enter(f, u"Text2", QStringLiteral("typed"));
    grid(f)->chooseRow(2);
    expectShows(f, 2);
    EXPECT_TRUE(editing(f));
}

// Confirming a delete in the middle shows the row that followed, which is now at index 1. Deleting
// the last row shows the first row. When only one row is left, the delete is refused with a 警告 box
// and nothing is removed.
TEST_P(ProductManagerTest, DeleteFollowsTheDeleteRule)
{
    Form *f = openManager();
    // Cancel: nothing goes, the same product is shown.
    grid(f)->chooseRow(1);
    messages.expect(QStringLiteral("是否确定删除?"), Answer::Cancel);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("删除当前"));
    EXPECT_EQ(rows(QStringLiteral("pmgg")).size(), 3u);
    expectShows(f, 1);

    // A product in the middle: the one after it is shown.
    messages.expect(QStringLiteral("是否确定删除?"), Answer::Ok);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(column(QStringLiteral("pmgg"), QStringLiteral("hh")),
              (QStringList{QStringLiteral("H1"), QStringLiteral("H3")}));
    expectShows(f, 1);

    // The last product: the first is shown; 保存 then returns to it.
    messages.expect(QStringLiteral("是否确定删除?"), Answer::Ok);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(column(QStringLiteral("pmgg"), QStringLiteral("hh")), QStringList{QStringLiteral("H1")});
    expectShows(f, 0);

    // The table is never emptied: a delete is refused while only one row remains.
    messages.expect(QStringLiteral("客户数据库不可为空"));
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("警告"));
    EXPECT_EQ(rows(QStringLiteral("pmgg")).size(), 1u);
}

// Both reading and writing use yyyy-MM-dd. A date picked and then left by choosing another row is
// not kept: choosing the row again shows the stored date.
TEST_P(ProductManagerTest, DatesAreReadAndWrittenInTheOneStoredForm)
{
    // The locale's short form never enters: a German locale would write 03.02.25.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Form *f = openManager();
    grid(f)->chooseRow(1);
    EXPECT_EQ(pickerDate(f), QDate(2024, 1, 15));
    f->control<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(QDate(2025, 2, 3));
    grid(f)->chooseRow(0);
    grid(f)->chooseRow(1);
    EXPECT_EQ(pickerDate(f), QDate(2024, 1, 15)) << "a chosen date is stored by 保存 only";
    f->control<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(QDate(2025, 2, 3));
    click(f, QStringLiteral("Command1"));
    click(f, QStringLiteral("Command4"));
    // The default locale is put back before checking, so a failed expectation does not leave the
    // German locale for later tests.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(rows(QStringLiteral("pmgg"))[1][8], QStringLiteral("2025-02-03"));
}

TEST_P(ProductManagerTest, ATextThatIsNoDateShowsToday)
{
    // rowid 1 is the first row, the one shown on opening. Text7 keeps the raw text, while the
    // picker falls back to the fixture's today.
    ASSERT_TRUE(db().exec(QStringLiteral("update pmgg set lrsj = 'gestern' where rowid = 1")).ok());
    Form *f = openManager();
    EXPECT_EQ(shown(f, u"Text7"), QStringLiteral("gestern"));
    EXPECT_EQ(pickerDate(f), QDate(2024, 3, 5));
}

// A change made to the table while the window is open appears only after exit and reopen, which
// shows that opening reads the table afresh.
TEST_P(ProductManagerTest, ExitClosesAndTheNextOpeningReadsAfresh)
{
    Form *f = openManager();
    grid(f)->chooseRow(2);
    ASSERT_TRUE(db().exec(QStringLiteral("update pmgg set pm = '新名' where rowid = 1")).ok());
    click(f, QStringLiteral("Command5"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(s(GetParam())));
    f = openManager();
    EXPECT_EQ(shown(f, u"Text2"), QStringLiteral("新名"));
}

// The name generator appends "pmgg2" or "pmgg4" to each test name, so a failure shows which
// manager failed.
INSTANTIATE_TEST_SUITE_P(BothManagers, ProductManagerTest, ::testing::Values(u"pmgg2", u"pmgg4"),
                         [](const ::testing::TestParamInfo<const char16_t *> &p) {
                             return QString::fromUtf16(p.param).toStdString();
                         });

class ProductManagerLook : public AppFixture
{};

TEST_F(ProductManagerLook, TheSecondManagerIsRelabelled)
{
    Form *f = open(QStringLiteral("pmgg2"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("品名规格管理"));
    EXPECT_EQ(f->label(QStringLiteral("Label3"))->text(), QStringLiteral("单  位"));
    EXPECT_EQ(f->label(QStringLiteral("Label5"))->text(), QStringLiteral("品名规格管理"));
    EXPECT_EQ(f->button(QStringLiteral("Command7"))->text(), QStringLiteral("简码查找(J)"));
    click(f, QStringLiteral("Command5"));
    processEvents();
    f = open(QStringLiteral("pmgg4"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("名称管理2"));
    EXPECT_EQ(f->label(QStringLiteral("Label3"))->text(), QStringLiteral("开料尺寸"));
}

// Each window is unloaded and the events are processed before the next one opens, so every
// placement is read from a newly loaded form.
TEST_F(ProductManagerLook, EachProductWindowOpensInItsPlace)
{
    const std::pair<const char16_t *, Form::Placement> windows[] = {
        {u"pmgg1", Form::Placement::CentreScreen},
        {u"pmgg2", Form::Placement::CentreScreen},
        {u"pmgg3", Form::Placement::SystemDefault},
        {u"pmgg4", Form::Placement::SystemDefault},
    };
    for (const auto &[name, placement] : windows) {
        Form *f = open(s(name));
        ASSERT_TRUE(f) << s(name).toStdString();
        EXPECT_EQ(f->placement(), placement) << s(name).toStdString();
        f->unloadForm();
        processEvents();
    }
}

} // namespace
} // namespace prdx::test
