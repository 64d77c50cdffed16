#include "support/AppFixture.h"

#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongJob.h"
#include "support/CancelDuringCommit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <functional>

namespace prdx::test {
namespace {

const QString Window = QStringLiteral("khxxdr");
const QString Title = QStringLiteral("客户导入");
const QString Success = QStringLiteral("恭喜你，信息已成功导入");
const QString Duplicate = QStringLiteral("此客户已存在,不能重复导入");

// The customers of tests/fixtures/customers.xls as they are stored: number
// and date cells as text, "无" for each empty cell, the initials code last.
const std::vector<QStringList> ImportedCustomers = {
    {QStringLiteral("北京甲机械有限公司"), QStringLiteral("12345"), QStringLiteral("工商银行朝阳支行"),
     QStringLiteral("北京"), QStringLiteral("朝阳区"), QStringLiteral("BJJJXYXGS")},
    {QStringLiteral("张三(个人)"), QStringLiteral("6222 0212 3456 7890"), QStringLiteral("无"), QStringLiteral("河北"),
     QStringLiteral("2024/3/5"), QStringLiteral("ZS(GR)")},
    {QStringLiteral("  乙公司"), QStringLiteral("12.5"), QStringLiteral("建设银行"), QStringLiteral("无"),
     QStringLiteral("0012"), QStringLiteral("  YGS")},
};

// Runs a check at the moment a message box comes up, then lets the script answer it.
class WatchingMessages : public MessageService
{
public:
    WatchingMessages(MessageService &inner, std::function<void()> watch)
        : m_inner(inner)
        , m_watch(std::move(watch))
    {
    }
    Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton) override
    {
        m_watch();
        return m_inner.show(text, title, buttons, icon, defaultButton);
    }

private:
    MessageService &m_inner;
    std::function<void()> m_watch;
};

class KhxxdrTest : public AppFixture
{
protected:
    QString sheetPath() const { return path(QStringLiteral("khb.xls")); }
    void placeSheet(const QString &fixture, const QString &as = QStringLiteral("khb.xls"))
    {
        const QString target = path(as);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PRDX_FIXTURES_DIR "/") + fixture, target));
    }
    std::vector<QStringList> stored() { return rows(QStringLiteral("khb"), &sjk()); }
    void storeBankCustomer(const QString &name)
    {
        insert(QStringLiteral("khb"),
               {name, QStringLiteral("1"), QStringLiteral("银行"), QStringLiteral("省"), QStringLiteral("市"),
                QStringLiteral("X")},
               &sjk());
    }
    Form *openImport()
    {
        Form *f = open(Window);
        EXPECT_TRUE(f);
        return f;
    }
    static int gridRows(Form *f) { return f->at<DataGrid>(QStringLiteral("DataGrid1"))->model()->rowCount(); }
    static bool loaded() { return Forms::instance().get(Window) != nullptr; }
};

TEST_F(KhxxdrTest, TheWindowListsTheSecondFilesCustomersAndExplainsTheImport)
{
    storeBankCustomer(QStringLiteral("丙公司"));
    insert(QStringLiteral("khb"), {QStringLiteral("主文件客户")}); // the main file's register is another table
    Form *f = openImport();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("客户信息导入"));
    EXPECT_EQ(f->placement(), Form::Placement::SystemDefault);
    auto *grid = f->at<DataGrid>(QStringLiteral("DataGrid1"));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("丙公司"));
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("客户名称"), QStringLiteral("账号"), QStringLiteral("开户行"),
                                     QStringLiteral("省/市"), QStringLiteral("市/县")}));
    EXPECT_EQ(button(f, QStringLiteral("Command4"))->text(), QStringLiteral("开始导入(&D)"));
    EXPECT_EQ(button(f, QStringLiteral("Command1"))->text(), QStringLiteral("退出(&X)"));
    QStringList labels;
    for (int i = 1; i <= 6; ++i)
        labels.append(f->at<QLabel>(QStringLiteral("Label%1").arg(i))->text());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("导入方法："), QStringLiteral("1 打开本软件的安装位置"),
                                   QStringLiteral("2 找到khb"), QStringLiteral("3 把要导的数据拷贝到此表中"),
                                   QStringLiteral("4 按开始导入就开始导入数据"),
                                   QStringLiteral("注意：导入时客户名称不能重复")}));
    EXPECT_TRUE(messages.shown.empty()) << "the sheet is not read before 开始导入";
}

// Three rows become three records with their codes; the success message
// comes once, after the commit (another connection already sees the rows),
// and the window then closes.
TEST_F(KhxxdrTest, ThreeRowsBecomeThreeRecordsAndTheSuccessIsToldAfterTheCommit)
{
    placeSheet(QStringLiteral("customers.xls"));
    Form *f = openImport();
    std::vector<std::vector<QStringList>> seenAtMessage;
    WatchingMessages watching(messages, [&] { seenAtMessage.push_back(stored()); });
    services().messages = &watching;

    messages.expect(Success);
    click(f, QStringLiteral("Command4"));
    processEvents();
    services().messages = &messages;

    EXPECT_EQ(stored(), ImportedCustomers);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, Title);
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
    ASSERT_EQ(seenAtMessage.size(), 1u);
    EXPECT_EQ(seenAtMessage[0], ImportedCustomers) << "committed before the message";
    EXPECT_FALSE(loaded());
    EXPECT_EQ(rows(QStringLiteral("khb")).size(), 0u) << "the main file's register is untouched";
}

// Only the first customer is looked for. Found: nothing is written, the
// window stays with the whole table in its grid, and a second press refuses
// again. A later customer already stored is imported once more.
TEST_F(KhxxdrTest, TheFirstCustomerAlreadyStoredRefusesTheWholeImportEveryTime)
{
    placeSheet(QStringLiteral("customers.xls"));
    storeBankCustomer(QStringLiteral("北京甲机械有限公司"));
    storeBankCustomer(QStringLiteral("丙公司"));
    const auto before = stored();
    Form *f = openImport();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        messages.expect(Duplicate);
        click(f, QStringLiteral("Command4"));
        processEvents();
        EXPECT_EQ(messages.shown.back().title, Title);
        EXPECT_EQ(messages.shown.back().icon, Icon::Warning);
        EXPECT_EQ(stored(), before);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(gridRows(f), 2);
    }
}

TEST_F(KhxxdrTest, ALaterCustomerAlreadyStoredIsImportedAgain)
{
    placeSheet(QStringLiteral("customers.xls"));
    storeBankCustomer(QStringLiteral("张三(个人)"));
    // A name that differs by its blanks is another name.
    storeBankCustomer(QStringLiteral("北京甲机械有限公司 "));
    Form *f = openImport();
    messages.expect(Success);
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(
        column(QStringLiteral("khb"), QStringLiteral("gsmc"), &sjk()),
        (QStringList{QStringLiteral("张三(个人)"), QStringLiteral("北京甲机械有限公司 "),
                     QStringLiteral("北京甲机械有限公司"), QStringLiteral("张三(个人)"), QStringLiteral("  乙公司")}));
}

// Each thing wrong with the sheet has its own message, which names the full
// path of khb.xls; nothing is written and the window stays open.
TEST_F(KhxxdrTest, ASheetThatCannotBeImportedIsToldWithItsPathAndNothingIsWritten)
{
    struct Case
    {
        const char *what;
        QString fixture; // copied as khb.xls; empty: none
        QString xlsx;    // copied as khb.xlsx; empty: none
        QString saying;  // part of the message
    };
    const Case cases[] = {
        {"no file", {}, {}, QStringLiteral("找不到文件")},
        {"only a new workbook", {}, QStringLiteral("customers.xls"), QStringLiteral("Excel 97-2003")},
        {"a sheet named Data only", QStringLiteral("data-sheet-only.xls"), {}, QStringLiteral("sheet1")},
        {"headings only", QStringLiteral("headings-only.xls"), {}, QStringLiteral("没有客户")},
        {"damaged", QStringLiteral("damaged.xls"), {}, QStringLiteral("损坏")},
    };
    storeBankCustomer(QStringLiteral("丙公司"));
    const auto before = stored();
    Form *f = openImport();
    QStringList said;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(sheetPath());
        QFile::remove(path(QStringLiteral("khb.xlsx")));
        if (!c.fixture.isEmpty())
            placeSheet(c.fixture);
        if (!c.xlsx.isEmpty())
            placeSheet(c.xlsx, QStringLiteral("khb.xlsx"));
        messages.expectAny();
        click(f, QStringLiteral("Command4"));
        processEvents();
        const QString text = messages.shown.back().text;
        EXPECT_TRUE(text.contains(sheetPath())) << text.toStdString();
        EXPECT_TRUE(text.contains(c.saying)) << text.toStdString();
        EXPECT_EQ(messages.shown.back().title, Title);
        EXPECT_FALSE(said.contains(text)) << "its own message";
        said.append(text);
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(loaded());
    }
}

// The sheet is read at each press: a file put right is taken without reopening.
TEST_F(KhxxdrTest, ASheetPutRightIsImportedWithoutReopeningTheWindow)
{
    placeSheet(QStringLiteral("headings-only.xls"));
    Form *f = openImport();
    messages.expectAny();
    click(f, QStringLiteral("Command4"));
    placeSheet(QStringLiteral("customers.xls"));
    messages.expect(Success);
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(stored(), ImportedCustomers);
}

// One transaction: a failure on the third customer leaves none of them
// stored, is told with its sheet row and reason, and the window stays.
TEST_F(KhxxdrTest, AFailureWhileStoringTheThirdRowWritesNoRow)
{
    placeSheet(QStringLiteral("customers.xls"));
    ASSERT_TRUE(sjk()
                    .exec(QStringLiteral("create trigger refuse before insert on khb "
                                         "when (select count(*) from khb) >= 2 "
                                         "begin select raise(abort, '磁盘已满'); end"))
                    .ok());
    Form *f = openImport();
    messages.expectAny();
    click(f, QStringLiteral("Command4"));
    processEvents();
    const auto &shown = messages.shown.back();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("没有导入任何客户"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("第 4 行"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("磁盘已满"))) << shown.text.toStdString();
    EXPECT_EQ(shown.icon, Icon::Critical);
    EXPECT_TRUE(stored().empty());
    ASSERT_TRUE(loaded());
    EXPECT_EQ(gridRows(f), 0);
}

// Rows with nothing in their first five cells (an empty row, empty texts, a
// sixth cell only) are skipped; a row without a name is stored without name
// and code.
TEST_F(KhxxdrTest, EmptyRowsAreSkippedAndARowWithoutANameKeepsItsOtherCells)
{
    placeSheet(QStringLiteral("gaps.xls"));
    Form *f = openImport();
    messages.expect(Success);
    click(f, QStringLiteral("Command4"));
    const std::vector<QStringList> expected = {
        {QStringLiteral("甲公司"), QStringLiteral("111"), QStringLiteral("工商银行"), QStringLiteral("北京"),
         QStringLiteral("朝阳区"), QStringLiteral("JGS")},
        {QStringLiteral("<NULL>"), QStringLiteral("222"), QStringLiteral("无"), QStringLiteral("上海"),
         QStringLiteral("无"), QStringLiteral("<NULL>")},
        {QStringLiteral("乙公司"), QStringLiteral("无"), QStringLiteral("无"), QStringLiteral("无"),
         QStringLiteral("无"), QStringLiteral("YGS")},
    };
    EXPECT_EQ(stored(), expected);
}

// Cells of the format's greatest length are stored whole; a sheet whose
// stated size is 65,536 rows by 256 columns imports its customers, the last
// row's too, and nothing of the stray far column.
TEST_F(KhxxdrTest, LongCellsAndAFarAwayCellImport)
{
    struct Case
    {
        const char *fixture;
        std::vector<QStringList> stored;
    };
    const Case cases[] = {
        {"long-cells.xls",
         {{QStringLiteral("甲公司"), QString(32767, u'1'), QStringLiteral("银").repeated(32767), QStringLiteral("北京"),
           QStringLiteral("朝阳区"), QStringLiteral("JGS")}}},
        {"far-cell.xls",
         {{QStringLiteral("甲公司"), QStringLiteral("111"), QStringLiteral("工商银行"), QStringLiteral("北京"),
           QStringLiteral("朝阳区"), QStringLiteral("JGS")},
          {QStringLiteral("末行公司"), QStringLiteral("无"), QStringLiteral("无"), QStringLiteral("无"),
           QStringLiteral("无"), QStringLiteral("MXGS")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        clearTable(QStringLiteral("khb"), &sjk());
        placeSheet(QString::fromLatin1(c.fixture));
        Form *f = openImport();
        messages.expect(Success);
        click(f, QStringLiteral("Command4"));
        processEvents();
        EXPECT_EQ(stored(), c.stored);
    }
}

// The import runs as a job; stopped half-way (after the second customer
// was stored in its transaction) it writes nothing and says so, and the
// window stays for another try.
TEST_F(KhxxdrTest, ACancelledImportWritesNothing)
{
    placeSheet(QStringLiteral("customers.xls"));
    Form *f = openImport();
    jobs.cancelAfter(2);
    messages.expect(QStringLiteral("导入已取消，没有导入任何客户"));
    click(f, QStringLiteral("Command4"));
    processEvents();
    ASSERT_EQ(jobs.ran.size(), 1u);
    EXPECT_EQ(jobs.ran[0].doing, QStringLiteral("正在导入客户…"));
    EXPECT_TRUE(jobs.ran[0].cancelled);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("导入已取消，没有导入任何客户"));
    EXPECT_TRUE(stored().empty());
    ASSERT_TRUE(loaded());
    EXPECT_EQ(gridRows(f), 0);
}

// The user presses 取消, then Esc, while the import's commit runs on the
// real runner. The commit cannot be stopped: 取消 is greyed by then, every
// customer is stored, and the import is told as done, never as cancelled.
TEST_F(KhxxdrTest, ACancelDuringTheCommitIsRefusedAndTheImportIsToldDone)
{
    placeSheet(QStringLiteral("customers.xls"));
    QtJobRunner real;
    services().jobs = &real;
    const auto scripted = qScopeGuard([this] { services().jobs = &jobs; });
    Form *f = openImport();
    const CancelDuringCommit user;
    messages.expect(Success);
    click(f, QStringLiteral("Command4"));
    processEvents();
    ASSERT_EQ(user.seen.size(), 1u) << "the import's one commit";
    ASSERT_TRUE(user.seen[0].shown);
    EXPECT_FALSE(user.seen[0].cancelEnabled);
    EXPECT_EQ(user.seen[0].after, JobFinishingText());
    EXPECT_EQ(stored(), ImportedCustomers);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Success);
}

// A cancel as the commit begins: a moment before, nothing is stored and the
// cancel is told; a moment after, it is refused and the import told done; a
// cancel the job did not see is told with the number of customers stored.
TEST_F(KhxxdrTest, ACancelAsTheCommitBeginsIsToldAsWhatHappened)
{
    using At = ScriptedJobs::AtFinishing;
    const struct
    {
        const char *when;
        At at;
        bool unseen;
        bool stored;
        QString told;
    } cases[] = {
        {"just before the commit", At::CancelJustBefore, false, false, QStringLiteral("导入已取消，没有导入任何客户")},
        {"just after the commit began", At::CancelJustAfter, false, true, Success},
        {"unseen by the job", At::Nothing, true, true, QStringLiteral("取消时导入已经完成，已导入 3 个客户")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        clearTable(QStringLiteral("khb"), &sjk());
        placeSheet(QStringLiteral("customers.xls"));
        jobs.ran.clear();
        messages.shown.clear();
        Form *f = openImport();
        jobs.atFinishing(c.at);
        if (c.unseen)
            jobs.cancelUnseen();
        messages.expect(c.told);
        click(f, QStringLiteral("Command4"));
        processEvents();
        ASSERT_EQ(jobs.ran.size(), 1u);
        EXPECT_EQ(jobs.ran[0].cancelRefused, c.at == At::CancelJustAfter);
        EXPECT_EQ(stored(), c.stored ? ImportedCustomers : std::vector<QStringList>{});
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, Icon::Information);
        EXPECT_EQ(loaded(), !c.stored) << "a cancelled import keeps its window for another try";
        if (loaded())
            f->unloadForm();
        processEvents();
    }
}

TEST_F(KhxxdrTest, LeavingWritesNothingAndClosesTheWindow)
{
    placeSheet(QStringLiteral("customers.xls"));
    Form *f = openImport();
    click(f, QStringLiteral("Command1"));
    processEvents();
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(stored().empty());
}

} // namespace
} // namespace prdx::test
