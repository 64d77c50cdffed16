/*
 * Drives the customer management window khsz2 over three stored customers. It views with the boxes
 * disabled, and exercises modify (Command1), save (Command4), cancel (Command3), delete
 * (Command2), search by initials (Command9), refresh (Command6) and exit (Command5). Tests compare
 * the boxes with rows of khb and the grid model with expected names, and check which buttons are
 * enabled in each mode. The window remembers a customer when an edit or delete starts and shows it
 * again after save or cancel, yet a row chosen during an edit is the one written. A second fixture
 * runs the window with no customers, and with khb dropped, where no button may write or raise a
 * critical message.
 */
#include "CustomerTestSupport.h"

#include "common/Initials.h"
#include "customers/CustomerRecord.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
namespace {

const CustomerWindowUnderTest Management{u"khsz2", false};

// Boxes here are mapped through the management window's boxOf, not by column index.
QString boxOf(int column)
{
    return Management.boxOf(column);
}

DataGrid *grid(Form *f)
{
    return f->control<DataGrid>(QStringLiteral("DataGrid1"));
}

// Sits outside the fixture, so it calls AppFixture::box qualified. It reads all Count boxes,
// including the hidden code box.
QStringList shownTexts(Form *f)
{
    QStringList texts;
    for (int k = 0; k < CustomerColumn::Count; ++k)
        texts.append(AppFixture::box(f, boxOf(k))->text());
    return texts;
}

class CustomerManagementTest : public CustomerFixture
{
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        // Stored in this order, so rows 0, 1 and 2 of customers() and of the unfiltered grid hold
        // these three names.
        storeCustomers({QStringLiteral("澄屿软件"), QStringLiteral("张三(个人)"), QStringLiteral("长江")});
    }

    Form *openManagement()
    {
        Form *f = open(QStringLiteral("khsz2"));
        EXPECT_TRUE(f);
        return f;
    }

    static bool enabled(Form *f, const char16_t *name) { return f->control<QWidget>(u16(name))->isEnabled(); }
    // The name box's enabled state stands for edit mode: modify enables the boxes, while save and
    // cancel disable them.
    static bool editing(Form *f) { return box(f, boxOf(CustomerColumn::Name))->isEnabled(); }

    // The boxes show the stored customer of row `row` of khb.
    void expectShows(Form *f, int row)
    {
        const auto stored = customers();
        // A fatal assertion here returns only from this helper; the calling test carries on.
        ASSERT_LT(size_t(row), stored.size());
        EXPECT_EQ(shownTexts(f), stored[size_t(row)]);
    }

    static QStringList gridNames(Form *f)
    {
        QStringList names;
        // Column 0 of the grid model holds the customer name, under the first heading.
        auto *model = grid(f)->recordModel();
        for (int r = 0; r < model->rowCount(); ++r)
            names.append(model->data(model->index(r, 0)).toString());
        return names;
    }
};

TEST_F(CustomerManagementTest, OpensOnTheFirstCustomerViewingWithTheGridOfAll)
{
    Form *f = openManagement();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("客户管理"));
    expectShows(f, 0);
    for (int k = 0; k < CustomerColumn::Code; ++k)
        EXPECT_FALSE(box(f, boxOf(k))->isEnabled()) << boxOf(k).toStdString();
    EXPECT_FALSE(box(f, boxOf(CustomerColumn::Code))->isVisible());
    // Text21 is the search box, and it is enabled while viewing along with the buttons.
    for (const char16_t *b :
         {u"Command1", u"Command2", u"Command3", u"Command4", u"Command5", u"Command6", u"Command9", u"Text21"})
        EXPECT_TRUE(enabled(f, b));
    auto *model = grid(f)->recordModel();
    QStringList headings;
    for (int c = 0; c < model->columnCount(); ++c)
        headings << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{QStringLiteral("客户名称"), QStringLiteral("公司地址"), QStringLiteral("联系人"),
                                     QStringLiteral("区号"), QStringLiteral("电话"), QStringLiteral("传真"),
                                     QStringLiteral("手机")}));
    EXPECT_EQ(gridNames(f),
              (QStringList{QStringLiteral("澄屿软件"), QStringLiteral("张三(个人)"), QStringLiteral("长江")}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CustomerManagementTest, ModifyAndCancelSwitchTheButtonsAndCancelDropsWhatWasTyped)
{
    Form *f = openManagement();
    // Row 1 is chosen first, so cancel must bring back row 1 rather than the first customer.
    grid(f)->chooseRow(1);
    click(f, QStringLiteral("Command1"));
    EXPECT_TRUE(editing(f));
    EXPECT_FALSE(enabled(f, u"Command1"));
    EXPECT_FALSE(enabled(f, u"Command2"));
    EXPECT_FALSE(enabled(f, u"Command5"));
    for (const char16_t *b : {u"Command3", u"Command4", u"Command6", u"Command9"})
        EXPECT_TRUE(enabled(f, b));
    // The focus lands on Text8, the first box of the Enter order checked at the end of this file.
    EXPECT_EQ(focused(f), QStringLiteral("Text8"));

    type(f, boxOf(CustomerColumn::Contact), QStringLiteral("改了"));
    // Cancel drops the typed contact: the boxes show row 1 again and the stored contact is
    // unchanged.
    click(f, QStringLiteral("Command3"));
    EXPECT_FALSE(editing(f));
    for (const char16_t *b : {u"Command1", u"Command2", u"Command5"})
        EXPECT_TRUE(enabled(f, b));
    expectShows(f, 1);
    EXPECT_EQ(customers()[1][CustomerColumn::Contact], QStringLiteral("王五"));
}

TEST_F(CustomerManagementTest, SaveWritesTheRowChosenDuringTheEditThenShowsTheRememberedOne)
{
    Form *f = openManagement();
    click(f, QStringLiteral("Command1")); // remembers the first customer
    // Choosing row 2 mid-edit makes it the row the save writes, while the first customer stays
    // remembered for afterwards.
    grid(f)->chooseRow(2);
    EXPECT_TRUE(editing(f)) << "a row chosen while editing leaves the boxes enabled";
    type(f, boxOf(CustomerColumn::Name), QStringLiteral(" 李四 "));
    type(f, boxOf(CustomerColumn::Remark), QStringLiteral("  备 注 "));
    click(f, QStringLiteral("Command4"));
    EXPECT_FALSE(editing(f));

    const auto stored = customers();
    // Choosing the row loaded 长江's values, so the expected row is 长江's with only the typed name
    // and remark, both trimmed. Its code, LS, comes from the trimmed name.
    QStringList expected = validCustomer(QStringLiteral("长江"));
    expected[CustomerColumn::Name] = QStringLiteral("李四");
    expected[CustomerColumn::Remark] = QStringLiteral("备 注");
    expected[CustomerColumn::Code] = QStringLiteral("LS");
    EXPECT_EQ(stored[2], expected) << "trimmed, with a code without blanks";
    EXPECT_EQ(stored[0], validCustomer(QStringLiteral("澄屿软件")));
    expectShows(f, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CustomerManagementTest, ARequiredBoxOfBlanksIsMissingButLengthsCountTheBlanks)
{
    Form *f = openManagement();
    click(f, QStringLiteral("Command1"));
    // Three blanks trim to nothing, so the contact counts as missing.
    type(f, boxOf(CustomerColumn::Contact), QStringLiteral("   "));
    messages.expect(QStringLiteral("请输入联系人"));
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(focused(f), boxOf(CustomerColumn::Contact));

    // Blanks around a value count towards its limit as typed.
    type(f, boxOf(CustomerColumn::Contact), QStringLiteral("王五"));
    // Ten digits plus a leading blank make 11 characters, one past the area code limit, even
    // though trimming would leave 10.
    type(f, boxOf(CustomerColumn::AreaCode), QStringLiteral(" 0123456789"));
    messages.expect(QStringLiteral("电话区号不能大于10个字"));
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(editing(f));
    // The refused save stays in edit mode and the first customer is stored unchanged.
    EXPECT_EQ(customers()[0], validCustomer(QStringLiteral("澄屿软件")));
}

TEST_F(CustomerManagementTest, DeleteAsksGoesToTheFollowingCustomerAndNeverTakesTheLast)
{
    Form *f = openManagement();
    grid(f)->chooseRow(1);
    // Answering Cancel to the confirmation keeps all three rows and the shown customer.
    messages.expect(QStringLiteral("是否确定删除当前客户?"), Answer::Cancel);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("客户管理,信息提示"));
    EXPECT_EQ(messages.shown.back().icon, Icon::Question);
    EXPECT_EQ(messages.shown.back().defaultButton, 1) << "Cancel is the default";
    EXPECT_EQ(customers().size(), 3u);
    expectShows(f, 1);

    // Ok removes row 1 (张三(个人)). The following customer, 长江, moves up to row 1 and is shown.
    messages.expect(QStringLiteral("是否确定删除当前客户?"), Answer::Ok);
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(column(QStringLiteral("khb"), QStringLiteral("gsmc")),
              (QStringList{QStringLiteral("澄屿软件"), QStringLiteral("长江")}));
    expectShows(f, 1);

    // 取消 returns to the customer the delete remembered.
    grid(f)->chooseRow(0);
    // Row 0 was chosen without editing, yet cancel shows row 1 again.
    click(f, QStringLiteral("Command3"));
    expectShows(f, 1);
}

TEST_F(CustomerManagementTest, SearchFindsByInitialsInSmallLettersAndALoneFindCannotBeDeleted)
{
    Form *f = openManagement();
    // zs matches the code ZS(GR) of 张三(个人) despite the lower case. The grid narrows to that one
    // row and the boxes show its stored row 1.
    type(f, QStringLiteral("Text21"), QStringLiteral("zs"));
    click(f, QStringLiteral("Command9"));
    EXPECT_EQ(gridNames(f), QStringList{QStringLiteral("张三(个人)")});
    expectShows(f, 1);
    EXPECT_EQ(focused(f), QStringLiteral("Command1"));

    // With a single row in the grid the delete is refused, even though khb holds three, and
    // nothing is removed.
    messages.expect(QStringLiteral("客户数据库不可为空"));
    click(f, QStringLiteral("Command2"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("警告"));
    EXPECT_EQ(customers().size(), 3u);

    // 刷新 lists everyone again and keeps the search text.
    click(f, QStringLiteral("Command6"));
    EXPECT_EQ(gridNames(f).size(), 3);
    expectShows(f, 0);
    EXPECT_EQ(box(f, QStringLiteral("Text21"))->text(), QStringLiteral("zs"));
}

TEST_F(CustomerManagementTest, AnEmptyOrFruitlessSearchIsToldAndShowsEveryoneAgain)
{
    Form *f = openManagement();
    // An empty search only explains the input format and puts the focus in the search box.
    messages.expect(QStringLiteral("请输入公司名称的字母简称，如澄屿软件输入cyrj"));
    click(f, QStringLiteral("Command9"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("信息提示"));
    EXPECT_EQ(focused(f), QStringLiteral("Text21"));

    type(f, QStringLiteral("Text21"), QStringLiteral("qqq"));
    // No drops the filter: the grid lists all three again and the boxes go back to row 0.
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::No);
    click(f, QStringLiteral("Command9"));
    EXPECT_EQ(gridNames(f).size(), 3);
    expectShows(f, 0);
    EXPECT_EQ(focused(f), QStringLiteral("Command9"));

    // Yes instead empties the search box and puts the focus there for a new try.
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::Yes);
    click(f, QStringLiteral("Command9"));
    EXPECT_EQ(box(f, QStringLiteral("Text21"))->text(), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text21"));
}

TEST_F(CustomerManagementTest, ASaveTheDatabaseRefusesIsToldAndKeepsWhatWasTyped)
{
    // Only updates abort, so opening and reading khb still work while the save fails in the
    // database.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before update on khb "
                                         "begin select raise(abort, 'refused'); end"))
                    .ok());
    Form *f = openManagement();
    click(f, QStringLiteral("Command1"));
    type(f, boxOf(CustomerColumn::Contact), QStringLiteral("新联系人"));
    messages.expectAny();
    click(f, QStringLiteral("Command4"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("保存失败：")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("refused")));
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    // After the failure the window stays in edit mode with the typed contact, and the stored row
    // is unchanged.
    EXPECT_TRUE(editing(f));
    EXPECT_EQ(box(f, boxOf(CustomerColumn::Contact))->text(), QStringLiteral("新联系人"));
    EXPECT_EQ(customers()[0], validCustomer(QStringLiteral("澄屿软件")));
}

TEST_F(CustomerManagementTest, EnterWalksTheBoxesInCheckOrderToSave)
{
    Form *f = openManagement();
    click(f, QStringLiteral("Command1"));
    // The start box plus 18 Return presses give 19 entries ending on Command4. The box names
    // follow the check order, not column order.
    QStringList walked{focused(f)};
    for (int i = 0; i < 18; ++i) {
        key(f, Qt::Key_Return);
        walked.append(focused(f));
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("Text8"), QStringLiteral("Text9"), QStringLiteral("Text10"),
                                   QStringLiteral("Text11"), QStringLiteral("Text12"), QStringLiteral("Text13"),
                                   QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Text1"),
                                   QStringLiteral("Text5"), QStringLiteral("Text6"), QStringLiteral("Text16"),
                                   QStringLiteral("Text2"), QStringLiteral("Text7"), QStringLiteral("Text15"),
                                   QStringLiteral("Text14"), QStringLiteral("Text17"), QStringLiteral("Text18"),
                                   QStringLiteral("Command4")}));
}

TEST_F(CustomerManagementTest, ExitReturnsToTheMainWindowAndTheNextOpeningStartsAfresh)
{
    // The main window zbd is opened first, so exit has a window to return to.
    Form *main = open(QStringLiteral("zbd"));
    Form *f = openManagement();
    type(f, QStringLiteral("Text21"), QStringLiteral("zs"));
    click(f, QStringLiteral("Command9"));
    click(f, QStringLiteral("Command5"));
    // Lets queued events run, so the unloaded form is gone from the Forms registry before the
    // check.
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("khsz2")));
    EXPECT_TRUE(main->isVisible());

    // Reopening clears the search text and the filter, so all three rows show again, starting from
    // row 0.
    f = openManagement();
    EXPECT_EQ(box(f, QStringLiteral("Text21"))->text(), QString());
    EXPECT_EQ(gridNames(f).size(), 3);
    expectShows(f, 0);
}

// Stores no customers, so each test here starts with an empty customer list.
class CustomerWindowsWithoutCustomersTest : public CustomerFixture
{};

TEST_F(CustomerWindowsWithoutCustomersTest, EveryButtonRunsWithoutErrorOrWrite)
{
    ASSERT_TRUE(customers().empty()) << "a new database holds no customer";
    // This snapshot of every khb row is compared at the end to show that no button wrote anything.
    const auto before = rows(QStringLiteral("khb"));
    Form *f = open(QStringLiteral("khsz2"));
    ASSERT_TRUE(f);
    EXPECT_EQ(shownTexts(f), QStringList(CustomerColumn::Count, QString()));
    click(f, QStringLiteral("Command1"));
    // With no customer loaded every box is empty, and the postcode is checked before the address,
    // so save asks for it.
    messages.expect(QStringLiteral("请输入邮编"));
    click(f, QStringLiteral("Command4"));
    // Every check passed: there is still no customer to write into, and the user is told.
    const QStringList values = validCustomer(QStringLiteral("无处可存"));
    for (int k = 0; k < CustomerColumn::Code; ++k)
        type(f, boxOf(k), values[k]);
    // Every check passes but there is no current row to update, so the save reports that instead
    // of writing.
    messages.expect(QStringLiteral("没有可保存的客户记录"));
    click(f, QStringLiteral("Command4"));
    click(f, QStringLiteral("Command3"));
    // An empty grid leaves nothing that may be deleted, so delete is refused.
    messages.expect(QStringLiteral("客户数据库不可为空"));
    click(f, QStringLiteral("Command2"));
    click(f, QStringLiteral("Command6"));
    type(f, QStringLiteral("Text21"), QStringLiteral("a"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::No);
    click(f, QStringLiteral("Command9"));
    click(f, QStringLiteral("Command5"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("khsz2")));
    EXPECT_EQ(rows(QStringLiteral("khb")), before);
    // No step may end in a critical message.
    for (const auto &m : messages.shown)
        EXPECT_NE(m.icon, Icon::Critical) << m.text.toStdString();
}

TEST_F(CustomerWindowsWithoutCustomersTest, AMissingTableIsToldOnceAndTheWindowOpensEmpty)
{
    // Dropping khb makes every query against it fail from here on.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table khb")).ok());
    messages.expectAny();
    Form *f = open(QStringLiteral("khsz2"));
    ASSERT_TRUE(f);
    ASSERT_EQ(messages.shown.size(), 1u) << "told once, not again at activation";
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("数据库错误"));
    EXPECT_EQ(messages.shown[0].icon, Icon::Critical);
    EXPECT_EQ(grid(f)->recordModel()->rowCount(), 0);
    EXPECT_EQ(shownTexts(f), QStringList(CustomerColumn::Count, QString()));
    // Refresh and cancel after the failed open must not raise the error again.
    click(f, QStringLiteral("Command6"));
    click(f, QStringLiteral("Command3"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
} // namespace prdx::test
