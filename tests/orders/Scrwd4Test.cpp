/*
 * Drives the order form opened by the name scrwd4. It prints a page of six header texts and six
 * rows of five boxes at positions shifted by offsets. Those offsets are read from scrwd4.ini: keys
 * text61 to text76 in the MyApp section, with the font size under text77. The settings tab shows
 * each offset in millimetres, at 57 file units per millimetre, and can store them again. Printing
 * stores one scrwb line per row that holds something, then clears the order and advances the
 * number. The tests also cover customer search and choice, the shipping and payment options, and
 * the Enter and Tab order.
 */
#include "orders/form4/Scrwd4.h"
#include "customers/CustomerRecord.h"
#include "orders/form4/Form4Lines.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ProgramLook.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

namespace prdx::test {
namespace {

using Position = std::pair<double, double>;

// The date the form's date pickers hold on opening; after a print the issue date goes back to it.
const QDate Today(2024, 3, 5);

// The settings page's offset boxes in the order of their keys text61 … text76.
const QStringList OffsetBoxes = {
    QStringLiteral("Text30"), QStringLiteral("Text35"), QStringLiteral("Text37"), QStringLiteral("Text43"),
    QStringLiteral("Text44"), QStringLiteral("Text45"), QStringLiteral("Text47"), QStringLiteral("Text48"),
    QStringLiteral("Text50"), QStringLiteral("Text51"), QStringLiteral("Text52"), QStringLiteral("Text54"),
    QStringLiteral("Text55"), QStringLiteral("Text57"), QStringLiteral("Text58"), QStringLiteral("Text59"),
};

// The five boxes of row `row` (0-based): 材料/规格/型号, 加工明细, 数量, 单价, 备注.
QStringList rowBoxes(int row)
{
    // The struct's field names are used as they stand. Its unit field is the second column and its
    // operatorName field the fourth.
    const OrderRowNames &r = OrderFormFourRows()[size_t(row)];
    return {r.name, r.unit, r.quantity, r.operatorName, r.remark};
}

// Thirty boxes, six rows of five, row by row. fillEverything numbers them v1 to v30 in this order.
QStringList allRowBoxes()
{
    QStringList all;
    for (int r = 0; r < OrderFormFourRowCount; ++r)
        all += rowBoxes(r);
    return all;
}

// Where the 36 items stand with every offset 0: the two header lines, then
// the rows 10 mm apart in five columns.
std::vector<Position> basePositions()
{
    // Six header items: the customer, the date and the shipping text on the first line, then the
    // telephone, the date and the payment terms.
    std::vector<Position> p = {{1710, 1710}, {3420, 1710}, {5130, 1710}, {1995, 2280}, {3420, 2280}, {5130, 2280}};
    // The rows sit 570 units apart and the columns 1140 units apart. At 57 units per millimetre
    // these are 10 mm and 20 mm.
    for (const double y : {2850.0, 3420.0, 3990.0, 4560.0, 5130.0, 5700.0})
        for (const double x : {1710.0, 2850.0, 3990.0, 5130.0, 6270.0})
            p.emplace_back(x, y);
    return p;
}

// Item index of row `row`, column `column` (both 0-based).
size_t cell(int row, int column)
{
    // The six header items come first, so cell(0, 0) is item 6 and cell(5, 4) = 6 + 25 + 4 = 35,
    // the last of the 36 items.
    return size_t(6 + 5 * row + column);
}

class Scrwd4Test : public AppFixture
{
protected:
    Form *openOrder() { return open(QStringLiteral("scrwd4")); }
    // Unloading every form and processing events makes the next openOrder read scrwd4.ini again,
    // instead of reusing the open window.
    Form *reopen()
    {
        Forms::instance().unloadAll();
        processEvents();
        return openOrder();
    }
    // Page 1 of SSTab1 is the settings page, with the sixteen offset boxes, the size box and the
    // 修改 and 保存 buttons.
    static void showSettings(Form *f) { f->at<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1); }
    static QString text(Form *f, const QString &n) { return f->at<QLineEdit>(n)->text(); }
    static QComboBox *sizeBox(Form *f) { return f->at<QComboBox>(QStringLiteral("Combo1")); }

    // The settings file lives in the fixture's own directory, so each test starts without one
    // unless it writes it.
    QString iniPath() const { return path(QStringLiteral("scrwd4.ini")); }
    void writeIni(const QByteArray &lines)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is replaced, and only the one section header plus the given CRLF lines are
        // present.
        file.write("[MyApp]\r\n" + lines);
    }
    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        // An empty array when the file is missing. The tests compare these bytes before and after
        // to show that a step wrote nothing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A customer of khb with its name, area code, telephone and initials code.
    void addCustomer(const QString &name, const QString &areaCode, const QString &phone, const QString &code)
    {
        // Every column starts empty, and only name, area code, telephone and code are set. The
        // telephone box joins the area code, a dash and the number.
        QVariantList values;
        for (int k = 0; k < CustomerColumn::Count; ++k)
            values.append(QString());
        values[CustomerColumn::Name] = name;
        values[CustomerColumn::AreaCode] = areaCode;
        values[CustomerColumn::Phone] = phone;
        values[CustomerColumn::Code] = code;
        insert(CustomersTable::Name, values);
    }

    // Every header box and row box filled, so that every item leaves a mark
    // (an empty text is no printed item).
    static void fillEverything(Form *f)
    {
        // Header boxes are set directly. Each row box gets v1 to v30 in allRowBoxes order, so the
        // text at cell(r, c) is v(5r + c + 1).
        f->at<QLineEdit>(QStringLiteral("Text42"))->setText(QStringLiteral("甲公司"));
        f->at<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("010-8888"));
        f->at<QLineEdit>(QStringLiteral("Text9"))->setText(QStringLiteral("汽运"));
        f->at<QLineEdit>(QStringLiteral("Text16"))->setText(QStringLiteral("款到发货"));
        int n = 0;
        for (const QString &b : allRowBoxes())
            f->at<QLineEdit>(b)->setText(QStringLiteral("v%1").arg(++n));
    }

    // Messages are registered before the click, because the stub has to know them when the form
    // shows them.
    void print(Form *f, const QStringList &messagesThen = {})
    {
        for (const QString &m : messagesThen)
            messages.expect(m);
        click(f, QStringLiteral("Command20"));
    }

    // The texts of the last document, in printing order.
    std::vector<PageText> printedTexts() const
    {
        // Only text items are kept. Lines and font changes are skipped, so index k is the k-th
        // printed text.
        std::vector<PageText> out;
        for (const PageItem &item : printers.lastDocument().items()) {
            // get_if returns null for any item that is not a PageText.
            if (const auto *t = std::get_if<PageText>(&item))
                out.push_back(*t);
        }
        return out;
    }
    std::vector<Position> printedPositions() const
    {
        std::vector<Position> out;
        for (const PageText &t : printedTexts())
            out.emplace_back(t.x, t.y);
        return out;
    }
};

// Without a file, every offset box shows 0 and the size box shows its key name, text77. That text
// gives no positive size, so the print uses 12 points and the base positions, and no file gets
// created.
TEST_F(Scrwd4Test, WithoutASettingsFileEveryItemPrintsAtItsBaseIn12PointsAndNoFileIsMade)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("生产任务单四"));
    for (const QString &b : OffsetBoxes) {
        EXPECT_EQ(text(f, b), QStringLiteral("0")) << b.toStdString();
        EXPECT_TRUE(f->at<QLineEdit>(b)->isEnabled()) << b.toStdString();
    }
    // The box shows the key name itself when no size is stored.
    EXPECT_EQ(sizeBox(f)->currentText(), QStringLiteral("text77"));
    EXPECT_TRUE(sizeBox(f)->isEnabled());
    // The size list holds seventeen entries; the Enter test checks that typing a size does not add
    // an eighteenth.
    EXPECT_EQ(sizeBox(f)->count(), 17);

    fillEverything(f);
    // The number and heading are filled to prove that neither is printed.
    f->at<QLineEdit>(QStringLiteral("Text25"))->setText(QStringLiteral("0012"));
    f->at<QLineEdit>(QStringLiteral("Text46"))->setText(QStringLiteral("本公司"));
    print(f);

    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    // Every offset is 0, so each of the 36 texts stands exactly at its base position.
    EXPECT_EQ(printedPositions(), basePositions());
    EXPECT_EQ(doc.count(PrinterOp::DrawLine), 0) << "no rule";
    EXPECT_EQ(doc.count(PrinterOp::SetBold), 0);
    QStringList texts;
    for (const PageText &t : printedTexts()) {
        EXPECT_EQ(t.size, 12);
        EXPECT_FALSE(t.bold);
        texts.append(t.text);
    }
    // The first six texts follow basePositions' header order; the date is printed with a slash and
    // no leading zeros.
    EXPECT_EQ(texts.mid(0, 6),
              (QStringList{QStringLiteral("甲公司"), QStringLiteral("2024/3/5"), QStringLiteral("汽运"),
                           QStringLiteral("010-8888"), QStringLiteral("2024/3/5"), QStringLiteral("款到发货")}));
    EXPECT_EQ(texts.at(int(cell(0, 0))), QStringLiteral("v1"));
    EXPECT_EQ(texts.at(int(cell(0, 1))), QStringLiteral("v2")) << "加工明细 second";
    EXPECT_EQ(texts.at(int(cell(5, 4))), QStringLiteral("v30"));
    // The number box is never printed, even when filled.
    EXPECT_FALSE(texts.contains(QStringLiteral("0012"))) << "the number is never printed";
    EXPECT_FALSE(texts.contains(QStringLiteral("本公司"))) << "nor the heading";
    // Opening and printing only read the settings; only 保存 writes them.
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// Each key moves exactly its own items, by its own amount; the page shows it
// in millimetres.
TEST_F(Scrwd4Test, EachOffsetMovesOnlyItsOwnItems)
{
    // Each case holds one file line, the box and text that should show it, and the items that move
    // with their new positions.
    struct Case
    {
        QByteArray line;
        const char *box;
        const char16_t *shown;
        std::vector<std::pair<size_t, Position>> moved;
    };
    // text66 shifts every row's first column. For example, 85.5 units is shown as 1.5 mm and moves
    // x from 1710 to 1795.5.
    std::vector<std::pair<size_t, Position>> column1;
    for (int r = 0; r < 6; ++r)
        column1.push_back({cell(r, 0), {1795.5, basePositions()[cell(r, 0)].second}});
    std::vector<std::pair<size_t, Position>> row2;
    // text72 = -114 lifts row 2 by 2 mm: y 3420 - 114 = 3306.
    for (int c = 0; c < 5; ++c)
        row2.push_back({cell(1, c), {basePositions()[cell(1, c)].first, 3306}});
    // text61 = 57 is shown as 1 and moves only the customer and telephone texts: 1710 + 57 = 1767
    // and 1995 + 57 = 2052. text67 = -114 lifts row 1 from 2850 to 2736.
    const std::vector<Case> cases = {
        {"text61=57\r\n", "Text30", u"1", {{0, {1767, 1710}}, {3, {2052, 2280}}}},
        {"text72=-114\r\n", "Text54", u"-2", row2},
        {"text66=85.5\r\n", "Text45", u"1.5", column1},
        {"text67=-114\r\n", "Text47", u"-2",
         [] {
             std::vector<std::pair<size_t, Position>> row1;
             for (int c = 0; c < 5; ++c)
                 row1.push_back({cell(0, c), {basePositions()[cell(0, c)].first, 2736}});
             return row1;
         }()},
    };
    // Each case rewrites the file and reopens the form, so exactly one key is set at a time.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        writeIni(c.line);
        Form *f = reopen();
        ASSERT_TRUE(f);
        // The box shows the file value divided by 57: 57 gives "1", -114 gives "-2" and 85.5 gives
        // "1.5".
        EXPECT_EQ(text(f, QString::fromLatin1(c.box)), QString::fromUtf16(c.shown));
        fillEverything(f);
        print(f);
        // All other items must stay at their bases, which shows that a key moves nothing but its
        // own items.
        std::vector<Position> expected = basePositions();
        for (const auto &[index, at] : c.moved)
            expected[index] = at;
        EXPECT_EQ(printedPositions(), expected);
    }
}

// A position no paper has stops the print with a message, as does a failing
// printer; nothing is stored and the order stays on screen.
TEST_F(Scrwd4Test, APrintThatFailsStoresNothing)
{
    // An offset of 1e300 gives a position off any page. The print must stop with the failure
    // message before anything is stored.
    writeIni("text62=1e300\r\n");
    Form *f = openOrder();
    ASSERT_TRUE(f);
    fillEverything(f);
    // expectAny accepts any single message; its text is checked by its prefix after the click.
    messages.expectAny();
    print(f);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("打印失败，任务单未保存：")))
        << messages.shown[0].text.toStdString();
    // The document is left unended, scrwb stays empty and the boxes keep what was filled in.
    EXPECT_FALSE(printers.lastDocument().ended);
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_EQ(text(f, QStringLiteral("Text1")), QStringLiteral("v1"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("甲公司"));

    QFile::remove(iniPath());
    f = reopen();
    fillEverything(f);
    // Without the file, a printer that fails at its fifth operation gives the same message.
    printers.failAt(5);
    messages.expectAny();
    print(f);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("打印失败，任务单未保存：")));
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    // The number stays at 1 because nothing was stored.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("1"));
}

// Saving on the settings page writes the file, turns an empty box into 0 and disables the boxes.
// The next print uses the saved offsets; values typed after unlocking are ignored until they are
// saved.
TEST_F(Scrwd4Test, SavingTheSettingsWritesTheFileLocksThePageAndMovesTheNextPrint)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    showSettings(f);
    // 1.5 mm in Text45 is stored as text66 = 85.5, that is 1.5 × 57.
    type(f, QStringLiteral("Text45"), QStringLiteral("1.5"));
    type(f, QStringLiteral("Text30"), QString());
    EXPECT_EQ(button(f, QStringLiteral("Command4"))->text(), QStringLiteral("保存(&S)"));
    // Command4 carries the 保存 caption checked just above.
    click(f, QStringLiteral("Command4"));

    EXPECT_EQ(text(f, QStringLiteral("Text30")), QStringLiteral("0")) << "an empty box becomes 0";
    const QByteArray ini = iniBytes();
    // Each key is written on its own CRLF line, and the size key keeps the text its box shows,
    // here its own name.
    EXPECT_TRUE(ini.contains("text66=85.5\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("text61=0\r\n"));
    EXPECT_TRUE(ini.contains("text77=text77\r\n"));
    for (const QString &b : OffsetBoxes)
        EXPECT_FALSE(f->at<QLineEdit>(b)->isEnabled()) << b.toStdString();
    EXPECT_FALSE(sizeBox(f)->isEnabled());

    fillEverything(f);
    print(f);
    // The row-4 first-column text moves to 1795.5, so the saved offset applies to the next print
    // without reopening.
    EXPECT_EQ(printedTexts().at(cell(3, 0)).x, 1795.5);

    // 修改 unlocks without changing a value; what is typed then and not
    // saved moves nothing and is not stored.
    click(f, QStringLiteral("Command3"));
    // Command3 (修改) re-enables every box and the size box without changing a value.
    for (const QString &b : OffsetBoxes)
        EXPECT_TRUE(f->at<QLineEdit>(b)->isEnabled()) << b.toStdString();
    EXPECT_TRUE(sizeBox(f)->isEnabled());
    EXPECT_EQ(text(f, QStringLiteral("Text45")), QStringLiteral("1.5"));
    type(f, QStringLiteral("Text45"), QStringLiteral("9"));
    sizeBox(f)->setEditText(QStringLiteral("20"));
    fillEverything(f);
    print(f);
    // The unsaved 9 mm and size 20 are ignored: the print still uses 1795.5 and 12 points.
    EXPECT_EQ(printedTexts().at(cell(3, 0)).x, 1795.5);
    EXPECT_EQ(printedTexts().at(0).size, 12);

    click(f, QStringLiteral("Command21"));
    // Leaving through Command21 writes nothing; reopening shows the saved 1.5 again.
    EXPECT_EQ(iniBytes(), ini) << "leaving stores nothing";
    f = openOrder();
    EXPECT_EQ(text(f, QStringLiteral("Text45")), QStringLiteral("1.5"));
}

// The size in force is the size box's text; a text that gives no positive
// size prints in 12 points, and the box still shows it.
TEST_F(Scrwd4Test, TheFontSizeIsTheSizeBoxTextOr12)
{
    // An empty file text means the test writes no file at all.
    struct Case
    {
        QByteArray file; // the text77 line; empty: no file
        const char16_t *shown;
        double points;
    };
    // Only texts giving a positive number change the size. An empty text, "abc", 0 and -8 all
    // print at 12, yet the box shows them as stored.
    const std::vector<Case> cases = {
        {{}, u"text77", 12},          {"text77=\r\n", u"", 12},     {"text77=abc\r\n", u"abc", 12},
        {"text77=0\r\n", u"0", 12},   {"text77=-8\r\n", u"-8", 12}, {"text77=10.5\r\n", u"10.5", 10.5},
        {"text77=14\r\n", u"14", 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QFile::remove(iniPath());
        // The file is removed first, so the case without a file really has none.
        if (!c.file.isEmpty())
            writeIni(c.file);
        Form *f = reopen();
        ASSERT_TRUE(f);
        // The box shows the stored text verbatim, even when that text cannot be used as a size.
        EXPECT_EQ(sizeBox(f)->currentText(), QString::fromUtf16(c.shown));
        fillEverything(f);
        print(f);
        // Every text on the page uses the one size.
        for (const PageText &t : printedTexts())
            EXPECT_EQ(t.size, c.points);
    }

    // Chosen from the list and saved, the size is the next print's.
    Form *f = reopen();
    // The rest of the test runs with the file from the last case, which the save below replaces.
    showSettings(f);
    // Picking 18 from the list and saving writes text77 = 18, and the next print uses 18 points.
    sizeBox(f)->setCurrentIndex(sizeBox(f)->findText(QStringLiteral("18")));
    click(f, QStringLiteral("Command4"));
    EXPECT_TRUE(iniBytes().contains("text77=18\r\n"));
    fillEverything(f);
    print(f);
    EXPECT_EQ(printedTexts().front().size, 18);
}

// A file that cannot be written is told; the new values serve this opening,
// the file keeps its bytes and the page stays open for another try.
TEST_F(Scrwd4Test, ASettingsWriteThatFailsIsToldAndTheNewValuesStillServe)
{
    // The file starts with text66 and text77, and its bytes are kept so the test can show the
    // failed write left them as they were.
    writeIni("text66=57\r\ntext77=12\r\n");
    // before is compared after the failed save, so even a partial write would show.
    const QByteArray before = iniBytes();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    showSettings(f);
    // 2 mm in Text45 is 114 units, so after the failed save the first-row item prints at 1710 +
    // 114 = 1824.
    type(f, QStringLiteral("Text45"), QStringLiteral("2"));
    // A character that code page 936 cannot hold makes the write refuse.
    sizeBox(f)->setEditText(QStringLiteral("14\U0001F600"));
    // The failure message names the reason after a fixed prefix, so only the prefix and the title
    // are checked.
    messages.expectAny();
    click(f, QStringLiteral("Command4"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("打印设置未保存：")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("信息提示"));
    // The file keeps its exact bytes: the failed write neither truncated nor changed it.
    EXPECT_EQ(iniBytes(), before);
    // The boxes stay enabled so that the user can try the save again.
    EXPECT_TRUE(f->at<QLineEdit>(QStringLiteral("Text45"))->isEnabled());
    EXPECT_TRUE(sizeBox(f)->isEnabled());

    fillEverything(f);
    print(f);
    // The new values are used for this opening even though they were not saved: x 1824 and 14
    // points.
    EXPECT_EQ(printedTexts().at(cell(0, 0)).x, 1824);
    EXPECT_EQ(printedTexts().at(0).size, 14);
}

// An offset too large to store is refused at "保存(&S)" by the name of its
// box: no file is written, the page stays open, the print keeps its offsets.
TEST_F(Scrwd4Test, AnOffsetTooLargeToStoreIsRefusedAtSave)
{
    // No file exists beforehand, and the refusal must not create one.
    Form *f = openOrder();
    ASSERT_TRUE(f);
    showSettings(f);
    type(f, QStringLiteral("Text45"), QStringLiteral("2"));
    // 1e400 exceeds the range of a double, so the value cannot be stored and the save is refused
    // by the name of the box's label.
    type(f, QStringLiteral("Text59"), QStringLiteral("1e400"));
    messages.expect(QStringLiteral("“第六行 上下”的偏移太大，无法保存，请改小后再保存。"));
    click(f, QStringLiteral("Command4"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("信息提示"));
    EXPECT_FALSE(QFile::exists(iniPath()));
    // Focus goes to the offending box, so the user can correct it right away.
    EXPECT_EQ(focused(f), QStringLiteral("Text59"));
    for (const QString &b : OffsetBoxes)
        EXPECT_TRUE(f->at<QLineEdit>(b)->isEnabled()) << b.toStdString();

    fillEverything(f);
    print(f);
    // Nothing was applied, not even the valid 2 mm in Text45, so the print stays at the base
    // positions.
    EXPECT_EQ(printedPositions(), basePositions());
}

// The lines an order becomes: one per row that holds something, each with
// the header's values, the stamp, "备用" and the status "已打印".
TEST_F(Scrwd4Test, WithNothingTypedOneLineCarriesTheHeader)
{
    // One customer, whose name and joined telephone fill the header when the form opens.
    addCustomer(QStringLiteral("甲公司"), QStringLiteral("010"), QStringLiteral("8888"), QStringLiteral("JGS"));
    Form *f = openOrder();
    ASSERT_TRUE(f);
    f->at<QDateEdit>(QStringLiteral("DTPicker11"))->setDate(QDate(2024, 2, 1));
    f->at<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(QDate(2024, 6, 30));
    // With no row typed, row 1 is still stored, carrying the header values.
    print(f);
    auto stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 1u);
    // The line holds the stamp, number 1, the issue date and the delivery date. 备用 appears in two
    // columns, then today's date, the 已打印 status and the customer. The literal texts bz2 and bz3
    // follow, then the shipping text, the payment terms and the telephone.
    QStringList expected = {QStringLiteral("20240305080409"),
                            QStringLiteral("1"),
                            QStringLiteral("2024-02-01"),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QStringLiteral("2024-06-30"),
                            QStringLiteral("备用"),
                            QString(),
                            QStringLiteral("备用"),
                            QStringLiteral("2024-03-05"),
                            QStringLiteral("已打印"),
                            QStringLiteral("甲公司"),
                            QStringLiteral("bz2"),
                            QStringLiteral("bz3"),
                            QStringLiteral("汽运"),
                            QStringLiteral("款到发货"),
                            QStringLiteral("010-8888")};
    // The remaining fourteen columns hold their own names, bz7 to bz20.
    for (int k = 7; k <= 20; ++k)
        expected.append(QStringLiteral("bz%1").arg(k));
    EXPECT_EQ(stored[0], expected);
    // Text78 shows the stamp just stored.
    EXPECT_EQ(text(f, QStringLiteral("Text78")), QStringLiteral("20240305080409"));

    // 数量 is stored in dw and 单价 in sl.
    type(f, QStringLiteral("Text4"), QStringLiteral("车削"));
    // Text4 is row 1's second box, Text3 its quantity and Text5 its price. The second line shows
    // them in columns 4, 5 and 6.
    type(f, QStringLiteral("Text3"), QStringLiteral("5"));
    type(f, QStringLiteral("Text5"), QStringLiteral("3.2"));
    print(f);
    stored = rows(QStringLiteral("scrwb"));
    ASSERT_EQ(stored.size(), 2u);
    // The number has advanced to 2, and the header dates stay for the next order.
    EXPECT_EQ(stored[1].mid(1, 9), (QStringList{QStringLiteral("2"), QStringLiteral("2024-02-01"), QString(),
                                                QStringLiteral("车削"), QStringLiteral("5"), QStringLiteral("3.2"),
                                                QStringLiteral("2024-06-30"), QStringLiteral("备用"), QString()}));
}

// A printed row is never lost for what its first box says: row 1 always,
// later rows when any box holds more than blanks, and an empty row does not
// stop the rows after it.
TEST_F(Scrwd4Test, EveryRowThatHoldsSomethingIsStored)
{
    // Rows 2, 4 and 5 hold something and row 3 is empty. Row 6 holds only blanks, which count as
    // nothing.
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // Row index 1 is the second row; only its first box is filled.
    type(f, rowBoxes(1)[0], QStringLiteral("钢板"));
    type(f, rowBoxes(3)[4], QStringLiteral("急"));
    // A "0" in the first box still counts as content, so row 5 is stored with its quantity of 5.
    type(f, rowBoxes(4)[0], QStringLiteral("0"));
    type(f, rowBoxes(4)[2], QStringLiteral("5"));
    // Blanks alone in row 6 do not count, so no line is stored for that row.
    type(f, rowBoxes(5)[1], QStringLiteral("   "));
    print(f);
    // Four lines are stored: row 1 always, then rows 2, 4 and 5. Empty row 3 is skipped without
    // stopping the rows after it.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("mc")),
              (QStringList{QString(), QStringLiteral("钢板"), QString(), QStringLiteral("0")}));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bz")),
              (QStringList{QString(), QString(), QStringLiteral("急"), QString()}));
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("dw")),
              (QStringList{QString(), QString(), QString(), QStringLiteral("5")}));
    // removeDuplicates returns how many entries it removed. Removing 3 of 4 means all four lines
    // share one stamp.
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("xtbh")).removeDuplicates(), 3) << "one stamp";
}

TEST_F(Scrwd4Test, AfterASaveTheOrderIsClearedAndTheNumberAdvances)
{
    addCustomer(QStringLiteral("甲公司"), QStringLiteral("010"), QStringLiteral("8888"), QStringLiteral("JGS"));
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // "0012" is read as 12, so after the print the number box shows 13.
    type(f, QStringLiteral("Text25"), QStringLiteral("0012"));
    type(f, QStringLiteral("Text49"), QStringLiteral("jgs"));
    type(f, QStringLiteral("Text46"), QStringLiteral("改过的抬头"));
    f->at<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(QDate(2024, 6, 30));
    fillEverything(f);
    // The shipping text is changed after fillEverything, to show that it is cleared after the
    // print as well.
    type(f, QStringLiteral("Text9"), QStringLiteral("海运"));

    // Enter from the last row box reaches "打印(&P)", and Enter there prints.
    f->at<QLineEdit>(QStringLiteral("Text41"))->setFocus();
    // From Text41, the last row box, Enter moves focus to the print button.
    key(f, Qt::Key_Return);
    ASSERT_EQ(focused(f), QStringLiteral("Command20"));
    // The second Enter, on the button, prints and then stores six lines, since all six rows are
    // filled.
    key(f, Qt::Key_Return);
    ASSERT_EQ(printers.documents().size(), 1u);
    EXPECT_EQ(column(QStringLiteral("scrwb"), QStringLiteral("bh")).size(), 6u);

    // After the print every row box and the header customer, shipping, payment and telephone boxes
    // are empty.
    for (const QString &b : allRowBoxes())
        EXPECT_EQ(text(f, b), QString()) << b.toStdString();
    for (const char *b : {"Text42", "Text9", "Text16", "Text2"})
        EXPECT_EQ(text(f, QString::fromLatin1(b)), QString()) << b;
    // The number has advanced, while the search code, heading and delivery date stay as typed. The
    // issue date returns to Today.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("13"));
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral("jgs"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("改过的抬头"));
    EXPECT_EQ(f->at<QDateEdit>(QStringLiteral("DTPicker11"))->date(), Today);
    EXPECT_EQ(f->at<QDateEdit>(QStringLiteral("DTPicker1"))->date(), QDate(2024, 6, 30));
    // Focus stays on the print button, ready for the next order.
    EXPECT_EQ(focused(f), QStringLiteral("Command20"));

    // "刷新(&R)" takes the first customer again.
    click(f, QStringLiteral("Command1"));
    // Command1 (刷新) fills in the first customer and its telephone again.
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("甲公司"));
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QStringLiteral("010-8888"));
}

// The shown number is read as the last stored one is: a D exponent counts,
// and the sum is written without one.
TEST_F(Scrwd4Test, TheNumberAfterATypedNumberWithADExponent)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // A D exponent is read like an E exponent, so "2.5D20" is 2.5 × 10^20.
    type(f, QStringLiteral("Text25"), QStringLiteral("2.5D20"));
    fillEverything(f);
    print(f);
    ASSERT_EQ(printers.documents().size(), 1u);
    // The next number is written out in plain digits, with no exponent.
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("250000000000000000000"));
}

// Area code, dash and number as stored; a register without customers gives
// no customer and no telephone at all.
TEST_F(Scrwd4Test, TheTelephoneJoinsAreaCodeDashAndNumber)
{
    // Each case gives a stored area code and number, and the telephone text the form should show
    // for them.
    struct Case
    {
        const char16_t *areaCode;
        const char16_t *phone;
        const char16_t *telephone;
    };
    // The dash is always placed between the two parts, even when one or both are empty: "", ""
    // gives "-".
    const std::vector<Case> cases = {
        {u"010", u"8888", u"010-8888"},
        {u"", u"123", u"-123"},
        {u"0571", u"", u"0571-"},
        {u"", u"", u"-"},
    };
    for (const Case &c : cases) {
        // The table is cleared each time, so the case's customer is the first and only one.
        clearTable(CustomersTable::Name);
        addCustomer(QStringLiteral("甲公司"), QString::fromUtf16(c.areaCode), QString::fromUtf16(c.phone),
                    QStringLiteral("JGS"));
        Form *f = reopen();
        ASSERT_TRUE(f);
        EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("甲公司"));
        EXPECT_EQ(text(f, QStringLiteral("Text2")), QString::fromUtf16(c.telephone));
    }

    // With no customers left, both the customer and the telephone stay empty, even after 刷新.
    clearTable(CustomersTable::Name);
    Form *f = reopen();
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QString());
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QString());
    click(f, QStringLiteral("Command1"));
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QString());
}

TEST_F(Scrwd4Test, OptionsWriteTheirCaptionsAndFormOneGroup)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // Looks up one of the four option buttons by name.
    const auto option = [f](const char *n) { return f->at<QRadioButton>(QString::fromLatin1(n)); };
    // No option is checked on opening, yet the shipping and payment boxes already hold their
    // defaults.
    for (const char *n : {"Option1", "Option2", "Option3", "Option4"})
        EXPECT_FALSE(option(n)->isChecked()) << n;
    EXPECT_EQ(text(f, QStringLiteral("Text9")), QStringLiteral("汽运"));
    EXPECT_EQ(text(f, QStringLiteral("Text16")), QStringLiteral("款到发货"));

    type(f, QStringLiteral("Text9"), QStringLiteral("海运"));
    // Option1 and Option2 write their captions into Text9, the shipping box. Option3 and Option4
    // write into Text16, the payment box.
    QTest::mouseClick(option("Option1"), Qt::LeftButton);
    EXPECT_EQ(text(f, QStringLiteral("Text9")), QStringLiteral("汽运"));
    QTest::mouseClick(option("Option2"), Qt::LeftButton);
    EXPECT_EQ(text(f, QStringLiteral("Text9")), QStringLiteral("快递"));
    // Choosing a payment option leaves the shipping text alone.
    QTest::mouseClick(option("Option4"), Qt::LeftButton);
    EXPECT_EQ(text(f, QStringLiteral("Text16")), QStringLiteral("货到付款"));
    EXPECT_EQ(text(f, QStringLiteral("Text9")), QStringLiteral("快递"));
    // All four buttons form one exclusive group: checking Option4 unchecks Option2 even though
    // they fill different boxes.
    EXPECT_FALSE(option("Option2")->isChecked()) << "one group of four";
    EXPECT_TRUE(option("Option4")->isChecked());
    QTest::mouseClick(option("Option3"), Qt::LeftButton);
    EXPECT_EQ(text(f, QStringLiteral("Text16")), QStringLiteral("款到发货"));
}

// The payment options are narrower than their captions on one line: each
// caption runs on over a second line within the button, whole and readable.
TEST_F(Scrwd4Test, EveryOptionShowsItsWholeCaption)
{
    // In the program's own look, as the user sees the window.
    const QFont font = QApplication::font();
    // The current font, palette and locale are saved so that the scope guard can restore them
    // after applyProgramLook changes them.
    const QPalette palette = QApplication::palette();
    const QLocale locale;
    applyProgramLook();
    // The guard runs on every exit, including a failed ASSERT, so later tests never see the
    // changed look.
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(font);
        QApplication::setPalette(palette);
        QLocale::setDefault(locale);
    });
    Form *f = openOrder();
    ASSERT_TRUE(f);
    for (const char *n : {"Option1", "Option2", "Option3", "Option4"}) {
        SCOPED_TRACE(n);
        // Only an OptionButton provides captionLines and captionRect, so the cast must succeed.
        auto *o = dynamic_cast<OptionButton *>(f->at<QRadioButton>(QString::fromLatin1(n)));
        ASSERT_TRUE(o);
        const QStringList lines = o->captionLines();
        // Joining the lines gives back the whole caption: the wrapping loses no character.
        EXPECT_EQ(lines.join(QString()), o->text());
        const QFontMetrics metrics = o->fontMetrics();
        // Each line fits the caption area's width in the button's own font.
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), o->captionRect().width()) << line.toStdString();
        // Stacked at the font's line height, the lines still fit inside the button's height.
        EXPECT_LE(lines.size() * metrics.height(), o->height());
    }
    // Their places and sizes stay as laid out: 735 × 375 twips.
    EXPECT_EQ(f->at<QRadioButton>(QStringLiteral("Option3"))->geometry(), QRect(600, 232, 49, 25));
    // At 15 twips per pixel, 735 × 375 twips gives the 49 × 25 pixel size checked here.
    EXPECT_EQ(f->at<QRadioButton>(QStringLiteral("Option4"))->geometry(), QRect(648, 232, 49, 25));
    EXPECT_EQ(dynamic_cast<OptionButton *>(f->at<QRadioButton>(QStringLiteral("Option4")))->captionLines(),
              (QStringList{QStringLiteral("货到"), QStringLiteral("付款")}));
}

TEST_F(Scrwd4Test, SearchByInitialsTakesTheFirstMatch)
{
    addCustomer(QStringLiteral("乙公司"), QStringLiteral("021"), QStringLiteral("1111"), QStringLiteral("YGS"));
    addCustomer(QStringLiteral("甲公司"), QStringLiteral("010"), QStringLiteral("8888"), QStringLiteral("JGS"));
    addCustomer(QStringLiteral("甲工厂"), QStringLiteral("010"), QStringLiteral("9999"), QStringLiteral("JGC"));
    Form *f = openOrder();
    ASSERT_TRUE(f);
    auto *grid = f->at<DataGrid>(QStringLiteral("DataGrid1"));
    // On opening, the first customer in khb becomes the customer.
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("乙公司"));

    // The code is matched after trimming and without regard to case. The search box keeps the text
    // as typed, blanks included.
    type(f, QStringLiteral("Text49"), QStringLiteral(" jgs "));
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("甲公司"));
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QStringLiteral("010-8888"));
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral(" jgs "));
    // A match takes the first customer found into the header, with its telephone, and the grid
    // lists only the match.
    EXPECT_EQ(grid->model()->rowCount(), 1);

    // No match, Yes: search again; a customer typed by hand stays.
    type(f, QStringLiteral("Text42"), QStringLiteral("手写客户"));
    // A customer typed by hand stays when the user answers Yes, while the search box is emptied
    // and the grid lists all three.
    type(f, QStringLiteral("Text49"), QStringLiteral("xyz"));
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::Yes);
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("客户查询"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("手写客户"));
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QString());
    EXPECT_EQ(focused(f), QStringLiteral("Text49"));
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // No: the first customer, the focus on "刷新(&R)", the code kept.
    type(f, QStringLiteral("Text49"), QStringLiteral("xyz"));
    // No takes the first customer and its telephone, moves focus to 刷新 and keeps the typed code.
    messages.expect(QStringLiteral("没有查询到客户，是否重新查询？"), Answer::No);
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("乙公司"));
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QStringLiteral("021-1111"));
    EXPECT_EQ(focused(f), QStringLiteral("Command1"));
    EXPECT_EQ(text(f, QStringLiteral("Text49")), QStringLiteral("xyz"));

    // Nothing typed: the prompt, the focus in the box, no search.
    type(f, QStringLiteral("Text49"), QString());
    // An empty search only prompts and returns focus to the box; the customer does not change.
    messages.expect(QStringLiteral("请输入公司名称的字母简称，如澄屿软件输入cyrj"));
    click(f, QStringLiteral("Command10"));
    EXPECT_EQ(focused(f), QStringLiteral("Text49"));
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("乙公司"));
}

// A row chosen in the grid becomes the customer; the heading shows the
// company again; number, dates, terms and rows stay.
TEST_F(Scrwd4Test, ChoosingAGridRowTakesThatCustomer)
{
    addCustomer(QStringLiteral("乙公司"), QStringLiteral("021"), QStringLiteral("1111"), QStringLiteral("YGS"));
    // The second customer has no area code, so its telephone shows as "-8888".
    addCustomer(QStringLiteral("甲公司"), QString(), QStringLiteral("8888"), QStringLiteral("JGS"));
    Form *f = openOrder();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Text46"), QStringLiteral("改过"));
    type(f, QStringLiteral("Text25"), QStringLiteral("77"));
    type(f, QStringLiteral("Text1"), QStringLiteral("钢板"));
    // Choosing row 1 takes the second customer and restores the default heading. The number and
    // the row boxes stay.
    f->at<DataGrid>(QStringLiteral("DataGrid1"))->chooseRow(1);
    EXPECT_EQ(text(f, QStringLiteral("Text42")), QStringLiteral("甲公司"));
    EXPECT_EQ(text(f, QStringLiteral("Text2")), QStringLiteral("-8888"));
    EXPECT_EQ(text(f, QStringLiteral("Text46")), QStringLiteral("示例机械制造有限公司"));
    EXPECT_EQ(text(f, QStringLiteral("Text25")), QStringLiteral("77"));
    EXPECT_EQ(text(f, QStringLiteral("Text1")), QStringLiteral("钢板"));
}

// Customers of one city share their first characters: the grid's only
// column is as wide as the grid, so that the names can be told apart.
TEST_F(Scrwd4Test, TheCustomerColumnFillsTheGrid)
{
    addCustomer(QStringLiteral("上海浦东新区精密机械有限公司"), QString(), QString(), QStringLiteral("A"));
    addCustomer(QStringLiteral("上海浦东新区五金贸易有限公司"), QString(), QString(), QStringLiteral("B"));
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // Showing the form lays it out, so the viewport width and column width compared below are real
    // sizes.
    f->show();
    processEvents();
    auto *grid = f->at<DataGrid>(QStringLiteral("DataGrid1"));
    // The grid's only column stretches to the full viewport width.
    EXPECT_EQ(grid->columnWidth(0), grid->viewport()->width());
    // Eight characters and more: past the shared "上海浦东新区".
    const QString shown = QStringLiteral("上海浦东新区精密");
    // Eight characters plus 8 pixels of margin must fit, so the column reaches past the six
    // characters the two names share.
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(shown) + 8);
}

TEST_F(Scrwd4Test, EnterWalksTheRowsToPrintAndThreeSettingsBoxesOn)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    // The expected walk is the thirty row boxes in order, then the print button: 31 entries
    // reached with 30 presses.
    QStringList expected = allRowBoxes();
    expected.append(QStringLiteral("Command20"));
    f->at<QLineEdit>(QStringLiteral("Text1"))->setFocus();
    QStringList walked{focused(f)};
    // Thirty presses take focus from Text1 to Command20.
    for (int i = 0; i < 30; ++i) {
        key(f, Qt::Key_Return);
        walked.append(focused(f));
    }
    EXPECT_EQ(walked, expected);
    // The Enter that moves focus onto the button does not print; only a further Enter on it does.
    EXPECT_TRUE(printers.documents().empty()) << "the Enter that reached the button does not press it";

    // Enter in these four header boxes leaves focus where it is.
    for (const char *still : {"Text42", "Text25", "Text49", "Text9"}) {
        f->at<QLineEdit>(QString::fromLatin1(still))->setFocus();
        key(f, Qt::Key_Return);
        EXPECT_EQ(focused(f), QString::fromLatin1(still));
    }

    showSettings(f);
    // On the settings page some boxes move focus on Enter and others keep it. Text59, the last
    // offset box, moves to the size box.
    const std::vector<std::pair<QString, QString>> settings = {
        {QStringLiteral("Text45"), QStringLiteral("Text47")}, {QStringLiteral("Text52"), QStringLiteral("Text54")},
        {QStringLiteral("Text59"), QStringLiteral("Combo1")}, {QStringLiteral("Text30"), QStringLiteral("Text30")},
        {QStringLiteral("Text47"), QStringLiteral("Text47")},
    };
    for (const auto &[from, to] : settings) {
        f->at<QLineEdit>(from)->setFocus();
        key(f, Qt::Key_Return);
        EXPECT_EQ(focused(f), to) << from.toStdString();
    }
    // Enter in the size box neither moves on nor adds the typed size to the list.
    sizeBox(f)->setFocus();
    // An editable QComboBox normally inserts the text on Enter. Here the count stays 17 and the
    // typed 13 stays shown, and focus does not move.
    sizeBox(f)->setEditText(QStringLiteral("13"));
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), QStringLiteral("Combo1"));
    EXPECT_EQ(sizeBox(f)->count(), 17);
    EXPECT_EQ(sizeBox(f)->currentText(), QStringLiteral("13"));
}

// Tab walks the settings page box by box, the size box, then 修改 and 保存(&S).
TEST_F(Scrwd4Test, TabWalksTheSettingsPageInItsOrder)
{
    Form *f = openOrder();
    ASSERT_TRUE(f);
    showSettings(f);
    // Tab visits the sixteen offset boxes in the order of their keys, then the size box, 修改 and
    // 保存.
    QStringList expected = OffsetBoxes;
    expected << QStringLiteral("Combo1") << QStringLiteral("Command3") << QStringLiteral("Command4");
    f->at<QLineEdit>(QStringLiteral("Text30"))->setFocus();
    QStringList walked{focused(f)};
    // Starting at index 1, because Text30 is already focused; each Tab adds one entry.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        key(f, Qt::Key_Tab);
        walked.append(focused(f));
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(Scrwd4Test, AnUnreadablePersonnelListIsNotToldForTheOrderHasNoIssuer)
{
    // Dropping rygl makes the personnel list unreadable. This form shows no issuer, so opening it
    // must not raise a message.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table rygl")).ok());
    Form *f = openOrder();
    ASSERT_TRUE(f);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Scrwd4Test, ExitClosesWithoutStoringAnything)
{
    // A settings file exists, so that leaving can be shown not to rewrite it.
    writeIni("text66=57\r\n");
    const QByteArray before = iniBytes();
    Form *f = openOrder();
    ASSERT_TRUE(f);
    fillEverything(f);
    showSettings(f);
    // A settings value is typed and never saved; leaving must discard it.
    type(f, QStringLiteral("Text45"), QStringLiteral("3"));
    click(f, QStringLiteral("Command21"));
    processEvents();
    EXPECT_FALSE(Forms::instance().get(QStringLiteral("scrwd4")));
    EXPECT_TRUE(rows(QStringLiteral("scrwb")).empty());
    EXPECT_TRUE(printers.documents().empty());
    // Leaving prints nothing, stores nothing and leaves the file byte for byte as it was.
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(Scrwd4Test, TheMainWindowsOrderFormFourButtonOpensIt)
{
    Form *main = open(QStringLiteral("zbd"));
    ASSERT_TRUE(main);
    // Command24 on the main window opens this order form as a visible window.
    button(main, QStringLiteral("Command24"))->click();
    processEvents();
    // dynamic_cast confirms that the form registered as scrwd4 is a Scrwd4.
    auto *f = dynamic_cast<Scrwd4 *>(Forms::instance().get(QStringLiteral("scrwd4")));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("生产任务单四"));
}

} // namespace
} // namespace prdx::test
