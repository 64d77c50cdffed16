/*
 * Drives the order form opened by the name scrwd3 through AppFixture. Each test seeds the scrwb,
 * rygl, khb or pmgg tables, opens the form, types into named boxes and clicks named buttons. It
 * then checks box texts, the customer grid, the messages shown, the documents kept by the
 * recording printer and the lines stored in scrwb. A message is registered with messages.expect
 * before the click that raises it, along with the answer the stub gives to a question. The form
 * has eight rows of six text boxes, reached through OrderFormThreeRows with a 1-based row number
 * in these tests. The stored stamp and the fixed date Today are the values the fixture makes the
 * form see.
 */
#include "orders/form3/Scrwd3.h"
#include "orders/form3/Form3Page.h"
#include "orders/form3/Form3Rows.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"
#include "support/OrderFormFixture.h"
#include "support/PageCompare.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace prdx::test {
namespace {

// Turns a char16_t literal into a QString, so the tables of buttons, captions and cases below can
// be written as plain u"" literals.
QString name(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The date every date picker holds on opening, and the date the issue picker returns to whenever
// the window becomes active again.
const QDate Today(2024, 3, 5);
// The default heading shown in Text46. A search, a grid choice or a No answer to the failed-search
// question puts it back after the user has edited it.
const QString Company = QStringLiteral("示例机械制造有限公司");

class Scrwd3Test : public AppFixture
{
protected:
    // Returns the form or a null pointer; every test asserts that it is non-null before using it.
    Form *openOrder() { return open(QStringLiteral("scrwd3")); }
    static QDateEdit *date(Form *f, const QString &n) { return f->control<QDateEdit>(n); }
    // Reads a text box by its control name; the form's box() lookup finds it.
    static QString text(Form *f, const QString &n) { return f->box(n)->text(); }
    static DataGrid *grid(Form *f) { return f->control<DataGrid>(QStringLiteral("DataGrid1")); }
    // The number of customers the grid lists right now: after a search only the matches, otherwise
    // all of khb.
    static int listed(Form *f) { return grid(f)->model()->rowCount(); }
    // Column 0 of each grid row, top to bottom, which is the order the customers were inserted or
    // matched in.
    static QStringList listedNames(Form *f)
    {
        QStringList names;
        for (int r = 0; r < listed(f); ++r)
            names.append(grid(f)->model()->index(r, 0).data().toString());
        return names;
    }
    // The six text boxes of every row, row after row.
    static QStringList rowTexts(Form *f) { return RowBoxTexts(f, OrderFormThreeRows()); }
    // k is 1-based, so row 1 is element 0. The spec and remark boxes derive from the row name. For
    // example, fillRow(f, 1, "r1", "5件", colour) types "r1" plus the spec suffix and "r1" plus the
    // remark suffix, which the print test expects back in stored columns 4 and 9. The colour goes
    // into the box the row struct calls operatorName.
    static void fillRow(Form *f, int k, const QString &rowName, const QString &quantity, const QString &colour)
    {
        // size_t(k - 1) with k = 0 would wrap around, so callers only pass 1 to 8.
        const OrderRowNames &r = OrderFormThreeRows()[size_t(k - 1)];
        type(f, r.name, rowName);
        type(f, r.spec, rowName + QStringLiteral("规格"));
        type(f, r.unit, QStringLiteral("件"));
        type(f, r.quantity, quantity);
        type(f, r.operatorName, colour);
        type(f, r.remark, rowName + QStringLiteral("备注"));
    }
    // Stores a scrwb line with the given number in its second column. Opening derives the next
    // number from the line stored last, not from the largest one.
    void storeLine(const QVariant &bh) { insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), bh}); }
    // A customer of khb: its name first, its initials code last of the nineteen columns.
    void addCustomer(const QString &gsmc, const QString &code)
    {
        // All nineteen columns start empty, so only the name in column 0 and the initials code in
        // column 18 take part in searches.
        QVariantList values(19, QString());
        values[0] = gsmc;
        values[18] = code;
        insert(QStringLiteral("khb"), values);
    }
    // The codes are chosen so that "cy" matches two customers (the second and third), "cyrj" only
    // the second and "hdjx" only the first.
    void addThreeCustomers()
    {
        addCustomer(QStringLiteral("华东机械"), QStringLiteral("HDJX"));
        addCustomer(QStringLiteral("新澄屿软件"), QStringLiteral("XCYRJ"));
        addCustomer(QStringLiteral("澄屿"), QStringLiteral("CY"));
    }
};

// An empty database must not raise an error message. The number starts at 1, the issuer and
// customer stay empty, and the grid has a single name column.
TEST_F(Scrwd3Test, ANewDatabaseOpensWithNumberOneEmptyIssuerAndCustomerAndNoMessage)
{
    // Clearing all three tables covers each source the form reads when it opens: the number, the
    // issuer and the customer.
    for (const char16_t *table : {u"scrwb", u"rygl", u"khb"})
        clearTable(name(table));
    Form *f = openOrder();
    ASSERT_TRUE(f);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("生产任务单三"));
    // With no stored line there is no last number, so the first order is number 1.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("1"));
    EXPECT_EQ(text(f, QStringLiteral("Text32")), QString());
    EXPECT_EQ(text(f, QStringLiteral("Text46")), Company);
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QString());
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QString());
    EXPECT_EQ(listed(f), 0);
    EXPECT_EQ(grid(f)->model()->columnCount(), 1);
    EXPECT_EQ(grid(f)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("客户名称"));
    for (const OrderRowNames &r : OrderFormThreeRows())
        EXPECT_EQ(date(f, r.delivery)->date(), Today) << r.delivery.toStdString();
    EXPECT_EQ(date(f, QStringLiteral("DTPicker11"))->date(), Today);
    // Forty-eight is eight rows times six boxes, all empty.
    EXPECT_EQ(rowTexts(f), QStringList(48, QString()));

    // The issuer box can only be filled by the form itself, from the first person in rygl.
    EXPECT_TRUE(f->box(QStringLiteral("Text32"))->isReadOnly());
    // Text57 is hidden yet still used: after a print it holds the stamp of the lines just stored.
    EXPECT_FALSE(f->box(QStringLiteral("Text39"))->isVisible());
    EXPECT_FALSE(f->box(QStringLiteral("Text57"))->isVisible());
    // Each pair is a button name and its caption. The "(&F)"-style suffixes make mnemonics, and
    // Command1 and Command17 share the copy caption.
    for (const auto &[button, caption] : {std::pair{u"Command10", u"开始查找(&F)"},
                                          {u"Command20", u"打印(&P)"},
                                          {u"Command32", u"记录不打印"},
                                          {u"Command21", u"退出(&X)"},
                                          {u"Command2", u"..."},
                                          {u"Command9", u"..."},
                                          {u"Command1", u"名日同上"},
                                          {u"Command17", u"名日同上"}})
        EXPECT_EQ(f->button(name(button))->text(), name(caption));
    EXPECT_EQ(f->label(QStringLiteral("Label5"))->text(), QStringLiteral("颜色"));
    // Rows have no operator picker and no operator copy.
    EXPECT_FALSE(f->control<QPushButton>(QStringLiteral("Command22")));
    EXPECT_FALSE(f->control<QPushButton>(QStringLiteral("Command33")));
}

// Numbering, issuer and customer all come from the tables at opening. For example, "90" stored
// before "012" gives 13: the last line's "012" is read as 12, and 12 + 1 = 13.
TEST_F(Scrwd3Test, OpeningOffersTheNextNumberTheFirstPersonAndTheFirstCustomer)
{
    storeLine(QStringLiteral("90"));
    storeLine(QStringLiteral("012"));
    // Two people are stored; only the first becomes the issuer.
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    insert(QStringLiteral("rygl"), {QStringLiteral("李四")});
    addThreeCustomers();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13")) << "the line stored last, without its zero";
    EXPECT_EQ(text(f, QStringLiteral("Text32")), QStringLiteral("张三"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("华东机械"));
    EXPECT_EQ(listedNames(f),
              (QStringList{QStringLiteral("华东机械"), QStringLiteral("新澄屿软件"), QStringLiteral("澄屿")}));

    // Leaving stores nothing; the next opening computes the number afresh.
    type(f, QStringLiteral("Text25"), QStringLiteral("50"));
    fillRow(f, 1, QStringLiteral("轴承"), QStringLiteral("5"), QStringLiteral("蓝"));
    // Command21 leaves the window. The typed number 50 and the filled row are dropped, and scrwb
    // still holds only the two seeded lines.
    click(f, QStringLiteral("Command21"));
    processEvents();
    // After the events are processed the form is unloaded, so the next openOrder builds it again
    // from the tables.
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("scrwd3")));
    EXPECT_EQ(rows(QStringLiteral("scrwb")).size(), 2u);
    f = openOrder();
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13"));
    EXPECT_EQ(rowTexts(f), QStringList(48, QString()));
}

// The heading, issuer and customer boxes are spoiled before each search so that the test can see
// what the search puts back. The search text itself is kept, and focus stays on the search button.
TEST_F(Scrwd3Test, SearchByInitialsFindsTheCustomersAndPutsTheFirstIntoTheCustomerBox)
{
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    addThreeCustomers();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    const QStringList all = {QStringLiteral("华东机械"), QStringLiteral("新澄屿软件"), QStringLiteral("澄屿")};

    struct Case
    {
        const char16_t *typed;
        QStringList found;
    };
    // Matching is a case-insensitive substring test on the trimmed text against the initials code.
    // "cy" finds two customers in insertion order, and blanks alone list everyone.
    const Case cases[] = {
        {u"cyrj", {QStringLiteral("新澄屿软件")}},  // anywhere in the code, any case
        {u"  hdjx ", {QStringLiteral("华东机械")}}, // trimmed
        {u"cy", {QStringLiteral("新澄屿软件"), QStringLiteral("澄屿")}},
        {u"   ", all}, // blanks only: every customer
    };
    // Each search starts from the same spoiled boxes, so one case cannot pass because of what an
    // earlier case left behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(name(c.typed).toStdString());
        type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
        // setText is used because the issuer box is read-only; the search must still restore the
        // first person there.
        f->box(QStringLiteral("Text32"))->setText(QStringLiteral("别人"));
        type(f, QStringLiteral("Text42"), QStringLiteral("手填的客户"));
        type(f, QStringLiteral("Text49"), name(c.typed));
        // Command10 runs the search. The first customer found goes into Text42, and the grid shows
        // every match.
        click(f, QStringLiteral("Command10"));
        EXPECT_EQ(listedNames(f), c.found);
        EXPECT_EQ(text(f, QStringLiteral("Text42")), c.found.front());
        EXPECT_EQ(text(f, QStringLiteral("Text46")), Company) << "the heading comes back";
        EXPECT_EQ(text(f, QStringLiteral("Text32")), QStringLiteral("张三"));
        EXPECT_EQ(text(f, QStringLiteral("Text49")), name(c.typed));
        EXPECT_EQ(focused(f), QStringLiteral("Command10"));
    }
    EXPECT_TRUE(messages.shown.empty());

    // A choice in the grid names that customer, and the heading comes back.
    type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
    // Choosing the third row names that customer and restores the default heading. Choosing row 0
    // afterwards shows that each choice replaces the customer box.
    grid(f)->chooseRow(2);
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("澄屿"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), Company);
    grid(f)->chooseRow(0);
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("华东机械"));
}

// Three outcomes are covered: an empty search only prompts; no match answered Yes empties the
// search box and lists everyone; no match answered No also picks the first customer.
TEST_F(Scrwd3Test, AnEmptyOrFruitlessSearchSaysSoAndListsEveryCustomerAgain)
{
    addThreeCustomers();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    const QStringList all = {QStringLiteral("华东机械"), QStringLiteral("新澄屿软件"), QStringLiteral("澄屿")};

    // Empty: told, the focus back in the box, nothing else changes.
    type(f, QStringLiteral("Text42"), QStringLiteral("手填的客户"));
    // The edited heading must survive the empty search, which changes nothing apart from the
    // prompt and the focus.
    type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
    // The prompt is an information message with its own title. No search runs, and the focus
    // returns to Text49.
    messages.expect(QStringLiteral("请输入公司名称的字母简称，如澄屿软件输入cyrj"));
    click(f, QStringLiteral("Command10"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("信息提示"));
    EXPECT_EQ(messages.shown[0].icon, Icon::Information);
    EXPECT_EQ(focused(f), QStringLiteral("Text49"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("手填的客户"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("改过的抬头"));

    // No match, Yes: the box emptied and focused, every customer listed, the customer box kept.
    type(f, QStringLiteral("Text49"), QStringLiteral("cyrj"));
    // The grid is narrowed to one match first, so listing all three customers afterwards is a
    // visible change.
    click(f, QStringLiteral("Command10"));
    ASSERT_EQ(listed(f), 1);
    type(f, QStringLiteral("Text49"), QStringLiteral("zzz"));
    // Yes clears the search box and focuses it, and lists all three customers again. The customer
    // box keeps the customer from the earlier "cyrj" search.
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::Yes);
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("客户查询"));
    EXPECT_EQ(messages.shown.back().buttons, Buttons::YesNo);
    EXPECT_EQ(listedNames(f), all);
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text49"));
    // The customer box still names the second customer because Yes does not refill it.
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("新澄屿软件"));

    // No match, No: every customer, the first in the customer box, focus on row 2's copy button.
    type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
    // The heading is edited again to show that No, unlike Yes, restores it.
    type(f, QStringLiteral("Text49"), QStringLiteral("zzz"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::No);
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(listedNames(f), all);
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("华东机械"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), Company);
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral("zzz"));
    // No leaves the search text as typed and moves focus to Command1, the copy button of row 2.
    EXPECT_EQ(focused(f), QStringLiteral("Command1"));
}

// Leaving row 3's unit box changes no other box: row 2's specification stays as typed.
TEST_F(Scrwd3Test, LeavingRowThreesUnitBoxLeavesRowTwosSpecificationAlone)
{
    // This window starts from default boxes, with no seeded tables.
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text4"), QStringLiteral("套"));
    type(f, QStringLiteral("Text9"), QStringLiteral("规格二"));
    type(f, QStringLiteral("Text11"), QStringLiteral("件"));
    // Enter in Text11 moves focus to Text10, the next box in this form's Enter order.
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), QStringLiteral("Text10"));
    // Focus goes back to Text11 and then on to Text15, so Text11 loses focus. Row 2's spec in
    // Text9 and Text11's own text must come through unchanged.
    f->box(QStringLiteral("Text11"))->setFocus();
    f->box(QStringLiteral("Text15"))->setFocus();
    EXPECT_EQ(text(f, QStringLiteral("Text9")), QStringLiteral("规格二"));
    EXPECT_EQ(text(f, QStringLiteral("Text11")), QStringLiteral("件"));
}

// Each copy button copies the name and delivery date of the row above into its own row. The other
// boxes of that row keep their text.
TEST_F(Scrwd3Test, CopyButtonsTakeNameAndDateOfTheRowAbove)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text1"), QStringLiteral("轴承"));
    date(f, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 5, 1));
    type(f, QStringLiteral("Text9"), QStringLiteral("规格二"));
    type(f, QStringLiteral("Text12"), QStringLiteral("红"));
    // The clicks go in row order, so row 1's name reaches row 2 before Command12 copies row 2 into
    // row 3, and so on down to row 4.
    for (const char16_t *b : {u"Command1", u"Command12", u"Command13"})
        click(f, name(b));
    // Text8, Text15 and Text22 are the name boxes of rows 2 to 4, and DTPicker2 to DTPicker4 are
    // their dates.
    for (const char16_t *n : {u"Text8", u"Text15", u"Text22"})
        EXPECT_EQ(text(f, name(n)), QStringLiteral("轴承"));
    for (const char16_t *d : {u"DTPicker2", u"DTPicker3", u"DTPicker4"})
        EXPECT_EQ(date(f, name(d))->date(), QDate(2024, 5, 1));
    EXPECT_EQ(text(f, QStringLiteral("Text9")), QStringLiteral("规格二")) << "the other boxes keep their text";
    EXPECT_EQ(text(f, QStringLiteral("Text12")), QStringLiteral("红"));
    // Focus ends on the button clicked last.
    EXPECT_EQ(focused(f), QStringLiteral("Command13"));

    // An empty name above empties this row's name and still copies the date.
    type(f, QStringLiteral("Text50"), QStringLiteral("会被清空"));
    // The row dated by DTPicker7 has an empty name. Command17 copies that empty name over Text50
    // and still copies the date into DTPicker8.
    date(f, QStringLiteral("DTPicker7"))->setDate(QDate(2024, 6, 9));
    click(f, QStringLiteral("Command17"));
    EXPECT_EQ(text(f, QStringLiteral("Text50")), QString());
    EXPECT_EQ(date(f, QStringLiteral("DTPicker8"))->date(), QDate(2024, 6, 9));
}

// Each row's product button opens the pmggxz picker labelled with the row's tag. Confirming in the
// picker fills the name, spec, unit, colour and remark. It keeps the row's quantity and delivery
// date and puts focus on the quantity.
TEST_F(Scrwd3Test, ProductButtonsFillTheirRowWithTheColourAndFocusItsQuantity)
{
    // One product with twelve values. The row receives the third value as its name, the fifth as
    // its unit, the seventh as its remark and the twelfth as its colour. The spec comes from the
    // picker's Text7.
    insert(QStringLiteral("pmgg"),
           {QStringLiteral("1"), QStringLiteral("H1"), QStringLiteral("轴承"), QStringLiteral("6204"),
            QStringLiteral("套"), QStringLiteral("5"), QStringLiteral("防锈"), QStringLiteral("张三"),
            QStringLiteral("2024-03-01"), QStringLiteral("ZC"), QStringLiteral("备一"), QStringLiteral("银灰")});
    Form *f = openOrder();
    ASSERT_TRUE(f);
    QDateEdit *issue = date(f, QStringLiteral("DTPicker11"));
    // Row 8 first, as a user reaches it at the bottom of the order; then the others.
    const int order[] = {8, 1, 2, 3, 4, 5, 6, 7};
    // Row 8 is tried first and the rest follow. The loop clears each row at its end, so every pass
    // starts from an empty form.
    for (const int k : order) {
        const OrderRowNames &r = OrderFormThreeRows()[size_t(k - 1)];
        SCOPED_TRACE(r.productTag.toStdString());
        type(f, r.quantity, QStringLiteral("7"));
        type(f, r.operatorName, QStringLiteral("用户的颜色"));
        date(f, r.delivery)->setDate(QDate(2024, 9, k));
        // The issue date is moved away so that the window becoming active again after the picker
        // closes shows up as the date returning to Today.
        issue->setDate(QDate(2020, 1, 1));
        click(f, r.productButton);
        Form *picker = Forms::instance().get(QStringLiteral("pmggxz"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->label(QStringLiteral("Label1"))->text(), r.productTag);
        // The spec is edited in the picker before Command1 confirms, and the row must take the
        // edited text, not the stored one.
        type(picker, QStringLiteral("Text7"), QStringLiteral("6204-2RS"));
        click(picker, QStringLiteral("Command1"));
        processEvents();

        EXPECT_EQ(text(f, r.name), QStringLiteral("轴承"));
        EXPECT_EQ(text(f, r.spec), QStringLiteral("6204-2RS")) << "as edited in the picker";
        EXPECT_EQ(text(f, r.unit), QStringLiteral("套"));
        EXPECT_EQ(text(f, r.operatorName), QStringLiteral("银灰")) << "the colour";
        EXPECT_EQ(text(f, r.remark), QStringLiteral("防锈"));
        EXPECT_EQ(text(f, r.quantity), QStringLiteral("7"));
        EXPECT_EQ(date(f, r.delivery)->date(), QDate(2024, 9, k));
        // Focus lands on the quantity box, since quantity is the value the picker does not supply.
        EXPECT_EQ(focused(f), r.quantity);
        EXPECT_EQ(issue->date(), Today) << "the window is active again";
        QStringList rest = rowTexts(f);
        // Each row holds six entries, so row k starts at (k - 1) * 6. For row 8 that is index 42
        // to 47; whatever remains must be empty.
        rest.remove((k - 1) * 6, 6);
        EXPECT_EQ(rest.join(QString()), QString()) << "no other row is touched";
        // Clearing this row keeps the check that no other row was touched valid for the next pass.
        for (const QString &b : r.textBoxes())
            f->box(b)->clear();
    }
}

// Rows 1 to 4 filled, row 2 without a quantity: the page shows all four, the
// lines are rows 1, 3 and 4 under one stamp.
TEST_F(Scrwd3Test, PrintingAsksNothingEndsOneDocumentAndThenStoresEveryRowWithAQuantity)
{
    // One person and three customers. The "cy" search below lists two customers and names the
    // second customer, the first match, as the customer.
    insert(QStringLiteral("rygl"), {QStringLiteral("张三")});
    addThreeCustomers();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text49"), QStringLiteral("cy"));
    click(f, QStringLiteral("Command10"));
    // "0012" is printed and stored as typed. The next number is computed from it: 12 + 1 = 13.
    type(f, QStringLiteral("Text25"), QStringLiteral("0012"));
    type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
    date(f, QStringLiteral("DTPicker11"))->setDate(QDate(2024, 3, 1));
    fillRow(f, 1, QStringLiteral("r1"), QStringLiteral("5件"), QStringLiteral("蓝"));
    // Row 2 has no quantity and row 3 has "-1". Any non-empty quantity counts, so rows 1, 3 and 4
    // are stored and row 2 is printed but not stored.
    fillRow(f, 2, QStringLiteral("r2"), QString(), QStringLiteral("红"));
    fillRow(f, 3, QStringLiteral("r3"), QStringLiteral("-1"), QStringLiteral("黄"));
    fillRow(f, 4, QStringLiteral("r4"), QStringLiteral("4"), QString());
    date(f, QStringLiteral("DTPicker3"))->setDate(QDate(2024, 4, 2));

    // The expected page is built from the form's own rows before the click, because printing
    // empties the rows.
    OrderFormThreePage shown;
    shown.heading = QStringLiteral("改过的抬头");
    shown.orderNumber = QStringLiteral("0012");
    shown.customer = QStringLiteral("新澄屿软件");
    shown.issueDate = QDate(2024, 3, 1);
    shown.issuer = QStringLiteral("张三");
    shown.rows = dynamic_cast<Scrwd3 *>(f)->rows();

    // Command20 prints without asking anything, ends exactly one document on one page, and only
    // then stores the lines.
    click(f, QStringLiteral("Command20"));
    EXPECT_TRUE(messages.shown.empty()) << "no question, no message";
    ASSERT_EQ(printers.documents().size(), 1u);
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
    EXPECT_EQ(doc.pageCount(), 1);
    // Printed items are compared with the expected layout minus its empty texts, since an empty
    // text yields no item.
    expectSamePageItems(doc.items(), withoutEmptyTexts(OrderFormThreePageItems(shown)));
    // Counts the printed texts at that x and below that y. Four means row 2 is on the page even
    // though it has no stored line.
    int names = 0;
    for (const PageItem &item : doc.items()) {
        const auto *t = std::get_if<PageText>(&item);
        names += t && t->x == 1482 && t->y > 3135 ? 1 : 0;
    }
    EXPECT_EQ(names, 4) << "the page shows the four rows";

    // Only three lines are stored, one each for rows 1, 3 and 4, in row order.
    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 3u);
    // Column 2 holds today's date rather than the picked issue date. Column 8 holds the literal
    // "czr" for row 1, column 13 the customer and column 14 the colour. The eighteen columns after
    // that hold their own column names, bz3 to bz20.
    QStringList row1 = {QStringLiteral("20240305080409"),
                        QStringLiteral("0012"),
                        QStringLiteral("2024-03-05"),
                        QStringLiteral("r1"),
                        QStringLiteral("r1规格"),
                        QStringLiteral("件"),
                        QStringLiteral("5件"),
                        QStringLiteral("2024-03-05"),
                        QStringLiteral("czr"),
                        QStringLiteral("r1备注"),
                        QStringLiteral("张三"),
                        QStringLiteral("<NULL>"),
                        QStringLiteral("未交货"),
                        QStringLiteral("新澄屿软件"),
                        QStringLiteral("蓝")};
    // The loop appends bz3 to bz20, making the expected line thirty-three entries long.
    for (int k = 3; k <= 20; ++k)
        row1.append(QStringLiteral("bz%1").arg(k));
    EXPECT_EQ(stored[0], row1);
    // Row 3 is the second stored line, and it keeps the delivery date set on DTPicker3.
    EXPECT_EQ(stored[1][3], QStringLiteral("r3"));
    EXPECT_EQ(stored[1][7], QStringLiteral("2024-04-02"));
    EXPECT_EQ(stored[1][8], QStringLiteral("黄")) << "rows 2 to 8 keep their colour as operator";
    EXPECT_EQ(stored[2][3], QStringLiteral("r4"));
    // Row 4 was filled with an empty colour, so its colour column is empty.
    EXPECT_EQ(stored[2][14], QString());
    for (const QStringList &line : stored) {
        EXPECT_EQ(line[0], QStringLiteral("20240305080409")) << "one stamp";
        EXPECT_EQ(line[1], QStringLiteral("0012"));
    }

    // The window is ready for the next order of the same customer.
    EXPECT_EQ(rowTexts(f), QStringList(48, QString()));
    // After the print the rows and the search box are empty, while the customer, the grid's match
    // list, the heading and all dates stay. The number advances from the printed 0012 to 13.
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QString());
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("新澄屿软件"));
    EXPECT_EQ(listedNames(f), (QStringList{QStringLiteral("新澄屿软件"), QStringLiteral("澄屿")}));
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13"));
    // The hidden Text57 shows the stamp shared by the lines just stored.
    EXPECT_EQ(text(f, QStringLiteral("Text57")), QStringLiteral("20240305080409"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("改过的抬头"));
    EXPECT_EQ(date(f, QStringLiteral("DTPicker3"))->date(), QDate(2024, 4, 2)) << "row dates stay";
    EXPECT_EQ(date(f, QStringLiteral("DTPicker11"))->date(), QDate(2024, 3, 1));
}

// Command32 stores without printing. Row 1's czr is the literal text and later rows put their
// colour there; bz2 holds each row's colour and bz1 the customer.
TEST_F(Scrwd3Test, SavingWithoutPrintingKeepsTheColourInCzrAndBz2)
{
    addCustomer(QStringLiteral("华东机械"), QStringLiteral("HDJX"));
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // A fractional number is accepted, and the next number adds one to it: 7.5 becomes 8.5, and
    // then 9.5 after the second save.
    type(f, QStringLiteral("Text25"), QStringLiteral("7.5"));
    fillRow(f, 1, QStringLiteral("r1"), QStringLiteral("1"), QStringLiteral("蓝"));
    fillRow(f, 2, QStringLiteral("r2"), QStringLiteral("2"), QStringLiteral("红"));
    // No document is recorded and no message appears; only scrwb changes.
    click(f, QStringLiteral("Command32"));
    EXPECT_TRUE(printers.documents().empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("czr")),
              (QStringList{QStringLiteral("czr"), QStringLiteral("红")}));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bz2")),
              (QStringList{QStringLiteral("蓝"), QStringLiteral("红")}));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bz1")),
              (QStringList{QStringLiteral("华东机械"), QStringLiteral("华东机械")}));
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("8.5"));

    // An empty window stores row 1 alone, with "czr" and the customer.
    type(f, QStringLiteral("Text42"), QStringLiteral("手填的客户"));
    // With every row empty, row 1 is still stored, carrying czr, the dates and the customer typed
    // by hand.
    click(f, QStringLiteral("Command32"));
    const auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 3u);
    // Columns 1 to 14 of the third line: the number 8.5, today's date twice, czr, the status, the
    // hand-typed customer, and an empty colour.
    EXPECT_EQ(stored[2].mid(1, 14), (QStringList{QStringLiteral("8.5"), QStringLiteral("2024-03-05"), QString(),
                                                 QString(), QString(), QString(), QStringLiteral("2024-03-05"),
                                                 QStringLiteral("czr"), QString(), QString(), QStringLiteral("<NULL>"),
                                                 QStringLiteral("未交货"), QStringLiteral("手填的客户"), QString()}));
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("9.5"));
}

// One save is all or nothing: nothing stays stored, the window keeps every
// box, the search box and the number too, and says the order is not stored.
TEST_F(Scrwd3Test, AFailedSaveStoresNothingKeepsEveryBoxAndSaysSo)
{
    // A trigger makes the insert of row 3 fail after rows 1 and 2 have already gone in. The checks
    // prove that one save is a single transaction.
    addThreeCustomers();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // The trigger raises an abort only for the line whose mc is "r3", so rows 1 and 2 reach the
    // database before the failure.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before insert on scrwb when new.mc = 'r3' "
                                         "begin select raise(abort, '磁盘已满'); end"))
                    .ok());
    type(f, QStringLiteral("Text49"), QStringLiteral("cyrj"));
    click(f, QStringLiteral("Command10"));
    for (int k = 1; k <= 4; ++k)
        fillRow(f, k, QStringLiteral("r%1").arg(k), QStringLiteral("1"), QStringLiteral("蓝"));
    // The 48 box texts as typed, compared again after each failure to show that nothing was
    // cleared.
    const QStringList typed = rowTexts(f);

    // The expected message names the database file and repeats the database's own error text.
    messages.expect(QStringLiteral("任务单未保存：无法写入数据库文件 prdx.db：磁盘已满"));
    click(f, QStringLiteral("Command32"));
    EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty()) << "not even rows 1 and 2 stay";
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral("cyrj"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("新澄屿软件"));
    // The number stays at its opening value 1, because a failed save does not advance it.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("1"));

    // After a good print: printed, but not stored.
    messages.expect(QStringLiteral("任务单已打印，但未保存：无法写入数据库文件 prdx.db：磁盘已满"));
    // The print itself succeeds and its document is ended. The save after it fails the same way,
    // and the message says so.
    click(f, QStringLiteral("Command20"));
    EXPECT_TRUE(printers.lastDocument().ended);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(rowTexts(f), typed);
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral("cyrj"));
}

// A printer failure stops everything before storing: the document is left unended, scrwb stays
// empty, and every box and the number keep their values.
TEST_F(Scrwd3Test, AFailingPrinterStoresNothingAndKeepsEveryBox)
{
    addThreeCustomers();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text49"), QStringLiteral("hd"));
    click(f, QStringLiteral("Command10"));
    fillRow(f, 1, QStringLiteral("轴承"), QStringLiteral("5"), QStringLiteral("蓝"));
    const QStringList typed = rowTexts(f);

    // failAt makes the recording printer fail partway through the page, and failAtEnd makes it
    // fail only when the document ends. The same message is expected for both.
    for (const int failAt : {30, -1}) {
        SCOPED_TRACE(failAt);
        if (failAt < 0)
            printers.failAtEnd();
        else
            printers.failAt(failAt);
        messages.expect(QStringLiteral("打印失败，任务单未保存：打印机出错（测试）。"));
        click(f, QStringLiteral("Command20"));
        // Even when only the last step fails, the document counts as not ended.
        EXPECT_FALSE(printers.lastDocument().ended);
        EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
        EXPECT_EQ(rowTexts(f), typed);
        EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral("hd"));
        EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("华东机械"));
        EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("1"));
    }
}

// A click on a customer in the grid is one choice: the window reacts once,
// and the customer box names the customer clicked.
TEST_F(Scrwd3Test, AMouseClickInTheGridChoosesThatCustomerOnce)
{
    // The window has to be shown and laid out, otherwise visualRect returns no usable cell
    // geometry for the click.
    addThreeCustomers();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    f->show();
    processEvents();
    // Counts rowChosen signals, so a click that the grid reports twice would be caught.
    QSignalSpy chosen(grid(f), &DataGrid::rowChosen);
    // Row 2 is clicked twice. The second click on the current row must still count as a choice,
    // and the click on row 1 changes the selection.
    for (const int row : {2, 2, 1}) {
        SCOPED_TRACE(row);
        chosen.clear();
        type(f, QStringLiteral("Text42"), QStringLiteral("手填的客户"));
        const QRect cell = grid(f)->visualRect(grid(f)->model()->index(row, 0));
        // A real mouse click at the cell's centre, not chooseRow, so the grid's own click handling
        // is exercised.
        QTest::mouseClick(grid(f)->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
        // Exactly one signal per click, and the customer box takes the name from the clicked row
        // each time.
        EXPECT_EQ(chosen.size(), 1) << "a second row, the current one again, another row";
        EXPECT_EQ(text(f, QStringLiteral("Text42")), listedNames(f).at(row));
    }
}

// The main window, opened by the name zbd, has a button whose click opens this order form.
TEST_F(Scrwd3Test, TheMainWindowsTaskOrderThreeButtonOpensIt)
{
    Form *main = Forms::instance().showModeless(QStringLiteral("zbd"));
    ASSERT_TRUE(main);
    QPushButton *b = main->button(QStringLiteral("Command21"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), QStringLiteral("任务单(三)"));
    b->click();
    processEvents();
    // qobject_cast succeeds only if the form registered as scrwd3 really is a Scrwd3.
    auto *order = qobject_cast<Scrwd3 *>(Forms::instance().get(QStringLiteral("scrwd3")));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->windowTitle(), QStringLiteral("生产任务单三"));
}

} // namespace
} // namespace prdx::test
