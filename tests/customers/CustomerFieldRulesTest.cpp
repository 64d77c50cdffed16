/*
 * Runs one table of field checks against both customer windows, the add window khsz1 and the
 * management window khsz2, as a value-parameterised suite. Each case starts from a valid customer,
 * overrides some columns, types the result with fill and saves. A refused save must show the
 * expected message, title and icon, move the focus to the faulty box, keep the typed values and
 * store nothing. A passing save must store the values with the code made from the name by
 * MakeInitialsCode. The second test walks the questions for empty optional boxes in the order the
 * window asks them.
 */
#include "CustomerTestSupport.h"

#include "common/Initials.h"
#include "customers/CustomerRecord.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QLineEdit>

namespace prdx::test {
namespace {

// add is true for the window that appends new customers and false for the one that edits the
// stored current customer.
const CustomerWindowUnderTest Windows[] = {{u"khsz1", true}, {u"khsz2", false}};

// Both windows run one table of checks; only the titles, two texts and the
// blanks rule differ.
class CustomerFieldRulesTest : public CustomerFixture, public ::testing::WithParamInterface<CustomerWindowUnderTest>
{
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        // The management window writes into its current customer, the first.
        if (!GetParam().add)
            storeCustomers({QStringLiteral("澄屿软件"), QStringLiteral("长江")});
        f = open(u16(GetParam().window));
        ASSERT_TRUE(f);
    }

    // Every box holds `values`, typed; the management window edits.
    void fill(const QStringList &values)
    {
        if (GetParam().add) {
            click(f, QStringLiteral("Command4")); // 取消 empties every box
        } else {
            // Cancel first leaves any edit still open, then modify enables the boxes for typing
            // again.
            click(f, QStringLiteral("Command3"));
            click(f, QStringLiteral("Command1"));
        }
        for (int k = 0; k < CustomerColumn::Code; ++k)
            type(f, GetParam().boxOf(k), values.at(k));
    }

    // The stored customer a passing save wrote.
    QStringList written()
    {
        const auto stored = customers();
        if (stored.empty())
            return {};
        // The add window appends, so its save is the last stored row; the management window
        // overwrites the first.
        return GetParam().add ? stored.back() : stored.front();
    }

    // Only the add window has separate titles for missing and too-long values; the management
    // window uses one title for both.
    QString missingTitle() const { return GetParam().add ? u16(u"客户添加") : u16(u"客户管理,信息提示"); }
    QString tooLongTitle() const { return GetParam().add ? u16(u"客户添加,信息提示") : u16(u"客户管理,信息提示"); }

    Form *f = nullptr;
};

TEST_P(CustomerFieldRulesTest, LimitsAndTheFirstFaultInCheckOrder)
{
    struct Case
    {
        std::vector<std::pair<int, QString>> values;
        const char16_t *addMessage;        // nullptr: the save passes
        const char16_t *managementMessage; // nullptr: as in the add window
        int focus;                         // column whose box then holds the focus
        bool missing;                      // a missing value (else too long)
    };
    // Fifty characters is exactly the name limit; appending one more makes 51 and triggers the
    // refusal.
    const QString x50(50, u'名');
    // Paired cases put each limit at its maximum and one past it. The last two also empty the
    // name, yet the postcode (column 9) or the address is reported, so those are checked before
    // the name.
    const Case cases[] = {
        {{{CustomerColumn::Name, x50}}, nullptr, nullptr, 0, false},
        {{{CustomerColumn::Name, x50 + u'多'}}, u"公司名称不能大于50个字", nullptr, CustomerColumn::Name, false},
        {{{CustomerColumn::AreaCode, QStringLiteral("0123456789")}}, nullptr, nullptr, 0, false},
        {{{CustomerColumn::AreaCode, QStringLiteral("01234567890")}},
         u"电话区号不能大于10个字",
         nullptr,
         CustomerColumn::AreaCode,
         false},
        {{{CustomerColumn::Address, QString(50, u'路')}}, nullptr, nullptr, 0, false},
        {{{CustomerColumn::Address, QString(51, u'路')}},
         u"地址不能大于50个字",
         u"公司地址不能大于50个字",
         CustomerColumn::Address,
         false},
        {{{11, QStringLiteral("12")}}, u"邮编3不能大于1个字", nullptr, 11, false},
        {{{14, QStringLiteral("12")}}, u"邮编6不能大于1个字", u"邮编不能大于1个字", 14, false},
        {{{CustomerColumn::Remark, QString(1000, u'x')}}, nullptr, nullptr, 0, false},
        {{{CustomerColumn::Contact, QString(51, u'人')}},
         u"联系人不能大于50个字",
         nullptr,
         CustomerColumn::Contact,
         false},
        {{{9, QString()}, {CustomerColumn::Name, QString()}}, u"请输入邮编", nullptr, 9, true},
        {{{CustomerColumn::Address, QString()}, {CustomerColumn::Name, QString()}},
         u"请输入地址",
         nullptr,
         CustomerColumn::Address,
         true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        // ++n gives every case its own name, 客户1, 客户2 and so on. In the add window passing saves
        // accumulate, so this keeps the duplicate-name refusal from firing.
        QStringList values = validCustomer(QStringLiteral("客户%1").arg(++n));
        for (const auto &[column, value] : c.values)
            values[column] = value;
        fill(values);
        const auto before = customers();
        // The management text applies only where the table gives one; otherwise both windows
        // expect the add text.
        const char16_t *message = !GetParam().add && c.managementMessage ? c.managementMessage : c.addMessage;
        if (message)
            messages.expect(u16(message));
        click(f, GetParam().saveButton());
        if (message) {
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back().title, c.missing ? missingTitle() : tooLongTitle());
            EXPECT_EQ(messages.shown.back().icon, Icon::Information);
            EXPECT_EQ(focused(f), GetParam().boxOf(c.focus));
            EXPECT_EQ(customers(), before) << "a refused save stores nothing";
            for (int k = 0; k < CustomerColumn::Code; ++k)
                EXPECT_EQ(box(f, GetParam().boxOf(k))->text(), values[k]) << "the typed values stay";
        } else {
            QStringList expected = values;
            // The expected stored row is the typed values plus the code column derived from the
            // name.
            expected[CustomerColumn::Code] = MakeInitialsCode(values[CustomerColumn::Name]);
            EXPECT_EQ(written(), expected);
        }
    }
}

TEST_P(CustomerFieldRulesTest, AnEmptyOptionalBoxIsAskedForAndYesStoresNothingYet)
{
    // This order must match the order in which the window asks: each save stops at the first empty
    // optional box, and Yes fills only that one.
    const char16_t *const asked[] = {u"传真", u"手机", u"电子邮件", u"备注", u"国家"};
    const int columns[] = {CustomerColumn::Fax, CustomerColumn::Mobile, CustomerColumn::Email, CustomerColumn::Remark,
                           CustomerColumn::Country};
    QStringList values = validCustomer(QStringLiteral("新客户"));
    for (int c : columns)
        values[c] = QString();
    fill(values);
    const auto before = customers();
    const QString title = GetParam().add ? u16(u"警告") : u16(u"客户管理,信息提示");
    for (const char16_t *name : asked) {
        // Each question is the box's name followed by a fixed suffix, answered Yes so the next
        // save moves on to the next box.
        messages.expect(u16(name) + u16(u"暂不输入？"), Answer::Yes);
        click(f, GetParam().saveButton());
        EXPECT_EQ(messages.shown.back().title, title);
        EXPECT_EQ(messages.shown.back().icon, Icon::Question);
        EXPECT_EQ(messages.shown.back().buttons, Buttons::YesNo);
        EXPECT_EQ(messages.shown.back().defaultButton, 0) << "Yes is the default";
        EXPECT_EQ(customers(), before) << "a Yes stores nothing yet";
    }
    for (int c : columns)
        EXPECT_EQ(box(f, GetParam().boxOf(c))->text(), QStringLiteral("暂无"));

    // No leaves the box empty with the focus in it.
    type(f, GetParam().boxOf(CustomerColumn::Email), QString());
    messages.expect(QStringLiteral("电子邮件暂不输入？"), Answer::No);
    click(f, GetParam().saveButton());
    EXPECT_EQ(focused(f), GetParam().boxOf(CustomerColumn::Email));
    EXPECT_EQ(box(f, GetParam().boxOf(CustomerColumn::Email))->text(), QString());
    EXPECT_EQ(customers(), before);

    // Typing 暂无 by hand counts as filled, so this save passes and all five columns are stored as
    // 暂无.
    type(f, GetParam().boxOf(CustomerColumn::Email), QStringLiteral("暂无"));
    click(f, GetParam().saveButton());
    const QStringList stored = written();
    for (int c : columns)
        EXPECT_EQ(stored[c], QStringLiteral("暂无"));
}

// Each instance is named after its window id, giving test names ending in /khsz1 and /khsz2.
INSTANTIATE_TEST_SUITE_P(BothWindows, CustomerFieldRulesTest, ::testing::ValuesIn(Windows),
                         [](const ::testing::TestParamInfo<CustomerWindowUnderTest> &param) {
                             return QString::fromUtf16(param.param.window).toStdString();
                         });

} // namespace
} // namespace prdx::test
