#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramLook.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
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

} // namespace
} // namespace prdx
