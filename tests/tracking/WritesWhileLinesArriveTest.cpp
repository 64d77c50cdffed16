#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/LoaderHold.h"
#include "support/RowLoading.h"
#include "tracking/LineWindowFixture.h"

#include <QFile>
#include <QLineEdit>
#include <functional>
#include <sqlite3.h>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// A window's lines still arriving, their reading slow (held inside its chunk
// with its read lock, as a scan of a million lines on a busy machine is),
// while the user saves something: the save goes first, no message, and the
// grid ends with exactly the lines the table holds.
class WritesWhileLinesArriveTest : public LineWindowFixture
{
protected:
    static constexpr int Total = 3000;

    void SetUp() override
    {
        LineWindowFixture::SetUp();
        // Lines numbered 1 … Total.
        addNumberedLines(Total);
    }
    void TearDown() override
    {
        if (m_other)
            sqlite3_close(m_other);
        LineWindowFixture::TearDown();
    }
    // One field of the line numbered `number`.
    QString stored(const QString &number, const QString &field)
    {
        QVariant value;
        EXPECT_TRUE(db().scalar(u"select %1 from scrwb where bh = ?"_s.arg(field), {number}, value).ok());
        return value.isNull() ? u"<NULL>"_s : value.toString();
    }
    // Another program's exclusive lock on the database file.
    void lockFromElsewhere()
    {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path(u"prdx.db"_s)).constData(), &m_other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void releaseElsewhere()
    {
        sqlite3_close(m_other);
        m_other = nullptr;
    }

    // Order form one, opened over the window, stores a line numbered "9001".
    void saveAnOrder()
    {
        Form *order = open(u"scrwd1"_s);
        ASSERT_TRUE(order);
        type(order, u"Text25"_s, u"9001"_s);
        type(order, u"Text1"_s, u"轴承"_s);
        type(order, u"Text3"_s, u"5"_s);
        click(order, u"Command32"_s);
    }

private:
    sqlite3 *m_other = nullptr;
};

TEST_F(WritesWhileLinesArriveTest, ASaveGoesBeforeTheLinesStillArrivingAndTheGridEndsWithEveryLine)
{
    const struct
    {
        const char *what;
        const char16_t *window; // whose lines are arriving
        std::function<void(Form *)> save;
        std::function<void()> check;
    } cases[] = {
        {"an order saved in order form one over 交货管理", u"jhgl", [this](Form *) { saveAnOrder(); },
         [this] {
             EXPECT_EQ(stored(u"9001"_s, u"mc"_s), u"轴承"_s);
             EXPECT_EQ(stored(u"9001"_s, u"sl"_s), u"5"_s);
         }},
        {"确认交货 in 交货管理", u"jhgl", [](Form *w) { click(w, u"Command4"_s); },
         [this] {
             EXPECT_EQ(stored(u"1"_s, u"sjjhq"_s), u"2024-03-05"_s);
             EXPECT_EQ(stored(u"1"_s, u"zt"_s), u"已交货"_s);
         }},
        {"a correction saved in 生产任务单修改", u"scrwdxg",
         [](Form *w) {
             click(w, u"Command1"_s);
             type(w, u"Text2"_s, u"改过的名称"_s);
             click(w, u"Command4"_s);
         },
         [this] { EXPECT_EQ(stored(u"1"_s, u"mc"_s), u"改过的名称"_s); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LoaderHold hold;
        Form *w = open(QString::fromUtf16(c.window));
        ASSERT_TRUE(w);
        ASSERT_TRUE(hold.waitUntilHeld());
        ASSERT_LT(grid(w)->model()->rowCount(), Total) << "the lines are still arriving";

        c.save(w);
        c.check();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();

        hold.release();
        WaitForRows(w);
        EXPECT_EQ(numbers(w), column(u"scrwb"_s, u"bh"_s)) << "every line once, in the table's order";
        for (Form *open : {Forms::instance().get(u"scrwd1"_s), w}) {
            if (open)
                open->unloadForm();
        }
        processEvents();
        messages.shown.clear();
    }
}

TEST_F(WritesWhileLinesArriveTest, ALockOfAnotherProgramIsStillToldAsSuchAndTheSameClickStoresAfterwards)
{
    const struct
    {
        const char16_t *window;
        const char16_t *title;
        std::function<void(Form *)> save;
        std::function<QString()> stored;
        QString was, then;
    } cases[] = {
        {u"jhgl", u"交货管理", [](Form *w) { click(w, u"Command4"_s); }, [this] { return stored(u"1"_s, u"zt"_s); },
         u"未交货"_s, u"已交货"_s},
        {u"scrwdxg", u"生产任务单修改",
         [](Form *w) {
             if (!box(w, u"Text2"_s)->isEnabled())
                 click(w, u"Command1"_s);
             type(w, u"Text2"_s, u"改过的名称"_s);
             click(w, u"Command4"_s);
         },
         [this] { return stored(u"1"_s, u"mc"_s); }, u"齿轮"_s, u"改过的名称"_s},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.window);
        SCOPED_TRACE(name.toStdString());
        Form *w = open(name);
        ASSERT_TRUE(w);
        WaitForRows(w);
        lockFromElsewhere();

        messages.expect(u"保存失败：数据库正被其他程序使用，请稍后再试"_s);
        c.save(w);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QString::fromUtf16(c.title));

        releaseElsewhere();
        EXPECT_EQ(c.stored(), c.was);
        c.save(w);
        EXPECT_EQ(c.stored(), c.then);
        EXPECT_EQ(messages.shown.size(), 1u) << "no message the second time";
        w->unloadForm();
        processEvents();
        messages.shown.clear();
    }
}

// 查找 in 交货管理 over a search whose lines are slow to arrive: the search
// returns with its first lines shown, so 确认交货 can be clicked at once, and
// it stores without a message while the rest of the lines still arrive.
TEST_F(WritesWhileLinesArriveTest, ASearchReturnsWithItsFirstLinesAndTheirDeliveryIsConfirmedAtOnce)
{
    Form *w = open(u"jhgl"_s);
    ASSERT_TRUE(w);
    WaitForRows(w);
    QVariant matching;
    ASSERT_TRUE(db().scalar(u"select count(*) from scrwb where bh like '%1%'"_s, {}, matching).ok());
    ASSERT_GT(matching.toInt(), 300) << "more lines than the first screen";

    LoaderHold hold;
    type(w, u"Text1"_s, u"1"_s);
    click(w, u"Command2"_s);
    ASSERT_TRUE(hold.waitUntilHeld());
    EXPECT_LT(grid(w)->model()->rowCount(), matching.toInt()) << "the search waited for every line";
    EXPECT_EQ(numbers(w).value(0), u"1"_s);

    click(w, u"Command4"_s);
    EXPECT_EQ(stored(u"1"_s, u"zt"_s), u"已交货"_s);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();

    hold.release();
    WaitForRows(w);
    EXPECT_EQ(grid(w)->model()->rowCount(), matching.toInt());
}

} // namespace
} // namespace prdx::test
