/*
 * Drives the customer add window (khsz1) through the customer fixture: it opens the form, types
 * into its boxes, clicks its buttons and then reads the boxes, the focus, the message log and the
 * stored customers. The helpers map a column index to its box name and type either the required
 * columns or every editable one, taking the values from validCustomer. Before each click that
 * raises a message, the tests prime the message log with expect, and afterwards they read its
 * shown entries. Storage is read through customers(), and the tests expect it empty unless they
 * store rows themselves.
 */
#include "CustomerTestSupport.h"

#include "customers/CustomerRecord.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
namespace {

// Box names in this window follow the column index directly, so column 3 is Text1(3).
QString boxOf(int column)
{
    return QStringLiteral("Text1(%1)").arg(column);
}

class CustomerAddWindowTest : public CustomerFixture
{
protected:
    // EXPECT_TRUE is non-fatal, so a failed open is recorded but the pointer is still returned,
    // possibly nullptr.
    Form *openAdd()
    {
        Form *f = open(QStringLiteral("khsz1"));
        EXPECT_TRUE(f);
        return f;
    }

    // Types the required columns of a customer; the other boxes keep what they hold.
    static void typeRequired(Form *f, const QString &name)
    {
        const QStringList v = validCustomer(name);
        for (int c : {CustomerColumn::Name, CustomerColumn::AreaCode, CustomerColumn::Phone, CustomerColumn::Address,
                      CustomerColumn::Province, CustomerColumn::City, CustomerColumn::Contact})
            type(f, boxOf(c), v[c]);
    }

    // Types every editable column, 0 up to Code - 1, and leaves the hidden code box untouched. The
    // last box typed keeps the focus, which the Alt+S step of the third test relies on.
    static void typeAll(Form *f, const QString &name)
    {
        const QStringList v = validCustomer(name);
        for (int k = 0; k < CustomerColumn::Code; ++k)
            type(f, boxOf(k), v[k]);
    }

    // Reads all Count boxes in column order, the hidden code box included, so the result compares
    // directly with a stored customer row.
    static QStringList shownTexts(Form *f)
    {
        QStringList texts;
        for (int k = 0; k < CustomerColumn::Count; ++k)
            texts.append(box(f, boxOf(k))->text());
        return texts;
    }
};

TEST_F(CustomerAddWindowTest, OpensWithItsInitialTextsAndTheFocusOnTheName)
{
    Form *f = openAdd();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("客户添加"));
    // There are nineteen entries, one per column. The fax, email, remark and country boxes and the
    // six boxes from column 9 open with texts of their own; the rest open empty.
    EXPECT_EQ(shownTexts(f), (QStringList{{},
                                          {},
                                          {},
                                          {},
                                          {},
                                          {},
                                          {},
                                          QStringLiteral("传真"),
                                          {},
                                          QStringLiteral("0"),
                                          QStringLiteral("0"),
                                          QStringLiteral("0"),
                                          QStringLiteral("0"),
                                          QStringLiteral("0"),
                                          QStringLiteral("0"),
                                          QStringLiteral("电子邮件"),
                                          QStringLiteral("备注"),
                                          QStringLiteral("国家"),
                                          {}}));
    EXPECT_FALSE(box(f, boxOf(CustomerColumn::Code))->isVisible());
    EXPECT_EQ(focused(f), boxOf(CustomerColumn::Name));
}

TEST_F(CustomerAddWindowTest, SavingAtOnceAsksForTheAddressAndAfterCancelForThePostcode)
{
    Form *f = openAdd();
    // With the opening texts, column 9 holds 0 and so passes its check. The address is the first
    // checked box that is empty, so its prompt comes first.
    messages.expect(QStringLiteral("请输入地址"));
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("客户添加"));
    EXPECT_EQ(focused(f), boxOf(CustomerColumn::Address));

    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(shownTexts(f), QStringList(CustomerColumn::Count, QString()))
        << "取消 does not put the initial texts back";
    // After 取消, column 9 is empty as well, and the postcode prompt now comes before the address
    // one. This shows that column 9 is checked before the address.
    messages.expect(QStringLiteral("请输入邮编"));
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(focused(f), boxOf(9));
    EXPECT_TRUE(customers().empty());
}

TEST_F(CustomerAddWindowTest, TheRequiredBoxesAloneStoreTheInitialTextsAfterTheMobileQuestion)
{
    Form *f = openAdd();
    // typeRequired leaves the mobile box empty, as it opened. The save therefore stops at the
    // mobile question, and Yes only writes 暂无 into the box.
    typeRequired(f, QStringLiteral("张三(个人)"));
    messages.expect(QStringLiteral("手机暂不输入？"), Answer::Yes);
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("警告"));
    EXPECT_EQ(box(f, boxOf(CustomerColumn::Mobile))->text(), QStringLiteral("暂无"));
    EXPECT_TRUE(customers().empty()) << "the Yes stores nothing";

    // The second click finds every box filled and stores the row, with the code column derived
    // from the name as ZS(GR).
    click(f, QStringLiteral("Command1"));
    ASSERT_EQ(customers().size(), 1u);
    EXPECT_EQ(customers()[0],
              (QStringList{QStringLiteral("张三(个人)"), QStringLiteral("010"), QStringLiteral("12345678"),
                           QStringLiteral("长安街1号"), QStringLiteral("北京"), QStringLiteral("东城"),
                           QStringLiteral("王五"), QStringLiteral("传真"), QStringLiteral("暂无"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("电子邮件"), QStringLiteral("备注"),
                           QStringLiteral("国家"), QStringLiteral("ZS(GR)")}));
    EXPECT_EQ(shownTexts(f), QStringList(CustomerColumn::Count, QString())) << "ready for the next customer";
    // Only the earlier mobile question was logged, so the successful save itself raised no
    // message.
    EXPECT_EQ(messages.shown.size(), 1u) << "no message after a save";
    EXPECT_EQ(focused(f), QStringLiteral("Command1")) << "a click leaves the focus on the button";

    // Saved with Alt+S from the last box: the next customer starts at the name.
    typeAll(f, QStringLiteral("李四(个人)"));
    ASSERT_EQ(focused(f), boxOf(CustomerColumn::Code - 1));
    // Calling the QPushButton's click directly, rather than the click helper, leaves the focus in
    // the last box as Alt+S would. The save then moves the focus to the name box.
    button(f, QStringLiteral("Command1"))->click();
    ASSERT_EQ(customers().size(), 2u);
    EXPECT_EQ(focused(f), boxOf(CustomerColumn::Name));
}

TEST_F(CustomerAddWindowTest, AStoredNameIsRefusedExactlyAsTyped)
{
    // The stored name ends in a blank. Typing it identically, with the mobile box filled so no
    // optional question comes first, must hit the duplicate refusal.
    storeCustomers({QStringLiteral("澄屿 ")});
    Form *f = openAdd();
    type(f, boxOf(CustomerColumn::Mobile), QStringLiteral("139"));
    typeRequired(f, QStringLiteral("澄屿 "));
    // The phone is changed after the required columns, so the test can show that a refused save
    // keeps every box as typed, not just the name.
    type(f, boxOf(CustomerColumn::Phone), QStringLiteral("99999999"));
    messages.expect(QStringLiteral("此客户已存在！"));
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("提示窗口"));
    EXPECT_EQ(messages.shown.back().icon, Icon::None);
    EXPECT_EQ(focused(f), boxOf(CustomerColumn::Name));
    EXPECT_EQ(customers().size(), 1u);
    EXPECT_EQ(box(f, boxOf(CustomerColumn::Phone))->text(), QStringLiteral("99999999"));

    // Without its trailing blank, and with an apostrophe, it is another name.
    type(f, boxOf(CustomerColumn::Name), QStringLiteral("澄屿"));
    // This save passes and empties the boxes, so typeAll has to refill every box for the next
    // name.
    click(f, QStringLiteral("Command1"));
    typeAll(f, QStringLiteral("O'Brien "));
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(column(QStringLiteral("khb"), QStringLiteral("gsmc")),
              (QStringList{QStringLiteral("澄屿 "), QStringLiteral("澄屿"), QStringLiteral("O'Brien ")}));
    // For a name with no Chinese, the code column upper-cases it and keeps both the apostrophe and
    // the trailing blank.
    EXPECT_EQ(column(QStringLiteral("khb"), QStringLiteral("gsmczmjc")).back(), QStringLiteral("O'BRIEN "));
}

TEST_F(CustomerAddWindowTest, AnAddTheDatabaseRefusesIsToldAndKeepsWhatWasTyped)
{
    // A SQLite trigger that aborts every insert into khb makes the database refuse the row only
    // after all window checks have passed.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before insert on khb "
                                         "begin select raise(abort, 'refused'); end"))
                    .ok());
    Form *f = openAdd();
    type(f, boxOf(CustomerColumn::Mobile), QStringLiteral("139"));
    typeRequired(f, QStringLiteral("长江"));
    // Only the editable columns are compared; the hidden code box is left out.
    const QStringList typed = shownTexts(f).mid(0, CustomerColumn::Code);
    // expectAny accepts whatever message comes, since its text embeds the database's own error.
    messages.expectAny();
    click(f, QStringLiteral("Command1"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("添加失败：")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("refused")));
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    EXPECT_EQ(shownTexts(f).mid(0, CustomerColumn::Code), typed);
    EXPECT_TRUE(customers().empty());
}

TEST_F(CustomerAddWindowTest, EnterWalksTheBoxesToSaveAndDownGoesBackOneBox)
{
    Form *f = openAdd();
    QStringList walked;
    // The window opens with the focus on the name box, so Code presses of Return should pass
    // through columns 1 to Code - 1 and end on Command1.
    for (int k = 0; k < CustomerColumn::Code; ++k) {
        key(f, Qt::Key_Return);
        walked.append(focused(f));
    }
    QStringList expected;
    for (int k = 1; k < CustomerColumn::Code; ++k)
        expected.append(boxOf(k));
    expected.append(QStringLiteral("Command1"));
    EXPECT_EQ(walked, expected);

    // Down moves back one column, and box 17 and the name box (0) keep the focus. The number
    // streamed after each check names the failing start box.
    const struct
    {
        int from;
        int to;
    } downs[] = {{2, 1}, {9, 8}, {16, 15}, {17, 17}, {0, 0}};
    for (const auto &d : downs) {
        box(f, boxOf(d.from))->setFocus(Qt::OtherFocusReason);
        key(f, Qt::Key_Down);
        EXPECT_EQ(focused(f), boxOf(d.to)) << d.from;
    }
    // Moving between boxes must never raise a message.
    EXPECT_TRUE(messages.shown.empty());

    // Enter on 保存 saves: the boxes as they opened lack the address.
    f->button(QStringLiteral("Command1"))->setFocus(Qt::OtherFocusReason);
    // The opening texts still lack the address, so the address prompt proves that Return on the
    // button ran the save.
    messages.expect(QStringLiteral("请输入地址"));
    key(f, Qt::Key_Return);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(focused(f), boxOf(CustomerColumn::Address));
}

TEST_F(CustomerAddWindowTest, ExitUnloadsAndTheNextOpeningStartsAfresh)
{
    Form *f = openAdd();
    type(f, boxOf(CustomerColumn::Name), QStringLiteral("未存"));
    click(f, QStringLiteral("Command5"));
    // Lets queued events run, so the unloaded form is gone from the Forms registry before the
    // check.
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("khsz1")));
    // Reopening builds a fresh form: the untyped name is empty again and the fax box shows its
    // opening text.
    f = openAdd();
    EXPECT_EQ(box(f, boxOf(CustomerColumn::Name))->text(), QString());
    EXPECT_EQ(box(f, boxOf(CustomerColumn::Fax))->text(), QStringLiteral("传真"));
    EXPECT_TRUE(customers().empty());
}

} // namespace
} // namespace prdx::test
