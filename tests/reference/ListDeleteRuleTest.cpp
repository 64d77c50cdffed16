/*
 * Checks DeleteCurrentRecord in the question style on a two-row "mc" table, with the scripted
 * answer set to Cancel. The test then checks the box's title, buttons, icon and default button. It
 * also checks that the show callback ran once, that the record set is still on the last row, and
 * that both rows are still stored.
 */
#include "platform/RecordSet.h"
#include "reference/DeleteCurrentRecord.h"
#include "support/AppFixture.h"

namespace prdx::test {
namespace {

class ListDeleteRuleTest : public AppFixture
{};

// The windows that ask in the question style (the order-line correction and
// customer management) must not delete on a bare Enter: Cancel is the default.
TEST_F(ListDeleteRuleTest, TheQuestionStyleAsksWithItsIconAndCancelAsTheDefault)
{
    clearTable(QStringLiteral("mc"));
    for (const char16_t *e : {u"A", u"B"})
        insert(QStringLiteral("mc"), {QString::fromUtf16(e)});
    auto connection = Database::open(path(QStringLiteral("prdx.db")));
    RecordSet records(connection.get(), QStringLiteral("mc"));
    ASSERT_TRUE(records.refresh().ok());
    // The current record starts on "B", so the later text check proves that a cancelled delete
    // leaves the cursor where it was.
    records.moveLast();
    // Passed by reference to DeleteCurrentRecord; this test does not check its value afterwards.
    qint64 remembered = -1;
    int shows = 0;

    messages.expect(QStringLiteral("是否确定删除当前记录?"), Answer::Cancel);
    EXPECT_FALSE(DeleteCurrentRecord(records, QStringLiteral("是否确定删除当前记录?"),
                                     QStringLiteral("生产管理,信息提示"), Icon::Question, remembered,
                                     [&shows] { ++shows; }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("生产管理,信息提示"));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(messages.shown[0].icon, Icon::Question);
    // Index 1 of OkCancel is Cancel, so a bare Enter in this box cancels the delete.
    EXPECT_EQ(messages.shown[0].defaultButton, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(records.text(QStringLiteral("mc")), QStringLiteral("B"));
    EXPECT_EQ(column(QStringLiteral("mc"), QStringLiteral("mc")),
              QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

} // namespace
} // namespace prdx::test
