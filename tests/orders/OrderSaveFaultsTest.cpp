#include "common/Numbers.h"
#include "orders/form1/Form1Rows.h"
#include "orders/form3/Form3Rows.h"
#include "orders/form6/Form6Rows.h"
#include "platform/ui/Form.h"
#include "support/FullDisk.h"
#include "support/OrderFormFixture.h"

#include <QFile>
#include <QLineEdit>
#include <sqlite3.h>

namespace prdx::test {
namespace {

// Saving an order when the database or the typed text stands in the way: the
// user is told what it is, nothing is stored, and what was typed stays so that
// the same click stores it once the obstacle is gone.
class OrderSaveFaultsTest : public OrderFormFixture
{
protected:
    void TearDown() override
    {
        if (m_other)
            sqlite3_close(m_other);
        OrderFormFixture::TearDown();
    }
    // Another program's exclusive lock on the database file.
    void lockFromElsewhere()
    {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path(QStringLiteral("prdx.db"))).constData(), &m_other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void release()
    {
        sqlite3_close(m_other);
        m_other = nullptr;
    }
    // Saves, answering a question with Yes, and returns the message told.
    QString saveAndTell(Form *f)
    {
        if (!form().saveQuestion.isEmpty())
            messages.expect(form().saveQuestion, Answer::Yes);
        messages.expectAny();
        const size_t before = messages.shown.size();
        click(f, form().saveButton);
        return messages.shown.size() > before ? messages.shown.back().text : QString();
    }
    sqlite3 *m_other = nullptr;
};

TEST_P(OrderSaveFaultsTest, ALockedDatabaseIsNamedAsInUseAndTheOrderStays)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    fillRow(f, 0, QStringLiteral("轴承"), QStringLiteral("1"));
    fillRow(f, 1, QStringLiteral("齿轮"), QStringLiteral("2"));
    const QStringList typed = rowTexts(f);
    const QString number = f->box(form().numberBox)->text();
    lockFromElsewhere();

    const QString told = saveAndTell(f);
    EXPECT_TRUE(told.contains(QStringLiteral("数据库正被其他程序使用，请稍后再试"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("不是有效的数据库文件"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("prdx.db"))) << "no fault of the file: " << told.toStdString();
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(f->box(form().numberBox)->text(), number);

    release();
    if (!form().saveQuestion.isEmpty())
        messages.expect(form().saveQuestion, Answer::Yes);
    click(f, form().saveButton);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("轴承"), QStringLiteral("齿轮")}));
}

// A full disk is a fault of the database file: the message names it once,
// with the reason.
TEST_P(OrderSaveFaultsTest, AFullDiskNamesTheDatabaseFileOnceAndTheOrderStays)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    fillRow(f, 0, QStringLiteral("轴承"), QStringLiteral("1"));
    const QStringList typed = rowTexts(f);
    const QString number = f->box(form().numberBox)->text();

    QString told;
    {
        const FullDisk full(folder());
        told = saveAndTell(f);
    }
    EXPECT_EQ(told, QStringLiteral("任务单未保存：无法写入数据库文件 prdx.db：磁盘已满"));
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(f->box(form().numberBox)->text(), number);

    if (!form().saveQuestion.isEmpty())
        messages.expect(form().saveQuestion, Answer::Yes);
    click(f, form().saveButton);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")), QStringList{QStringLiteral("轴承")});
}

// A pasted text with half a surrogate pair would be stored as "?": it is
// refused with a message and no line of the order is stored.
TEST_P(OrderSaveFaultsTest, ATextThatCannotBeStoredAsItStandsIsRefused)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    fillRow(f, 0, QStringLiteral("轴承"), QStringLiteral("1"));
    fillRow(f, 1, QStringLiteral("齿轮"), QStringLiteral("2"));
    QLineEdit *name = f->box(formRows()[1].name);
    name->setFocus(Qt::OtherFocusReason);
    name->end(false);
    name->insert(QString(QChar(char16_t(0xD83D)))); // as a paste does
    ASSERT_TRUE(name->text().endsWith(QChar(char16_t(0xD83D))));
    const QStringList typed = rowTexts(f);

    const QString told = saveAndTell(f);
    EXPECT_TRUE(told.contains(QStringLiteral("无法保存的字符"))) << told.toStdString();
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty()) << "not even the first line";
    EXPECT_EQ(rowTexts(f), typed);
}

// A quantity typed in full-width digits (an input method in full-width mode)
// counts as the number it shows: the line is stored, not dropped.
TEST_P(OrderSaveFaultsTest, AFullWidthQuantityIsStored)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    fillRow(f, 0, QStringLiteral("轴承"), QStringLiteral("1"));
    fillRow(f, 1, QStringLiteral("齿轮"), QString::fromUtf16(u"\uFF10\uFF0E\uFF15"));
    fillRow(f, 2, QStringLiteral("垫片"), QString::fromUtf16(u"\uFF11\uFF12"));
    if (!form().saveQuestion.isEmpty())
        messages.expect(form().saveQuestion, Answer::Yes);
    click(f, form().saveButton);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("轴承"), QStringLiteral("齿轮"), QStringLiteral("垫片")}));
    const QStringList quantities = column(QStringLiteral("scrwb"), QStringLiteral("sl"));
    ASSERT_EQ(quantities.size(), 3);
    EXPECT_EQ(NumberValue(quantities[1]), 0.5);
    EXPECT_EQ(NumberValue(quantities[2]), 12);
}

INSTANTIATE_TEST_SUITE_P(OrderForms, OrderSaveFaultsTest,
                         ::testing::Values(OrderFormCase{"scrwd1", &OrderFormOneRows},
                                           OrderFormCase{.window = "scrwd3", .rows = &OrderFormThreeRows},
                                           OrderFormCase{.window = "scrwd6",
                                                         .rows = &OrderFormSixRows,
                                                         .saveQuestion = QStringLiteral("是否确认加入？")}),
                         OrderFormName());

} // namespace
} // namespace prdx::test
