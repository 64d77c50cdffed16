#include "platform/ui/Forms.h"
#include "support/RowLoading.h"
#include "tracking/LineWindowFixture.h"

#include <QLineEdit>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// The four windows over the order lines, on more lines than a screen shows:
// the first rows show at once, the rest arrive afterwards.
class LineWindowsLoadingTest : public LineWindowFixture
{
protected:
    static constexpr int Total = 3000;
    const QStringList windows = {u"scrwdcz"_s, u"aggcz"_s, u"jhgl"_s, u"scrwdxg"_s};

    void SetUp() override
    {
        LineWindowFixture::SetUp();
        // Lines numbered 1 … Total, each of quantity 1, due today.
        addNumberedLines(Total);
    }
};

TEST_F(LineWindowsLoadingTest, EachWindowShowsItsFirstLinesAndThenEveryLine)
{
    QStringList every;
    for (int i = 1; i <= Total; ++i)
        every.append(QString::number(i));
    for (const QString &name : windows) {
        SCOPED_TRACE(name.toStdString());
        Form *w = open(name);
        ASSERT_TRUE(w);
        EXPECT_EQ(numbers(w).value(0), u"1"_s);
        EXPECT_EQ(currentRow(w), 0);
        WaitForRows(w);
        EXPECT_EQ(numbers(w), every);
        EXPECT_EQ(currentRow(w), 0);
        w->unloadForm();
        processEvents();
    }
}

TEST_F(LineWindowsLoadingTest, AWindowClosedWhileItsLinesArriveGoesCleanly)
{
    for (const QString &name : windows) {
        SCOPED_TRACE(name.toStdString());
        Form *w = open(name);
        ASSERT_TRUE(w);
        w->unloadForm();
        processEvents();
        EXPECT_FALSE(Forms::instance().get(name));
    }
    // No reading is left behind that would hold the table.
    ASSERT_TRUE(db().exec(u"delete from scrwb"_s).ok());
}

TEST_F(LineWindowsLoadingTest, TheQueryWindowsTotalCountsEveryLineOfTheSelection)
{
    Form *w = open(u"scrwdcz"_s);
    messages.expect(u"查询结束，按确定后退出"_s);
    click(w, u"Command2"_s);
    EXPECT_EQ(box(w, u"Text12"_s)->text(), QString::number(Total));
    EXPECT_EQ(numbers(w).size(), Total);
}

TEST_F(LineWindowsLoadingTest, ALoneSurrogateInASearchIsToldAsAnUnstorableCharacterAndNothingElse)
{
    const QString typed = u"12"_s + QChar(0xDC01);
    for (const QString &name : windows.mid(0, 3)) {
        SCOPED_TRACE(name.toStdString());
        Form *w = open(name);
        box(w, u"Text1"_s)->setText(typed);
        messages.shown.clear();
        messages.expectAny();
        click(w, u"Command2"_s);
        ASSERT_EQ(messages.shown.size(), 1u);
        // The refusal quotes the value as it was bound (the search's pattern).
        const QString told = messages.shown[0].text;
        EXPECT_TRUE(told.startsWith(u"查询失败：文字“"_s) && told.contains(typed) &&
                    told.endsWith(u"”含有无法保存的字符，请删除后重新输入"_s))
            << told.toStdString();
        WaitForRows(w);
        EXPECT_EQ(numbers(w).size(), Total) << "every line still shown";
        w->unloadForm();
        processEvents();
    }
}

} // namespace
} // namespace prdx::test
