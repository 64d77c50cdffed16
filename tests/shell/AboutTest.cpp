/*
 * Tests the about box, opened over the main window "zbd", which is shown modeless in SetUp. They
 * check its captions and size, and that OK, Enter and Esc only hide it while Forms still holds it.
 * They check that clicking the site label opens one web page while the address label does nothing,
 * and that the window's own close unloads the box so it can be opened again.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace prdx::test {
namespace {

class AboutTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The main window must exist because the about box is opened with it as owner, and it must
        // still be visible after each hide.
        main = Forms::instance().showModeless(QStringLiteral("zbd"));
        ASSERT_TRUE(main);
    }

    Form *openAbout()
    {
        Form *about = open(QStringLiteral("about"), main);
        EXPECT_TRUE(about);
        return about;
    }

    Form *main = nullptr;
};

TEST_F(AboutTest, ShowsTheProgramAndItsVersion)
{
    Form *about = openAbout();
    ASSERT_TRUE(about);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于澄屿生产管理"));
    EXPECT_EQ(about->label(QStringLiteral("lblTitle"))->text(), QStringLiteral("澄屿生产管理软件"));
    EXPECT_EQ(about->label(QStringLiteral("lblVersion"))->text(), QStringLiteral("版本 1.1.10(2022042901)"));
    EXPECT_EQ(about->label(QStringLiteral("Label2"))->text(), QStringLiteral("网站："));
    EXPECT_EQ(about->button(QStringLiteral("cmdOK"))->text(), QStringLiteral("确定"));
    EXPECT_EQ(about->size(), QSize(px(5910), px(3525)));
}

TEST_F(AboutTest, OkEnterAndEscHideTheBoxWhichStaysLoaded)
{
    for (int way : {0, 1, 2}) {
        Form *about = openAbout();
        ASSERT_TRUE(about);
        EXPECT_TRUE(about->isVisible());
        switch (way) {
        case 0:
            click(about, QStringLiteral("cmdOK"));
            break;
        case 1:
            key(about, Qt::Key_Return);
            break;
        case 2:
            key(about, Qt::Key_Escape);
            break;
        }
        processEvents();
        EXPECT_FALSE(about->isVisible()) << way;
        // Forms still returns the same form, so hiding with OK, Enter or Esc does not unload the
        // box.
        EXPECT_EQ(Forms::instance().get(QStringLiteral("about")), about) << way;
        EXPECT_TRUE(main->isVisible());
    }
}

TEST_F(AboutTest, TheWebsiteLabelOpensAPageAndTheAddressDoesNothing)
{
    Form *about = openAbout();
    ASSERT_TRUE(about);
    QLabel *site = about->label(QStringLiteral("Label2"));
    QTest::mouseClick(site, Qt::LeftButton, {}, site->rect().center());
    QLabel *address = about->label(QStringLiteral("Label5"));
    QTest::mouseClick(address, Qt::LeftButton, {}, address->rect().center());
    // desktop.webPages collects the pages the program asked to open. Exactly one entry shows that
    // Label2 opened a page and Label5 did not.
    ASSERT_EQ(desktop.webPages.size(), 1);
    EXPECT_TRUE(desktop.webPages[0].startsWith(QStringLiteral("https://example.com/")));
    EXPECT_TRUE(about->isVisible()) << "the box stays open";
}

TEST_F(AboutTest, TheCloseBoxUnloadsTheBox)
{
    Form *about = openAbout();
    ASSERT_TRUE(about);
    // close() unloads the box, unlike cmdOK, which only hides it; Forms::get then returns null.
    about->close();
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("about")));
    EXPECT_TRUE(openAbout());
}

} // namespace
} // namespace prdx::test
