#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <sqlite3.h>

namespace prdx::test {
namespace {

const QString Guard = QStringLiteral("客户数据库不可为空");
const QString Question = QStringLiteral("是否确认清空客户所有数据?");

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
    static DataGrid *grid(Form *f) { return f->control<DataGrid>(QStringLiteral("DataGrid1")); }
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
    EXPECT_EQ(rows(QStringLiteral("scrwb")), before) << "all or nothing: the lines after line 3 are back too";
    EXPECT_EQ(shownNumbers(f).size(), 6);
}

// The window's own connection refuses the delete and, from then on, any
// reading of scrwb: the rollback leaves every line, but the list cannot be
// read again. The user is told both, not only the failed clear.
int refuseScrwbAfterADelete(void *state, int action, const char *table, const char *, const char *, const char *)
{
    bool &deleting = *static_cast<bool *>(state);
    const bool scrwb = table && std::strcmp(table, "scrwb") == 0;
    if (action == SQLITE_DELETE && scrwb)
        deleting = true;
    if (deleting && scrwb && (action == SQLITE_DELETE || action == SQLITE_READ))
        return SQLITE_DENY;
    return SQLITE_OK;
}

TEST_F(ClearOrderLinesTest, AFailedReReadAfterAFailedClearIsToldToo)
{
    for (int i = 1; i <= 3; ++i)
        line(QString::number(i), QStringLiteral("名称%1").arg(i));
    const auto before = rows(QStringLiteral("scrwb"));
    Form *f = openClear();
    // The window's own connection: the one its grid's lines come from.
    RecordSet *records = grid(f)->recordSet();
    ASSERT_TRUE(records);
    bool deleting = false;
    sqlite3_set_authorizer(records->database()->handle(), &refuseScrwbAfterADelete, &deleting);
    messages.expect(Question, Answer::Yes);
    messages.expectAny();
    click(f, QStringLiteral("Command2"));
    sqlite3_set_authorizer(records->database()->handle(), nullptr, nullptr);
    ASSERT_TRUE(deleting);
    ASSERT_EQ(messages.shown.size(), 2u);
    const QString told = messages.shown.back().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("清空失败，数据未作改动："))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\n重新读取数据失败，列表可能不全："))) << told.toStdString();
    EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
    EXPECT_EQ(rows(QStringLiteral("scrwb")), before);
}

} // namespace
} // namespace prdx::test
