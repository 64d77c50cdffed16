/*
 * Drives the two company pickers as forms: the one whose name comes from companyPickerName, opened
 * over order form scrwd2 or alone, and the second one from bankCompanyPickerName. The fixture
 * stores two customers with contacts in its SetUp; each test opens a picker, chooses grid rows or
 * types into its boxes, clicks its buttons and then looks at the picker's boxes and at scrwd2's
 * Text9 and Text10. The heading tag in Label2 picks where a confirm sends its data, and only the
 * exact Route tag sends anything; an unknown tag, a missing customer or the bank picker leaves
 * scrwd2 as it was.
 */
#include "CustomerTestSupport.h"

#include "customers/CompanyPicker.h"
#include "customers/CustomerRecord.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {
namespace {

// Compared exactly: the tests show that a shorter prefix or a trailing blank does not match.
const QString Route = QStringLiteral("生产任务单21");

DataGrid *grid(Form *f)
{
    return f->at<DataGrid>(QStringLiteral("DataGrid1"));
}

// Column headings as the grid's model reports them, in column order.
QStringList captions(Form *f)
{
    QStringList out;
    for (int c = 0; c < grid(f)->model()->columnCount(); ++c)
        out.append(grid(f)->model()->headerData(c, Qt::Horizontal).toString());
    return out;
}

class CompanyPickerTest : public CustomerFixture
{
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        storeCustomerWithContact(QStringLiteral("澄屿软件"), QStringLiteral("王五"));
        storeCustomerWithContact(QStringLiteral("长江机械"), QStringLiteral("赵六"));
    }
    // Starts from a valid customer row and replaces only the contact column.
    void storeCustomerWithContact(const QString &name, const QString &contact)
    {
        QStringList values = validCustomer(name);
        values[CustomerColumn::Contact] = contact;
        storeCustomer(values);
    }
    static Form *loaded(const QString &name) { return Forms::instance().get(name); }

    // Order form two, its two configurable boxes holding text of their own.
    Form *orderFormTwo()
    {
        // The boxes are filled with known text so a test can see whether a confirm overwrote them.
        Form *two = open(QStringLiteral("scrwd2"));
        EXPECT_TRUE(two);
        two->at<QLineEdit>(QStringLiteral("Text9"))->setText(QStringLiteral("风量值"));
        two->at<QLineEdit>(QStringLiteral("Text10"))->setText(QStringLiteral("风压值"));
        return two;
    }
    // xzgsmc over `caller`, with a tag in its heading as the protocol would write it.
    Form *companyPicker(Form *caller, const QString &tag)
    {
        // The tag is set after opening, before any confirm is clicked, standing in for the heading
        // the protocol writes.
        Form *p = open(companyPickerName(), caller);
        EXPECT_TRUE(p);
        p->at<QLabel>(QStringLiteral("Label2"))->setText(tag);
        return p;
    }
    static QString text(Form *f, const QString &name) { return f->at<QLineEdit>(name)->text(); }
};

TEST_F(CompanyPickerTest, TheMainFilesPickerShowsTheFirstCustomerAndAChosenRowChangesTheNameOnly)
{
    Form *p = companyPicker(nullptr, QString());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("选择公司名称"));
    EXPECT_EQ(p->placement(), Form::Placement::CentreScreen);
    EXPECT_EQ(captions(p),
              (QStringList{QStringLiteral("客户名称"), QStringLiteral("联系人"), QStringLiteral("开户行")}));
    // Two rows from SetUp; the boxes show the first stored customer on opening.
    EXPECT_EQ(grid(p)->model()->rowCount(), 2);
    EXPECT_EQ(text(p, QStringLiteral("Text1")), QStringLiteral("澄屿软件"));
    EXPECT_EQ(text(p, QStringLiteral("Text2")), QStringLiteral("王五"));
    EXPECT_EQ(p->at<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("收款人名称"));

    // Choosing a row replaces only the name box; the contact box keeps the first customer's
    // contact.
    grid(p)->chooseRow(1);
    EXPECT_EQ(text(p, QStringLiteral("Text1")), QStringLiteral("长江机械"));
    EXPECT_EQ(text(p, QStringLiteral("Text2")), QStringLiteral("王五")) << "the contact box keeps its text";
}

// Under "生产任务单21" the chosen customer's name and contact person go into
// order form two, whatever the boxes were typed to; no focus moves and the
// picker closes.
TEST_F(CompanyPickerTest, ConfirmingUnderOrderFormTwosTagSendsTheChosenCustomerNotTheTypedText)
{
    Form *two = orderFormTwo();
    two->at<QLineEdit>(QStringLiteral("Text4"))->setFocus(Qt::OtherFocusReason);
    // Focus is recorded before the picker opens so the test can show that confirming leaves it on
    // Text4.
    const QString focusBefore = focused(two);
    Form *p = companyPicker(two, Route);
    grid(p)->chooseRow(1);
    // Text typed over the boxes after choosing a row is ignored: the confirm sends the chosen
    // row's name and contact.
    type(p, QStringLiteral("Text1"), QStringLiteral("typed name"));
    type(p, QStringLiteral("Text2"), QStringLiteral("typed contact"));
    click(p, QStringLiteral("Command1"));
    // Events are processed so the picker's close takes effect before the test looks for it.
    processEvents();
    EXPECT_EQ(text(two, QStringLiteral("Text9")), QStringLiteral("长江机械"));
    EXPECT_EQ(text(two, QStringLiteral("Text10")), QStringLiteral("赵六"));
    EXPECT_FALSE(loaded(companyPickerName()));
    EXPECT_EQ(focused(two), focusBefore);
}

// Any other tag, the product picker's included, writes nothing and the picker stays.
TEST_F(CompanyPickerTest, ATagWithoutARouteWritesNothingAndThePickerStays)
{
    Form *two = orderFormTwo();
    // The exact tag minus one character, the same tag plus a trailing blank, and an empty tag each
    // route nowhere.
    for (const QString &tag : {QStringLiteral("支票"), QString(), QStringLiteral("生产任务单2"),
                               QStringLiteral("外汇划款凭证"), QStringLiteral("生产任务单21 ")}) {
        SCOPED_TRACE(tag.toStdString());
        Form *p = companyPicker(two, tag);
        click(p, QStringLiteral("Command1"));
        processEvents();
        EXPECT_EQ(loaded(companyPickerName()), p);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(text(two, QStringLiteral("Text9")), QStringLiteral("风量值"));
        EXPECT_EQ(text(two, QStringLiteral("Text10")), QStringLiteral("风压值"));
        // Each picker is closed before the next tag so companyPicker opens a fresh one.
        p->close();
        processEvents();
    }
}

// With no customer there is nothing to send: order form two keeps its text.
TEST_F(CompanyPickerTest, WithoutCustomersTheConfirmSaysSoAndWritesNothing)
{
    // With the customer table emptied the boxes open blank, and a confirm shows the message
    // instead of sending typed text.
    clearTable(QStringLiteral("khb"));
    Form *two = orderFormTwo();
    Form *p = companyPicker(two, Route);
    EXPECT_EQ(text(p, QStringLiteral("Text1")), QString());
    EXPECT_EQ(text(p, QStringLiteral("Text2")), QString());
    type(p, QStringLiteral("Text1"), QStringLiteral("typed"));
    messages.expect(QStringLiteral("没有可选择的客户"));
    click(p, QStringLiteral("Command1"));
    EXPECT_EQ(text(two, QStringLiteral("Text9")), QStringLiteral("风量值"));
    EXPECT_EQ(text(two, QStringLiteral("Text10")), QStringLiteral("风压值"));
    EXPECT_TRUE(loaded(companyPickerName()));
}

// The table is read again each time the picker comes up.
TEST_F(CompanyPickerTest, EachOpeningReadsTheCustomersAgain)
{
    Form *p = companyPicker(nullptr, QString());
    grid(p)->chooseRow(1);
    // Hidden rather than closed, so the next open reuses the form; it must still read the table
    // anew and show the single stored row.
    p->hideForm();
    processEvents();
    clearTable(QStringLiteral("khb"));
    storeCustomerWithContact(QStringLiteral("黄河"), QStringLiteral("钱七"));
    p = open(companyPickerName());
    EXPECT_EQ(grid(p)->model()->rowCount(), 1);
    EXPECT_EQ(text(p, QStringLiteral("Text1")), QStringLiteral("黄河"));
    EXPECT_EQ(text(p, QStringLiteral("Text2")), QStringLiteral("钱七"));
}

// lsjlxz lists the second file's customers, follows the grid and its
// navigation bar in its name box, and its confirm has nowhere to write.
TEST_F(CompanyPickerTest, TheSecondFilesPickerListsBankCustomersAndItsConfirmWritesNothing)
{
    // The bank picker lists rows inserted into khb through sjk(), not the customers stored by
    // SetUp.
    for (const char16_t *name : {u"甲公司", u"乙公司", u"丙公司"})
        insert(QStringLiteral("khb"), {u16(name), QStringLiteral("账号"), QStringLiteral("银行")}, &sjk());
    Form *two = orderFormTwo();
    Form *p = open(bankCompanyPickerName(), two);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("选择公司名称"));
    EXPECT_EQ(p->placement(), Form::Placement::SystemDefault);
    // This form has no Label2 at all.
    EXPECT_FALSE(p->control<QLabel>(QStringLiteral("Label2"))) << "no heading";
    EXPECT_EQ(captions(p), (QStringList{QStringLiteral("公司名称"), QStringLiteral("帐号"), QStringLiteral("开户行")}));
    EXPECT_EQ(grid(p)->model()->rowCount(), 3);
    EXPECT_EQ(text(p, QStringLiteral("Text1")), QStringLiteral("甲公司"));

    grid(p)->chooseRow(2);
    EXPECT_EQ(text(p, QStringLiteral("Text1")), QStringLiteral("丙公司"));
    const std::pair<const char16_t *, const char16_t *> moves[] = {
        {u"Adodc1Next", u"丙公司"}, // stops at the last
        {u"Adodc1Previous", u"乙公司"}, {u"Adodc1First", u"甲公司"},
        {u"Adodc1Previous", u"甲公司"}, // stops at the first
        {u"Adodc1Last", u"丙公司"},
    };
    // Each move also keeps the grid's current row equal to the record set's position, so grid and
    // navigation bar stay on one record.
    for (const auto &[navigate, shown] : moves) {
        SCOPED_TRACE(u16(navigate).toStdString());
        click(p, u16(navigate));
        EXPECT_EQ(text(p, QStringLiteral("Text1")), u16(shown));
        EXPECT_EQ(grid(p)->currentIndex().row(), grid(p)->recordSet()->absolutePosition());
    }

    // The confirm writes nothing into scrwd2 and the picker stays open.
    click(p, QStringLiteral("Command1"));
    processEvents();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(text(two, QStringLiteral("Text9")), QStringLiteral("风量值"));
    EXPECT_EQ(text(two, QStringLiteral("Text10")), QStringLiteral("风压值"));
}

} // namespace
} // namespace prdx::test
