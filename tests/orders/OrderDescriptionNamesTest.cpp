#include "orders/common/OrderForm.h"
#include "orders/form1/Form1Description.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

using OrderDescriptionNamesTest = AppFixture;

// Every control an order window's description names for its handlers is
// found when the window is built: a wrong name stops it there, and the
// window refuses to open naming the control, instead of a click, a No or the
// first focus failing later.
TEST_F(OrderDescriptionNamesTest, AWrongNameInTheDescriptionRefusesToOpenNamingIt)
{
    const struct
    {
        const char *name;
        QString OrderFormDescription::*field;
        const char *kind;
    } fields[] = {
        {"printButton", &OrderFormDescription::printButton, "QPushButton"},
        {"twoCopiesButton", &OrderFormDescription::twoCopiesButton, "QPushButton"},
        {"saveButton", &OrderFormDescription::saveButton, "QPushButton"},
        {"exitButton", &OrderFormDescription::exitButton, "QPushButton"},
        {"numberBox", &OrderFormDescription::numberBox, "QLineEdit"},
        {"issuerBox", &OrderFormDescription::issuerBox, "QLineEdit"},
        {"headingBox", &OrderFormDescription::headingBox, "QLineEdit"},
        {"lastNumberBox", &OrderFormDescription::lastNumberBox, "QLineEdit"},
        {"stampBox", &OrderFormDescription::stampBox, "QLineEdit"},
        {"issueDateBox", &OrderFormDescription::issueDateBox, "QDateEdit"},
        {"deliveryBox", &OrderFormDescription::deliveryBox, "QDateEdit"},
        {"declineFocus", &OrderFormDescription::declineFocus, "QWidget"},
        {"firstFocus", &OrderFormDescription::firstFocus, "QWidget"},
    };
    for (const auto &f : fields) {
        OrderFormDescription wrong = OrderFormOne();
        wrong.*f.field = u"Nothing9"_s;
        const QString control = u"Nothing9 ("_s + QLatin1StringView(f.kind) + u')';
        SCOPED_TRACE(f.name);

        try {
            OrderForm built(wrong);
            ADD_FAILURE() << "built with a wrong name";
        } catch (const MissingControl &missing) {
            EXPECT_EQ(missing.controlName(), control);
        }

        Forms::instance().registerWindow(u"scrwd1"_s, [&wrong] { return new OrderForm(wrong); });
        messages.expect(u"窗口 scrwd1 缺少控件 %1，无法打开。"_s.arg(control));
        EXPECT_EQ(Forms::instance().open(u"scrwd1"_s), nullptr);
        EXPECT_EQ(Forms::instance().get(u"scrwd1"_s), nullptr);
        EXPECT_TRUE(messages.allAnswered());
    }
    // The description as it is opens.
    Forms::instance().registerWindow(u"scrwd1"_s, [] { return new OrderForm(OrderFormOne()); });
    EXPECT_TRUE(open(u"scrwd1"_s));
}

} // namespace
} // namespace prdx::test
