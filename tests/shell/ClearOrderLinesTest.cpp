#include "platform/Database.h"
#include "platform/Job.h"
#include "platform/RecordSet.h"
#include "platform/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/LongJob.h"
#include "support/AppFixture.h"
#include "support/CancelDuringCommit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <cstring>
#include <new>
#include <sqlite3.h>
#include <stdexcept>

namespace prdx::test {
namespace {

const QString Guard = QStringLiteral("客户数据库不可为空");
const QString Question = QStringLiteral("是否确认清空客户所有数据?");
const QString Doing = QStringLiteral("正在清空数据…");

class ClearOrderLinesTest : public AppFixture
{
protected:
    // xtbh, bh, fdrq, mc, gg, dw, sl, jhq, czr, bz, fdr, sjjhq, zt
    void line(const QString &bh, const QString &mc, const QString &zt = QStringLiteral("未交货"))
    {
        insert(QStringLiteral("scrwb"), {bh, bh, QStringLiteral("2024-03-05"), mc, QStringLiteral("规格") + bh,
                                         QStringLiteral("个"), QStringLiteral("10"), QStringLiteral("2024-03-20"),
                                         QStringLiteral("张三"), QString(), QStringLiteral("李四"), QString(), zt});
    }
    Form *openClear()
    {
        Form *f = open(QStringLiteral("sjqk"));
        EXPECT_TRUE(f);
        return f;
    }
    // `count` lines numbered 1.., in one statement.
    void lines(int count)
    {
        ASSERT_TRUE(
            db().exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                     "insert into scrwb (xtbh, bh, mc) select i, i, '名称' || i from n")
                          .arg(count))
                .ok());
    }
    static DataGrid *grid(Form *f) { return f->control<DataGrid>(QStringLiteral("DataGrid1")); }
    // The grid is bound again, its record set read whole, and both list the lines stored.
    void expectGridListsWhatIsStored(Form *f)
    {
        RecordSet *listed = grid(f)->recordSet();
        ASSERT_TRUE(listed) << "the grid is bound again";
        listed->waitUntilLoaded();
        const QStringList stored = column(QStringLiteral("scrwb"), QStringLiteral("bh"));
        EXPECT_EQ(listed->recordCount(), stored.size());
        EXPECT_EQ(shownNumbers(f), stored);
    }
    static QStringList shownNumbers(Form *f)
    {
        QStringList out;
        auto *model = grid(f)->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(model->index(r, 0).data().toString());
        return out;
    }
};

TEST_F(ClearOrderLinesTest, FewerThanTwoLinesAreRefusedWithTheGuard)
{
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        clearTable(QStringLiteral("scrwb"));
        if (count == 1)
            line(QStringLiteral("37"), QStringLiteral("纸箱"));
        const auto before = rows(QStringLiteral("scrwb"));
        Form *f = openClear();
        messages.expect(Guard);
        click(f, QStringLiteral("Command2"));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.shown.back().buttons, Buttons::Ok);
        EXPECT_EQ(messages.shown.back().icon, Icon::None);
        EXPECT_EQ(rows(QStringLiteral("scrwb")), before);
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
}

TEST_F(ClearOrderLinesTest, YesKeepsTheFirstLineInTableOrderWhateverItsNumber)
{
    // The first line has neither the smallest nor the greatest number, and
    // the lines are of every status.
    line(QStringLiteral("205"), QStringLiteral("纸箱"), QStringLiteral("已交货"));
    line(QStringLiteral("9"), QStringLiteral("标签"));
    line(QStringLiteral("310"), QStringLiteral("说明书"), QStringLiteral("已打印"));
    line(QStringLiteral("12"), QStringLiteral("彩盒"));
    const QStringList first = rows(QStringLiteral("scrwb")).front();
    const auto profile = rows(QStringLiteral("bssz"));

    Form *f = openClear();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("数据清空"));
    EXPECT_EQ(shownNumbers(f),
              (QStringList{QStringLiteral("205"), QStringLiteral("9"), QStringLiteral("310"), QStringLiteral("12")}));
    auto *model = grid(f)->model();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("规格"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("纸箱"));

    messages.expect(Question, Answer::Yes);
    click(f, QStringLiteral("Command2"));
    ASSERT_EQ(jobs.ran.size(), 1u) << "the delete runs as a job";
    EXPECT_EQ(jobs.ran[0].doing, Doing);
    ASSERT_FALSE(jobs.ran[0].reports.empty());
    EXPECT_EQ(jobs.ran[0].reports.back(), (std::pair<qint64, qint64>(3, 3))) << "3 lines of 3 deleted";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("清空客户数据"));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, Icon::Warning);
    EXPECT_EQ(messages.shown[0].defaultButton, 1) << "No is the default";

    const auto left = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front(), first) << "the kept line is whole and unchanged";
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")).back(), QStringLiteral("205"))
        << "the last line in table order, from which the order windows number on";
    EXPECT_EQ(shownNumbers(f), QStringList{QStringLiteral("205")});
    EXPECT_EQ(rows(QStringLiteral("bssz")), profile) << "only the order lines are touched";

    // Right after: one line is left, so the guard.
    messages.expect(Guard);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(rows(QStringLiteral("scrwb")).size(), 1u);

    // The order window numbers on from the kept line, not from the highest
    // number ever stored (310) nor from the line added last (12).
    click(f, QStringLiteral("Command4"));
    processEvents();
    Form *order = open(QStringLiteral("scrwd1"));
    ASSERT_TRUE(order);
    EXPECT_EQ(box(order, QStringLiteral("Text25"))->text(), QStringLiteral("206"));
}

TEST_F(ClearOrderLinesTest, NoDeletesNothingAndPutsTheFocusOnTheButton)
{
    line(QStringLiteral("1"), QStringLiteral("纸箱"));
    line(QStringLiteral("2"), QStringLiteral("标签"));
    const auto before = rows(QStringLiteral("scrwb"));
    Form *f = openClear();
    grid(f)->setFocus();
    messages.expect(Question, Answer::No);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(rows(QStringLiteral("scrwb")), before);
    EXPECT_EQ(shownNumbers(f).size(), 2);
    EXPECT_EQ(focused(f), QStringLiteral("Command2"));
}

TEST_F(ClearOrderLinesTest, AFailingDeleteLeavesEveryLine)
{
    for (int i = 1; i <= 6; ++i)
        line(QString::number(i), QStringLiteral("名称%1").arg(i));
    // A line that the database refuses to delete, midway through the clear.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger keep_three before delete on scrwb "
                                         "when old.bh = '3' begin select raise(abort, 'locked line'); end"))
                    .ok());
    const auto before = rows(QStringLiteral("scrwb"));
    Form *f = openClear();
    messages.expect(Question, Answer::Yes);
    messages.expect(QStringLiteral("清空失败，数据未作改动：locked line"));
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(jobs.ran.size(), 1u);
    EXPECT_EQ(rows(QStringLiteral("scrwb")), before) << "all or nothing: the lines after line 3 are back too";
    EXPECT_EQ(shownNumbers(f).size(), 6);
}

// 取消 while the job runs: before its delete begins, or half way through its
// one statement (a thousand lines, several reports of progress in). Every
// line stays, the user is told so, and the grid lists them all again.
TEST_F(ClearOrderLinesTest, ACancelKeepsEveryLineAndIsTold)
{
    struct Case
    {
        const char *when;
        int lines;
        int cancelAfterReports;
    };
    for (const Case &c : {Case{"before the delete", 3, 1}, Case{"inside the delete", 3000, 5}}) {
        SCOPED_TRACE(c.when);
        clearTable(QStringLiteral("scrwb"));
        lines(c.lines);
        const auto before = rows(QStringLiteral("scrwb"));
        jobs.ran.clear();
        Form *f = openClear();
        jobs.cancelAfter(c.cancelAfterReports);
        messages.expect(Question, Answer::Yes);
        messages.expect(QStringLiteral("清空已取消，数据未作改动"));
        click(f, QStringLiteral("Command2"));
        ASSERT_EQ(jobs.ran.size(), 1u);
        EXPECT_TRUE(jobs.ran[0].cancelled);
        const auto &reports = jobs.ran[0].reports;
        ASSERT_EQ(int(reports.size()), c.cancelAfterReports) << "no report after the cancel";
        if (c.lines > 3) {
            EXPECT_GT(reports.back().first, 0) << "stopped with lines already deleted";
        }
        EXPECT_EQ(messages.shown.back().icon, Icon::Information);
        EXPECT_EQ(rows(QStringLiteral("scrwb")), before);
        expectGridListsWhatIsStored(f);
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
}

// The user presses 取消, then Esc, while the clear's commit runs on the real
// runner. The commit cannot be stopped: by then 取消 is greyed and the window
// says so; the clear goes through, and nothing says that it was cancelled.
TEST_F(ClearOrderLinesTest, ACancelDuringTheCommitIsRefusedAndTheClearIsDone)
{
    lines(3000);
    QtJobRunner real;
    services().jobs = &real;
    const auto scripted = qScopeGuard([this] { services().jobs = &jobs; });
    Form *f = openClear();
    const CancelDuringCommit user;
    messages.expect(Question, Answer::Yes);
    click(f, QStringLiteral("Command2"));
    ASSERT_EQ(user.seen.size(), 1u) << "the job's one commit";
    const CancelDuringCommit::Seen &seen = user.seen[0];
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.cancelEnabled) << "取消 is greyed before the commit";
    EXPECT_EQ(seen.before, JobFinishingText());
    EXPECT_EQ(seen.after, JobFinishingText()) << "never 正在取消… for a clear that goes through";
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(messages.shown.size(), 1u) << "the question alone: nothing was cancelled";
    expectGridListsWhatIsStored(f);
}

// A cancel as the commit begins: a moment before it, every line stays and
// the user is told so; a moment after it, the cancel is refused and the
// clear done as usual. A cancel the job did not see before its end is told
// with the clear as done, never as cancelled and never with silence.
TEST_F(ClearOrderLinesTest, ACancelAsTheCommitBeginsIsToldAsWhatHappened)
{
    using At = ScriptedJobs::AtFinishing;
    const struct
    {
        const char *when;
        At at;
        bool unseen;
        int left;
        QString told; // empty: nothing after the question
    } cases[] = {
        {"just before the commit", At::CancelJustBefore, false, 40, QStringLiteral("清空已取消，数据未作改动")},
        {"just after the commit began", At::CancelJustAfter, false, 1, QString()},
        {"unseen by the job", At::Nothing, true, 1, QStringLiteral("数据已清空，取消时清空已经完成")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        clearTable(QStringLiteral("scrwb"));
        lines(40);
        jobs.ran.clear();
        Form *f = openClear();
        jobs.atFinishing(c.at);
        if (c.unseen)
            jobs.cancelUnseen();
        messages.expect(Question, Answer::Yes);
        if (!c.told.isEmpty())
            messages.expect(c.told);
        click(f, QStringLiteral("Command2"));
        ASSERT_EQ(jobs.ran.size(), 1u);
        EXPECT_EQ(jobs.ran[0].cancelRefused, c.at == At::CancelJustAfter);
        EXPECT_EQ(rows(QStringLiteral("scrwb")).size(), size_t(c.left));
        EXPECT_EQ(messages.shown.size(), c.told.isEmpty() ? 1u : 2u);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(messages.shown.back().icon, Icon::Information);
        }
        expectGridListsWhatIsStored(f);
        messages.shown.clear();
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
}

// Runs the work as the real runner does (RunJobWork), and throws as it can:
// from inside the work (its progress fails half way through the delete), or
// out of the runner itself (its progress window could not be made) once the
// work has ended or before it began.
class ThrowingJobs : public JobRunner
{
public:
    enum class Where
    {
        InsideTheDelete,
        AfterTheWork,
        BeforeTheWork
    };
    explicit ThrowingJobs(Where where)
        : m_where(where)
    {
    }
    JobResult run(const QString &, const JobWork &work) override
    {
        if (m_where == Where::BeforeTheWork)
            throw std::bad_alloc();
        Progress progress(m_where == Where::InsideTheDelete);
        const Status s = RunJobWork(work, progress);
        if (m_where == Where::AfterTheWork)
            throw std::bad_alloc();
        threwInside = progress.threw;
        return {s, false};
    }
    bool threwInside = false;

private:
    class Progress : public JobProgress
    {
    public:
        explicit Progress(bool fail)
            : m_fail(fail)
        {
        }
        void report(qint64 done, qint64) override
        {
            if (m_fail && done > 0) {
                threw = true;
                throw std::runtime_error("vector::at");
            }
        }
        bool cancelled() const override { return false; }
        bool threw = false;

    private:
        bool m_fail;
    };
    Where m_where;
};

// A throw inside the job's transaction: the delete is rolled back whole, the
// failure told, and the grid lists every line again.
TEST_F(ClearOrderLinesTest, AThrowInsideTheDeleteKeepsEveryLineAndIsTold)
{
    lines(3000);
    const auto before = rows(QStringLiteral("scrwb"));
    ThrowingJobs throwing(ThrowingJobs::Where::InsideTheDelete);
    services().jobs = &throwing;
    Form *f = openClear();
    messages.expect(Question, Answer::Yes);
    messages.expect(QStringLiteral("清空失败，数据未作改动：程序出现意外错误，无法完成"));
    click(f, QStringLiteral("Command2"));
    EXPECT_TRUE(throwing.threwInside) << "the progress threw with lines already deleted";
    EXPECT_EQ(rows(QStringLiteral("scrwb")), before);
    expectGridListsWhatIsStored(f);

    // The window's next clear goes through.
    services().jobs = &jobs;
    messages.expect(Question, Answer::Yes);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")), QStringList{QStringLiteral("1")});
    expectGridListsWhatIsStored(f);
}

// The handler is left by a throw while its grid has let go of the lines: the
// fault is told as any other, and the grid is bound again to what the table
// holds, the first line alone when the delete had been stored.
TEST_F(ClearOrderLinesTest, AThrowOutOfTheJobLeavesTheGridListingWhatIsStored)
{
    struct Case
    {
        const char *where;
        ThrowingJobs::Where at;
        int left;
    };
    for (const Case &c : {Case{"after the work", ThrowingJobs::Where::AfterTheWork, 1},
                          Case{"before the work", ThrowingJobs::Where::BeforeTheWork, 4}}) {
        SCOPED_TRACE(c.where);
        clearTable(QStringLiteral("scrwb"));
        lines(4);
        ThrowingJobs throwing(c.at);
        services().jobs = &throwing;
        Form *f = openClear();
        messages.expect(Question, Answer::Yes);
        messages.expect(QStringLiteral("内存不足，此操作未能完成。"));
        click(f, QStringLiteral("Command2"));
        processEvents();
        EXPECT_EQ(rows(QStringLiteral("scrwb")).size(), size_t(c.left));
        expectGridListsWhatIsStored(f);
        services().jobs = &jobs;
        click(f, QStringLiteral("Command4"));
        processEvents();
    }
}

// The job's delete fails, and the window's own connection refuses, from the
// click on, any new reading of scrwb: the rollback leaves every line, but the
// list cannot be read again. The user is told both, not only the failed clear.
int refuseReadingScrwb(void *, int action, const char *table, const char *, const char *, const char *)
{
    const bool scrwb = table && std::strcmp(table, "scrwb") == 0;
    return scrwb && action == SQLITE_READ ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(ClearOrderLinesTest, AFailedReReadAfterAFailedClearIsToldToo)
{
    for (int i = 1; i <= 3; ++i)
        line(QString::number(i), QStringLiteral("名称%1").arg(i));
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger keep_lines before delete on scrwb "
                                         "begin select raise(abort, 'locked line'); end"))
                    .ok());
    const auto before = rows(QStringLiteral("scrwb"));
    Form *f = openClear();
    // The window's own connection: the one its grid's lines come from.
    RecordSet *records = grid(f)->recordSet();
    ASSERT_TRUE(records);
    Database *own = records->database();
    sqlite3_set_authorizer(own->handle(), &refuseReadingScrwb, nullptr);
    messages.expect(Question, Answer::Yes);
    messages.expectAny();
    click(f, QStringLiteral("Command2"));
    sqlite3_set_authorizer(own->handle(), nullptr, nullptr);
    ASSERT_EQ(messages.shown.size(), 2u);
    const QString told = messages.shown.back().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("清空失败，数据未作改动：locked line"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\n重新读取数据失败，列表可能不全："))) << told.toStdString();
    EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
    EXPECT_EQ(rows(QStringLiteral("scrwb")), before);
}

} // namespace
} // namespace prdx::test
