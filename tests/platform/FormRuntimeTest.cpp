#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
namespace {

// A small window with a chain of three boxes and two buttons.
class ChainForm : public Form
{
public:
    ChainForm()
        : Form(QStringLiteral("chain"))
    {
        setClientSizeTwips(4000, 3000);
        build({
            {Ctl::Text, u"Text1", u"", 100, 100, 1000, 300},
            {Ctl::Text, u"Text2", u"", 100, 500, 1000, 300},
            {Ctl::Text, u"Text3", u"", 100, 900, 1000, 300},
            {Ctl::Button, u"Command1", u"保存(&S)", 100, 1300, 1000, 400},
            {Ctl::Button, u"Command2", u"退出(&X)", 1200, 1300, 1000, 400},
        });
        setEnterLinks({{QStringLiteral("Text1"), QStringLiteral("Text2")},
                       {QStringLiteral("Text2"), QStringLiteral("Command1")}});
        connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { ++saves; });
        connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, [this] { unloadForm(); });
    }
    void onLoad() override { ++loads; }
    void onActivate() override { ++activations; }

    int loads = 0;
    int activations = 0;
    int saves = 0;
};

class FormRuntimeTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Forms::instance().registerWindow(QStringLiteral("chain"), [] { return new ChainForm; });
        Forms::instance().registerWindow(QStringLiteral("other"), [] { return new ChainForm; });
    }
    ChainForm *chain() { return static_cast<ChainForm *>(Forms::instance().get(QStringLiteral("chain"))); }
};

TEST_F(FormRuntimeTest, EnterWithAnyModifierFollowsTheChainAndNeverPressesAButton)
{
    auto *f = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    ASSERT_TRUE(f);
    for (auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::KeypadModifier}) {
        box(f, QStringLiteral("Text1"))->setFocus();
        key(f, mods == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, mods);
        EXPECT_EQ(focused(f), QStringLiteral("Text2"));
        key(f, Qt::Key_Return, mods);
        EXPECT_EQ(focused(f), QStringLiteral("Command1"));
    }
    EXPECT_EQ(f->saves, 0) << "the Enter that moved the focus onto the button does not press it";

    box(f, QStringLiteral("Text3"))->setFocus();
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), QStringLiteral("Text3")) << "a box without a link keeps the focus";
    EXPECT_EQ(f->saves, 0);

    button(f, QStringLiteral("Command1"))->setFocus();
    key(f, Qt::Key_Return);
    EXPECT_EQ(f->saves, 1) << "Enter on a focused button clicks it";
    key(f, Qt::Key_Space);
    EXPECT_EQ(f->saves, 2);
}

TEST_F(FormRuntimeTest, EscClosesNothing)
{
    auto *f = open(QStringLiteral("chain"));
    box(f, QStringLiteral("Text1"))->setFocus();
    key(f, Qt::Key_Escape);
    processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Forms::instance().get(QStringLiteral("chain")));
}

TEST_F(FormRuntimeTest, HideKeepsStateUnloadStartsAfresh)
{
    auto *f = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    EXPECT_EQ(f->loads, 1);
    EXPECT_EQ(f->activations, 1);
    box(f, QStringLiteral("Text1"))->setText(QStringLiteral("kept"));
    f->hideForm();
    EXPECT_EQ(open(QStringLiteral("chain")), f);
    EXPECT_EQ(box(f, QStringLiteral("Text1"))->text(), QStringLiteral("kept"));
    EXPECT_EQ(f->loads, 1);
    EXPECT_EQ(f->activations, 2);

    f->close(); // the close box unloads
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("chain")));
    auto *fresh = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(box(fresh, QStringLiteral("Text1"))->text(), QString());
    EXPECT_EQ(fresh->loads, 1);
}

TEST_F(FormRuntimeTest, TheOpenerIsActivatedOnceWhenTheWindowItOpenedHasGone)
{
    auto *caller = static_cast<ChainForm *>(open(QStringLiteral("chain")));
    Form *picker = open(QStringLiteral("other"), caller);
    ASSERT_TRUE(picker);
    EXPECT_EQ(caller->activations, 1);
    picker->hideForm();
    EXPECT_EQ(caller->activations, 2);
    picker->unloadForm();
    processEvents();
    EXPECT_EQ(caller->activations, 2) << "only once per opening";
    EXPECT_FALSE(Forms::instance().open(QStringLiteral("nosuchwindow")));
}

TEST_F(FormRuntimeTest, F1OpensTheHelpFileAndAMissingFileIsToldWithItsPath)
{
    auto *f = open(QStringLiteral("chain"));
    box(f, QStringLiteral("Text1"))->setFocus();
    messages.expect(QStringLiteral("找不到帮助文件 %1").arg(path(QStringLiteral("prdx.html"))));
    key(f, Qt::Key_F1);
    ASSERT_EQ(desktop.helpOpened.size(), 1u);
    EXPECT_EQ(desktop.helpOpened[0].first, path(QStringLiteral("prdx.html")));
}

} // namespace
} // namespace prdx::test
