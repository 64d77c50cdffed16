#include "platform/ui/ProgramLook.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionButton.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace prdx {
namespace {

// The look is the application's: each test puts back what it found.
class ProgramLookTest : public ::testing::Test
{
protected:
    void SetUp() override { applyProgramLook(); }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        QApplication::setFont(m_font);
        QApplication::setPalette(m_palette);
    }

private:
    QLocale m_locale;
    QFont m_font = QApplication::font();
    QPalette m_palette = QApplication::palette();
};

TEST_F(ProgramLookTest, ChineseWhateverTheSystemLocaleWithTheDateTextsUnchanged)
{
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().name(), QStringLiteral("zh_CN"));
    EXPECT_EQ(calendar.locale().standaloneMonthName(3), QStringLiteral("三月"));
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 5), QStringLiteral("yyyy/M/d")), QStringLiteral("2024/3/5"));
}

// What a user sees: the popup of a date box made after the program's look is
// applied names the month and the weekdays in Chinese, though the system's
// locale is not Chinese (the suite runs again under de_DE.UTF-8).
TEST_F(ProgramLookTest, TheDateBoxsCalendarPopupSpeaksChinese)
{
    QDateEdit box;
    box.setCalendarPopup(true);
    box.setDisplayFormat(QStringLiteral("yyyy/M/d"));
    box.setDate(QDate(2024, 3, 5));
    EXPECT_EQ(box.text(), QStringLiteral("2024/3/5"));
    QCalendarWidget *calendar = box.calendarWidget();
    ASSERT_TRUE(calendar);
    calendar->setSelectedDate(box.date());
    EXPECT_EQ(calendar->locale().name(), QStringLiteral("zh_CN")) << QLocale::system().name().toStdString();
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("三月"));
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(days);
    QStringList weekdays;
    for (int column = 0; column < days->model()->columnCount(); ++column)
        weekdays.append(days->model()->index(0, column).data().toString());
    EXPECT_TRUE(weekdays.contains(QStringLiteral("周一"))) << weekdays.join(u' ').toStdString();
}

TEST_F(ProgramLookTest, OneFaceForChineseAndLatinAndAReadableDisabledGrey)
{
    QLineEdit box;
    EXPECT_EQ(box.font().families().value(0), QStringLiteral("AR PL UMing CN"));
    box.setEnabled(false);
    const QColor grey = box.palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_LT(grey.lightness(), 100) << "dark enough to read on white";
}

TEST_F(ProgramLookTest, AMessageBoxIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("客户资料管理系统提示信息");
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        width = box->width();
        needed = QFontMetrics(box->font()).horizontalAdvance(title) + TitleBarAllowance;
        box->accept();
    });
    QtMessageService().show(QStringLiteral("好"), title, Buttons::Ok, Icon::None, 0);
    EXPECT_GE(width, needed);
}

// A caption wider than the room beside the mark runs on over further lines
// when the button is high enough for them; otherwise it is drawn as usual.
TEST_F(ProgramLookTest, ANarrowOptionButtonRunsItsCaptionOnWhenItsHeightAllows)
{
    struct Case
    {
        const char16_t *caption;
        int width;
        int height;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {u"汽运", 65, 25, {QStringLiteral("汽运")}},
        {u"款到发货", 49, 25, {QStringLiteral("款到"), QStringLiteral("发货")}},
        {u"款到发货", 49, 17, {QStringLiteral("款到发货")}},
        {u"by air", 40, 25, {QStringLiteral("by "), QStringLiteral("air")}},
    };
    for (const Case &c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        SCOPED_TRACE(caption.toStdString());
        OptionButton option(caption);
        option.resize(c.width, c.height);
        EXPECT_EQ(option.captionLines(), c.lines);
        EXPECT_EQ(option.text(), caption) << "the caption itself is unchanged";
    }
}

} // namespace
} // namespace prdx
