#include "orders/form1/Form1Description.h"
#include "orders/form1/Form1Rows.h"
#include "orders/form3/Form3Rows.h"
#include "orders/form4/Form4Lines.h"
#include "orders/form6/Form6Rows.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "reference/pickers/Picker.h"
#include "support/OrderFormFixture.h"

#include <QLineEdit>
#include <algorithm>

namespace prdx::test {
namespace {

// The behaviour every order window shares: what it offers when it opens,
// what it says when it cannot, and how a print and a save end.
using OrderFormCommonTest = OrderFormFixture;

TEST_P(OrderFormCommonTest, OpeningOffersTheNumberAfterTheLastLineTheFirstPersonAndTheCompany)
{
    storeLine(QStringLiteral("90"));
    storeLine(QStringLiteral("0041"));
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    Form *f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("42")) << "the line stored last, not the largest";
    if (!form().issuerBox.isEmpty()) {
        EXPECT_EQ(f->box(form().issuerBox)->text(), QStringLiteral("张三"));
    }
    if (!form().headingBox.isEmpty()) {
        EXPECT_EQ(f->box(form().headingBox)->text(), QStringLiteral("示例机械制造有限公司"));
    }
    EXPECT_EQ(rowTexts(f).join(QString()), QString());
}

// The number offered is the last stored line's plus one, however that line's
// number is written; the plain-decimal windows read a D exponent and never
// write one.
TEST_P(OrderFormCommonTest, OpeningOffersTheNumberAfterTheLastStoredLine)
{
    struct Case
    {
        QVariantList stored; // bh of the lines, oldest first
        const char16_t *offered;
        const char16_t *plainOffered = nullptr; // where the plain-decimal windows differ
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("41")}, u"42"},
        {{QStringLiteral("1023")}, u"1024"},
        {{QStringLiteral("007")}, u"8"},
        {{QStringLiteral("0099")}, u"100"},
        {{QStringLiteral("012")}, u"13"},
        {{QStringLiteral("12.5")}, u"13.5"},
        {{QStringLiteral("7A")}, u"8"},
        {{QStringLiteral("A7")}, u"1"},
        {{QStringLiteral("abc")}, u"1"},
        {{QStringLiteral("90"), QStringLiteral("41")}, u"42"},
        {{QStringLiteral("5000"), QStringLiteral("41")}, u"42"},
        {{QStringLiteral("999999999999999")}, u"1E+15", u"1000000000000000"},
        {{QStringLiteral("1D2")}, u"2", u"101"},
        {{}, u"1"},
        {{QString()}, u"1"},
        {{QVariant()}, u"1"},
    };
    for (const Case &c : cases) {
        clearTable(QStringLiteral("scrwb"));
        for (const QVariant &bh : c.stored)
            storeLine(bh);
        Form *f = openForm();
        ASSERT_TRUE(f);
        const char16_t *expected = form().plainNumbers && c.plainOffered ? c.plainOffered : c.offered;
        EXPECT_EQ(f->box(form().numberBox)->text(), QString::fromUtf16(expected))
            << "after " << (c.stored.isEmpty() ? std::string("none") : c.stored.last().toString().toStdString());
        f->unloadForm();
        processEvents();
    }
}

// Tables that are there but empty are no fault: a new database offers 1 and
// an empty issuer, an empty company table an empty heading, and nothing is said.
TEST_P(OrderFormCommonTest, EmptyTablesGiveNumberOneAndEmptyBoxesWithoutAMessage)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("1"));
    if (!form().issuerBox.isEmpty()) {
        EXPECT_EQ(f->box(form().issuerBox)->text(), QString());
    }
    if (!form().headingBox.isEmpty()) {
        EXPECT_EQ(f->box(form().headingBox)->text(), QStringLiteral("示例机械制造有限公司"));
    }
    EXPECT_TRUE(messages.shown.empty());
    f->unloadForm();
    processEvents();

    clearTable(QStringLiteral("bssz"));
    f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("1"));
    if (!form().headingBox.isEmpty()) {
        EXPECT_EQ(f->box(form().headingBox)->text(), QString());
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A table that cannot be read is said, not shown as an empty one; the window
// still opens with what it could read.
TEST_P(OrderFormCommonTest, OpeningSaysWhichDefaultCouldNotBeRead)
{
    storeLine(QStringLiteral("41"));
    ASSERT_TRUE(db().exec(QStringLiteral("alter table rygl rename to rygl_away")).ok());
    ASSERT_TRUE(db().exec(QStringLiteral("alter table bssz rename to bssz_away")).ok());
    // A window without an issuer does not read the personnel list.
    const bool issuer = !form().issuerBox.isEmpty();
    if (issuer)
        messages.expectAny();
    messages.expectAny();
    Form *f = openForm();
    ASSERT_TRUE(f);
    ASSERT_EQ(messages.shown.size(), issuer ? 2u : 1u);
    if (issuer) {
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("读不出人员名单，发单人空着：")))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("rygl")));
        EXPECT_EQ(f->box(form().issuerBox)->text(), QString());
    }
    const auto &company = messages.shown.back();
    EXPECT_TRUE(company.text.startsWith(QStringLiteral("读不出本公司设置，抬头空着："))) << company.text.toStdString();
    EXPECT_EQ(company.icon, Icon::Critical);
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("42"));
}

TEST_P(OrderFormCommonTest, PrintingSavesOnlyAfterTheDocumentEnded)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    type(f, form().numberBox, QStringLiteral("0012"));
    fillRow(f, 0, QStringLiteral("轴承"), QStringLiteral("5"));
    fillRow(f, 1, QStringLiteral("螺母"), QStringLiteral("2"));
    print(f);
    ASSERT_EQ(printers.documents().size(), 1u);
    EXPECT_TRUE(printers.lastDocument().ended);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("轴承"), QStringLiteral("螺母")}));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")),
              (QStringList{QStringLiteral("0012"), QStringLiteral("0012")}));
    EXPECT_EQ(rowTexts(f).join(QString()), QString());
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("13"));
}

// The order is on paper: the user must learn that it is not stored, and
// keeps it on screen to save it again.
TEST_P(OrderFormCommonTest, AFailedSaveAfterAGoodPrintSaysThePrintedOrderIsNotStored)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    fillRow(f, 0, QStringLiteral("好"), QStringLiteral("1"));
    fillRow(f, 1, QStringLiteral("坏"), QStringLiteral("2"));
    refuseLinesNamed(QStringLiteral("坏"), QStringLiteral("磁盘已满"));
    const QStringList typed = rowTexts(f);
    print(f, {QStringLiteral("任务单已打印，但未保存：无法写入数据库文件 prdx.db：磁盘已满")});
    EXPECT_TRUE(printers.lastDocument().ended);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty()) << "no line of the order stays";
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("1"));

    if (form().saveButton.isEmpty())
        return;
    ASSERT_TRUE(db().exec(QStringLiteral("drop trigger refuse")).ok());
    save(f);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("好"), QStringLiteral("坏")}));
    EXPECT_EQ(printers.documents().size(), 1u) << "saving again prints nothing";
}

// A save without printing is all or nothing: a refused line leaves no line
// of the order, not even row 1's, the user is told, and every box stays for
// the next try.
TEST_P(OrderFormCommonTest, AFailedSaveStoresNothingSaysSoAndKeepsEveryBox)
{
    if (form().saveButton.isEmpty())
        return; // the window saves only by printing: the print cases cover it
    Form *f = openForm();
    ASSERT_TRUE(f);
    refuseLinesNamed(QStringLiteral("坏"), QStringLiteral("磁盘已满"));
    type(f, form().numberBox, QStringLiteral("30"));
    fillRow(f, 0, QStringLiteral("好"), QString());
    fillRow(f, 1, QStringLiteral("也好"), QStringLiteral("1"));
    fillRow(f, 2, QStringLiteral("坏"), QStringLiteral("2"));
    const QStringList typed = rowTexts(f);

    save(f, {QStringLiteral("任务单未保存：无法写入数据库文件 prdx.db：磁盘已满")});
    EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty()) << "not even row 1 stays";
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("30"));

    ASSERT_TRUE(db().exec(QStringLiteral("drop trigger refuse")).ok());
    save(f);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")),
              (QStringList{QStringLiteral("好"), QStringLiteral("也好"), QStringLiteral("坏")}));
    EXPECT_EQ(f->box(form().numberBox)->text(), QStringLiteral("31"));
    EXPECT_TRUE(printers.documents().empty()) << "saving prints nothing";
}

// Enter with any modifier (Alt too) follows the window's links and presses
// nothing on the way; the Enter that lands on the print button does not
// press it either, the next one does.
TEST_P(OrderFormCommonTest, EnterWalksTheChainWithAnyModifierAndNeverPressesAButton)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    type(f, formRows()[0].name, QStringLiteral("轴承"));
    const QStringList typed = rowTexts(f);
    const std::pair<int, Qt::KeyboardModifiers> enters[] = {
        {Qt::Key_Return, Qt::NoModifier},      {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Return, Qt::AltModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},   {Qt::Key_Enter, Qt::KeypadModifier | Qt::AltModifier},
    };
    ASSERT_FALSE(form().enterLinks.empty());
    for (const auto &[k, mods] : enters) {
        for (const auto &[from, to] : form().enterLinks) {
            f->at<QWidget>(from)->setFocus();
            key(f, k, mods);
            EXPECT_EQ(focused(f), to) << "Enter in " << from.toStdString() << " with " << int(mods);
        }
        for (const QString &stay : form().enterStays) {
            f->at<QWidget>(stay)->setFocus();
            key(f, k, mods);
            EXPECT_EQ(focused(f), stay) << "Enter in " << stay.toStdString() << " with " << int(mods);
        }
    }
    // Nothing was pressed on the way: no copy, no picker, no print, no save.
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_FALSE(Forms::instance().get(productPickerName()));
    EXPECT_FALSE(Forms::instance().get(operatorPickerName()));
    EXPECT_TRUE(printers.documents().empty());
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());

    const auto last = std::find_if(form().enterLinks.begin(), form().enterLinks.end(),
                                   [this](const auto &link) { return link.second == form().printButton; });
    ASSERT_NE(last, form().enterLinks.end()) << "the chain ends on the print button";
    f->at<QWidget>(last->first)->setFocus();
    key(f, Qt::Key_Return);
    ASSERT_EQ(focused(f), form().printButton);
    EXPECT_TRUE(printers.documents().empty());
    if (!form().printQuestion.isEmpty()) {
        messages.expect(form().printQuestion, Answer::No);
        key(f, Qt::Key_Return);
        EXPECT_TRUE(messages.allAnswered());
    } else {
        key(f, Qt::Key_Return);
        EXPECT_EQ(printers.documents().size(), 1u);
        EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")), QStringList{QStringLiteral("轴承")});
    }
}

// A description that names a control its tables never made stops the window
// as it is built, with the name, before any user can press anything.
using OrderFormBuildTest = AppFixture;

TEST_F(OrderFormBuildTest, ANameNoTableMadeStopsTheWindowWithTheName)
{
    const std::pair<QString OrderFormDescription::*, QString> wrong[] = {
        {&OrderFormDescription::numberBox, QStringLiteral("Text99")},
        {&OrderFormDescription::stampBox, QStringLiteral("Text98")},
        {&OrderFormDescription::printButton, QStringLiteral("Command99")},
        {&OrderFormDescription::twoCopiesButton, QStringLiteral("Command98")},
        {&OrderFormDescription::declineFocus, QStringLiteral("Command97")},
        {&OrderFormDescription::issueDateBox, QStringLiteral("Text25")}, // a box, not a date picker
    };
    for (const auto &[field, name] : wrong) {
        OrderFormDescription d = OrderFormOne();
        d.*field = name;
        try {
            OrderForm form(d);
            ADD_FAILURE() << name.toStdString() << " was not missed";
        } catch (const MissingControl &e) {
            EXPECT_TRUE(e.controlName().startsWith(name + u' ')) << e.controlName().toStdString();
        }
    }
}

// A button computes nothing into the rows: with row 1 filled and row 2 left
// empty, every print and save leaves each row box as typed, and the page
// shows row 1's operator once a copy, never in row 2. The saves are refused
// so that the rows stay on screen after each press.
TEST_P(OrderFormCommonTest, PrintAndSaveButtonsLeaveEveryRowBoxAsTyped)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    const OrderRowNames &first = formRows()[0];
    const QString op = QStringLiteral("李四");
    const std::pair<QString, QString> typed[] = {
        {first.name, QStringLiteral("轴承")},
        {first.spec, QStringLiteral("6204")},
        {first.unit, QStringLiteral("只")},
        {first.quantity, QStringLiteral("3")},
        {first.operatorName, op},
        {first.remark, QStringLiteral("急")},
    };
    for (const auto &[box, text] : typed) {
        if (!box.isEmpty())
            type(f, box, text);
    }
    refuseLinesNamed(QStringLiteral("轴承"), QStringLiteral("磁盘已满"));
    const QStringList shown = rowTexts(f);

    struct Print
    {
        QString button;
        int copies;
    };
    std::vector<Print> prints{{form().printButton, 1}};
    if (!form().twoCopiesButton.isEmpty())
        prints.push_back({form().twoCopiesButton, 2});
    for (const Print &p : prints) {
        SCOPED_TRACE(p.button.toStdString());
        printWith(f, p.button, {QStringLiteral("任务单已打印，但未保存：无法写入数据库文件 prdx.db：磁盘已满")});
        EXPECT_EQ(rowTexts(f), shown);
        int printed = 0;
        for (const PageItems &page : printers.lastDocument().pages()) {
            for (const PageItem &item : page) {
                if (const auto *t = std::get_if<PageText>(&item); t && t->text == op)
                    ++printed;
            }
        }
        EXPECT_EQ(printed, p.copies);
    }
    if (!form().saveButton.isEmpty()) {
        save(f, {QStringLiteral("任务单未保存：无法写入数据库文件 prdx.db：磁盘已满")});
        EXPECT_EQ(rowTexts(f), shown);
    }
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
}

// Down the quantities through the next rows' copy buttons to the print
// button, and the short chain of the unit boxes of rows 1 and 3; row 5's
// unit box (Text18) keeps the focus like the boxes off the chain.
const auto TenRowChain = EnterLinks({{u"Text1", u"Command2"},
                                     {u"Text3", u"Command1"},
                                     {u"Text10", u"Command12"},
                                     {u"Text17", u"Command13"},
                                     {u"Text24", u"Command14"},
                                     {u"Text31", u"Command15"},
                                     {u"Text38", u"Command16"},
                                     {u"Text45", u"Command17"},
                                     {u"Text52", u"Command18"},
                                     {u"Text59", u"Command19"},
                                     {u"Text66", u"Command20"},
                                     {u"Text4", u"Text11"},
                                     {u"Text11", u"Text10"}});

// Form four walks its rows box by box, left to right, to the print button.
QStringList FormFourWalk()
{
    QStringList walk;
    for (const OrderRowNames &r : OrderFormFourRows())
        walk << r.name << r.unit << r.quantity << r.operatorName << r.remark;
    walk << QStringLiteral("Command20");
    return walk;
}

INSTANTIATE_TEST_SUITE_P(
    OrderForms, OrderFormCommonTest,
    ::testing::Values(
        OrderFormCase{.window = "scrwd1",
                      .rows = &OrderFormOneRows,
                      .twoCopiesButton = QStringLiteral("Command33"),
                      .enterLinks = TenRowChain,
                      .enterStays = Names({u"Text8", u"Text2", u"Text5", u"Text6", u"Text7", u"Text14", u"Text18",
                                           u"Text49", u"Text46", u"Text25", u"Text32", u"DTPicker1", u"DTPicker11"})},
        OrderFormCase{.window = "scrwd3",
                      .rows = &OrderFormThreeRows,
                      .printQuestion = QString(),
                      .enterLinks = EnterLinks({{u"Text1", u"Command2"},
                                                {u"Text3", u"Command1"},
                                                {u"Text10", u"Command12"},
                                                {u"Text17", u"Command13"},
                                                {u"Text24", u"Command14"},
                                                {u"Text31", u"Command15"},
                                                {u"Text38", u"Command16"},
                                                {u"Text45", u"Command17"},
                                                {u"Text52", u"Command20"},
                                                {u"Text4", u"Text11"},
                                                {u"Text11", u"Text10"}}),
                      .enterStays = Names({u"Text8", u"Text2", u"Text5", u"Text6", u"Text9", u"Text18", u"Text54",
                                           u"Text49", u"Text42", u"Text46", u"Text25", u"DTPicker1", u"DTPicker11"})},
        // No issuer, no save without printing, no question.
        OrderFormCase{.window = "scrwd4",
                      .rows = &OrderFormFourRows,
                      .issuerBox = QString(),
                      .saveButton = QString(),
                      .printQuestion = QString(),
                      .plainNumbers = true,
                      .enterLinks = EnterWalk(FormFourWalk()),
                      .enterStays = Names({u"Text42", u"Text25", u"Text49", u"Text9"})},
        OrderFormCase{.window = "scrwd6",
                      .rows = &OrderFormSixRows,
                      .saveQuestion = QStringLiteral("是否确认加入？"),
                      .enterLinks = TenRowChain,
                      .enterStays = Names({u"Text8", u"Text2", u"Text5", u"Text6", u"Text7", u"Text18", u"Text49",
                                           u"Text46", u"Text25", u"Text32", u"DTPicker1", u"DTPicker11"})}),
    OrderFormName());

} // namespace
} // namespace prdx::test
