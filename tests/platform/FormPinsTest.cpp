#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace prdx::test {
namespace {

class PinForm : public Form
{
public:
    PinForm()
        : Form(QStringLiteral("pin"))
    {
        setClientSizeTwips(4000, 3000);
        build({
            {Ctl::Text, u"Text1", u"", 100, 100, 1000, 300},
            {Ctl::Button, u"Command1", u"保存(&S)", 100, 1300, 1000, 400},
        });
        setEnterLinks({{QStringLiteral("Text1"), QStringLiteral("Command1")}});
    }
};

class FormPinsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Forms::instance().registerWindow(QStringLiteral("pin"), [] { return new PinForm; });
    }
    static void destroyUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// An unloaded window is destroyed later; a fresh instance opened meanwhile
// keeps its place in the registry when the old one finally goes.
TEST_F(FormPinsTest, TheRegistryForgetsADestroyedWindowButNotItsSuccessor)
{
    Form *first = open(QStringLiteral("pin"));
    ASSERT_TRUE(first);
    QPointer<Form> old = first;
    first->unloadForm();
    Form *second = open(QStringLiteral("pin"));
    ASSERT_TRUE(second);
    ASSERT_NE(second, first);
    destroyUnloaded();
    ASSERT_TRUE(old.isNull());
    EXPECT_EQ(Forms::instance().get(QStringLiteral("pin")), second);
    EXPECT_EQ(Forms::instance().load(QStringLiteral("pin")), second) << "no second instance";

    // A window destroyed outright is forgotten: the next opening is a new one.
    delete second;
    EXPECT_EQ(Forms::instance().get(QStringLiteral("pin")), nullptr);
    Form *third = open(QStringLiteral("pin"));
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->isLoaded());
}

// A button reached by Enter shows that it has the focus, as one reached by Tab.
TEST_F(FormPinsTest, AButtonReachedByEnterShowsItsFocus)
{
    Form *f = open(QStringLiteral("pin"));
    ASSERT_TRUE(f);
    f->setAttribute(Qt::WA_KeyboardFocusChange, false); // as after a mouse click
    box(f, QStringLiteral("Text1"))->setFocus(Qt::MouseFocusReason);
    QPushButton *save = button(f, QStringLiteral("Command1"));
    const QImage without = save->grab().toImage();
    key(f, Qt::Key_Return);
    ASSERT_EQ(focused(f), QStringLiteral("Command1"));
    EXPECT_NE(save->grab().toImage(), without) << "the button looks the same with the focus as without";
}

} // namespace
} // namespace prdx::test
