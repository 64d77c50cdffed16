/*
 * Drives the scrwd5 window through AppFixture to check how it prints two instruction sheets on one
 * page and how it keeps a pair of print offsets in a settings file. Each test opens the form,
 * fills or reads its boxes, clicks buttons by object name and answers the scripted confirmation,
 * then inspects the recording printer's last document as a flat list of rules and texts. The
 * helpers rule and text map a sheet item number to its index in that list. saveOffsets and
 * printYes wrap the click sequences the window needs: unlock, type, save, then print with Yes.
 * Offsets are typed in millimetres, stored as twips under the MyApp section and rounded to whole
 * twips when applied.
 */
#include "common/SettingsFile.h"
#include "orders/sheets/InstructionSheetsPage.h"
#include "platform/RecordingPrinter.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <limits>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

// The confirmation every print asks; tests queue an answer to it with messages.expect before
// clicking Command1.
const QString Question = u"你将打印此生产任务单，是否确认打印？"_s;
// Title that the question and each failure notice of this window are expected to carry.
const QString InfoTitle = u"信息提示"_s;

// The 35 sheet boxes in the order Enter walks them.
const QStringList ChainOrder = {
    u"Text1"_s,  u"Text8"_s,  u"Text14"_s, u"Text10"_s, u"Text3"_s,  u"Text20"_s, u"Text16"_s, u"Text9"_s,  u"Text4"_s,
    u"Text11"_s, u"Text17"_s, u"Text22"_s, u"Text5"_s,  u"Text12"_s, u"Text18"_s, u"Text23"_s, u"Text25"_s, u"Text36"_s,
    u"Text37"_s, u"Text38"_s, u"Text7"_s,  u"Text39"_s, u"Text19"_s, u"Text26"_s, u"Text28"_s, u"Text27"_s, u"Text29"_s,
    u"Text40"_s, u"Text41"_s, u"Text42"_s, u"Text43"_s, u"Text44"_s, u"Text45"_s, u"Text46"_s, u"Text30"_s,
};

// Where an item of the printed page stands in printing order: the first
// sheet's 25 rules and 47 texts, then the second sheet's 19 rules and 20 texts.
size_t rule(int n)
{
    // First-sheet rules fill indices 0–24 and its texts 25–71, so second-sheet rules start at 72:
    // rule(1) is 0, rule(25) is 24, rule(26) is 72 and rule(44) is 90.
    return n <= 25 ? size_t(n - 1) : size_t(72 + n - 26);
}
size_t text(int n)
{
    // Texts 1–47 follow the 25 first-sheet rules, text(1) being 25 and text(47) 71; texts from 48
    // follow the 19 second-sheet rules, text(48) being 91 and text(67) 110, the last of 111 items.
    return n <= 47 ? size_t(25 + n - 1) : size_t(91 + n - 48);
}

// Fixture for the scrwd5 window: helpers that open and reopen it, reach its settings file and
// drive the offset and print buttons by object name.
class Scrwd5Test : public AppFixture
{
protected:
    // Opens the window by its form name; every test starts here, and reopen ends here too.
    Form *openForm() { return open(u"scrwd5"_s); }
    Form *reopen(Form *f)
    {
        // Unloading and then processing events lets the window finish closing before a fresh one
        // opens, so the fresh one reads the settings file again and starts with empty boxes.
        f->unloadForm();
        processEvents();
        return openForm();
    }
    // The settings file lives in the fixture's folder; tests write it before opening to set the
    // offsets the window starts with.
    QString iniPath() const { return path(u"scrwd5.ini"_s); }
    void writeIni(const QByteArray &content)
    {
        QFile file(iniPath());
        // A failed open marks the test failed and returns from this helper without writing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Reads a key of the MyApp section straight from the file; an absent key comes back as
    // "<missing>", so it never passes for an empty value.
    QString stored(const QString &key) { return ReadSetting(iniPath(), u"MyApp", key, u"<missing>"_s); }

    // Every sheet box holds its own name, so that each text shows where it went.
    static void fillEveryBox(Form *f)
    {
        for (const QString &b : ChainOrder)
            f->box(b)->setText(b);
    }
    // "修改(&M)", the two offsets in millimetres, "保存(&S)", on the settings page.
    void saveOffsets(Form *f, const QString &x, const QString &y)
    {
        // The offset boxes sit on the second tab; the final switch back leaves the window on the
        // sheet page, ready for printing.
        f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
        processEvents();
        // Command3 unlocks the two offset boxes, which are disabled until it is clicked.
        click(f, u"Command3"_s);
        type(f, u"Text32"_s, x);
        type(f, u"Text33"_s, y);
        // Command4 stores both offsets and locks the boxes again; when the write fails the boxes
        // stay open, as a later test checks.
        click(f, u"Command4"_s);
        f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(0);
        processEvents();
    }
    // "打印(&P)" answered Yes; the page that was printed.
    PageItems printYes(Form *f)
    {
        // The answer is queued before the click, since the question is asked during it.
        messages.expect(Question, Answer::Yes);
        click(f, u"Command1"_s);
        // Only the last recorded document is returned, so each call sees the page of its own
        // print.
        return printers.lastDocument().items();
    }
};

void expectRule(const PageItem &item, double x1, double y1, double x2, double y2, const char *what)
{
    // Names the item in any failure so a mismatch among the many items can be traced.
    SCOPED_TRACE(what);
    const auto *r = std::get_if<PageRule>(&item);
    // ASSERT leaves the helper when the item is a text, so the coordinate checks never read the
    // wrong alternative.
    ASSERT_TRUE(r) << "not a rule";
    // DOUBLE_EQ allows only a few units in the last place, so fractional positions such as 2889.9
    // must come out as laid out, not rounded to whole twips.
    EXPECT_DOUBLE_EQ(r->x1, x1);
    EXPECT_DOUBLE_EQ(r->y1, y1);
    EXPECT_DOUBLE_EQ(r->x2, x2);
    EXPECT_DOUBLE_EQ(r->y2, y2);
}

void expectText(const PageItem &item, double x, double y, double size, const QString &value, const char *what)
{
    SCOPED_TRACE(what);
    const auto *t = std::get_if<PageText>(&item);
    ASSERT_TRUE(t) << "not a text";
    EXPECT_DOUBLE_EQ(t->x, x);
    EXPECT_DOUBLE_EQ(t->y, y);
    EXPECT_EQ(t->size, size);
    EXPECT_EQ(t->text, value);
    // Every text of this window is printed bold, so the check sits in the helper rather than in
    // each test.
    EXPECT_TRUE(t->bold);
}

TEST_F(Scrwd5Test, WithoutASettingsFileTheOffsetsShowZeroLockedAndThePrintIsNotShifted)
{
    Form *f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"生产任务单(五)"_s);
    auto *tab = f->at<QTabWidget>(u"SSTab1"_s);
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(tab->tabText(0), u"生产任务单(五)"_s);
    EXPECT_EQ(tab->tabText(1), u"生产任务单(五)打印设置"_s);
    // With no settings file both offset boxes show 0 and stay disabled until Command3 unlocks
    // them.
    for (const QString &b : {u"Text32"_s, u"Text33"_s}) {
        EXPECT_EQ(f->box(b)->text(), u"0"_s) << b.toStdString();
        EXPECT_FALSE(f->box(b)->isEnabled()) << b.toStdString();
    }
    for (const QString &b : ChainOrder)
        EXPECT_TRUE(f->box(b)->text().isEmpty()) << b.toStdString();

    const PageItems page = printYes(f);
    ASSERT_FALSE(page.empty());
    // R1 from 570, 1026 to 11400, 1026 is the unshifted position the shifted expectations below
    // are measured from.
    expectRule(page.front(), 570, 1026, 11400, 1026, "R1");
    EXPECT_FALSE(QFile::exists(iniPath())) << "neither opening nor printing creates the settings file";
}

TEST_F(Scrwd5Test, SavedOffsetsAreStoredInTwipsInForceAtOnceLockedAndShownAgainAtTheNextOpening)
{
    Form *f = openForm();
    f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
    click(f, u"Command3"_s);
    EXPECT_TRUE(f->box(u"Text32"_s)->isEnabled());
    EXPECT_TRUE(f->box(u"Text33"_s)->isEnabled());
    saveOffsets(f, u"10"_s, u"-2"_s);

    // Typed millimetres are stored as twips at 57 per millimetre: 10 gives 570 and -2 gives -114.
    EXPECT_EQ(stored(u"text34"_s), u"570"_s);
    EXPECT_EQ(stored(u"text35"_s), u"-114"_s);
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is compared byte for byte: one MyApp section, both keys in lower case and CRLF line
    // ends.
    EXPECT_EQ(file.readAll(), QByteArray("[MyApp]\r\ntext34=570\r\ntext35=-114\r\n"));
    EXPECT_FALSE(f->box(u"Text32"_s)->isEnabled());
    EXPECT_FALSE(f->box(u"Text33"_s)->isEnabled());

    const PageItems page = printYes(f);
    ASSERT_FALSE(page.empty());
    // Saved offsets apply to the very next print without reopening: R1 moves from 570, 1026 to
    // 1140, 912.
    expectRule(page.front(), 570 + 570, 1026 - 114, 11400 + 570, 1026 - 114, "R1 shifted by the new offsets");

    f = reopen(f);
    // After reopening the boxes show millimetres again, 570 / 57 = 10 and -114 / 57 = -2, and
    // start locked.
    EXPECT_EQ(f->box(u"Text32"_s)->text(), u"10"_s);
    EXPECT_EQ(f->box(u"Text33"_s)->text(), u"-2"_s);
    EXPECT_FALSE(f->box(u"Text32"_s)->isEnabled());
}

TEST_F(Scrwd5Test, TypedOffsetsAreStoredAsTheNumberTheyBeginWithTimes57)
{
    // Each case gives the typed text, the twips expected under both keys, and what both boxes show
    // after reopening, which is the stored twips divided by 57, as 684 / 57 = 12.
    const struct
    {
        QString typed;
        QString twips;
        QString shownAgain;
    } cases[] = {
        {u"abc"_s, u"0"_s, u"0"_s},
        {u""_s, u"0"_s, u"0"_s},
        {u"-2.5"_s, u"-142.5"_s, u"-2.5"_s},
        {u"0.5"_s, u"28.5"_s, u"0.5"_s},
        // Plain decimals both ways, never the exponent form.
        {u"1e20"_s, u"5700000000000000000000"_s, u"100000000000000000000"_s},
        {u"0.00001"_s, u"0.00057"_s, u"0.00001"_s},
        {u"12mm"_s, u"684"_s, u"12"_s}, // the last: the check below stores it again
    };
    Form *f = openForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Both boxes get the same text; one with no leading number, such as abc or empty, stores
        // 0, and 12mm keeps only its leading 12, giving 12 × 57 = 684.
        saveOffsets(f, c.typed, c.typed);
        EXPECT_EQ(stored(u"text34"_s), c.twips);
        EXPECT_EQ(stored(u"text35"_s), c.twips);
        EXPECT_EQ(f->box(u"Text32"_s)->text(), c.typed) << "the box keeps what was typed until the next opening";
        f = reopen(f);
        EXPECT_EQ(f->box(u"Text32"_s)->text(), c.shownAgain);
        EXPECT_EQ(f->box(u"Text33"_s)->text(), c.shownAgain);
    }

    // "保存(&S)" without "修改(&M)" stores the shown values again.
    QFile::remove(iniPath());
    // With the file removed and the boxes locked, Command4 alone rewrites the shown 12 as 684
    // twips and leaves the boxes locked.
    click(f, u"Command4"_s);
    EXPECT_EQ(stored(u"text34"_s), u"684"_s);
    EXPECT_FALSE(f->box(u"Text32"_s)->isEnabled());
}

TEST_F(Scrwd5Test, OffsetsInForceAreRoundedToWholeTwipsHalvesToEven)
{
    // Each case is a settings file to start from and the whole-twip offsets expected on the page;
    // the last has a lower-case section, an upper-case empty key and a non-number, and amounts to
    // no offset.
    const struct
    {
        const char *ini;
        double dx;
        double dy;
    } cases[] = {
        {"[MyApp]\r\ntext34=142.5\r\ntext35=85.5\r\n", 142, 86},
        {"[MyApp]\r\ntext34=-28.5\r\ntext35=28.5\r\n", -28, 28},
        {"[MyApp]\r\ntext34=0.5\r\ntext35=-1.5\r\n", 0, -2},
        {"[MyApp]\r\ntext34=57.4\r\ntext35=-57.6\r\n", 57, -58},
        {"[myapp]\r\nTEXT34=\r\ntext35=abc\r\n", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        writeIni(c.ini);
        Form *f = openForm();
        const PageItems page = printYes(f);
        // No box is filled, so the page holds only the 44 rules and 32 caption texts; the 35 empty
        // boxes add no text items.
        ASSERT_EQ(page.size(), size_t(44 + 32)) << "every rule and caption, no value";
        // In the first case 142.5 rounds to 142 and 85.5 to 86, halves going to the even
        // neighbour, so R1 starts at 712, 1112.
        expectRule(page[rule(1)], 570 + c.dx, 1026 + c.dy, 11400 + c.dx, 1026 + c.dy, "R1");
        // Only the offset is rounded; R11's own 2462.4 keeps its tenths after the whole-twip shift
        // is added.
        expectRule(page[rule(11)], 2462.4 + c.dx, 2052 + c.dy, 2462.4 + c.dx, 3078 + c.dy, "R11 keeps its fraction");
        // Unloading before the next case makes the next openForm read the newly written file.
        f->unloadForm();
        processEvents();
    }

    // The rounding itself, beyond what a settings file is likely to hold.
    EXPECT_EQ(WholeTwipsOffset(2.5), 2);
    EXPECT_EQ(WholeTwipsOffset(-2.5), -2);
    EXPECT_EQ(WholeTwipsOffset(3.5), 4);
    // The range is that of a 32-bit int: 2147483647.4 rounds down inside it, and -2147483648.5
    // rounds to the even -2147483648, still inside.
    EXPECT_EQ(WholeTwipsOffset(2147483647.4), 2147483647);
    EXPECT_EQ(WholeTwipsOffset(-2147483648.5), -2147483648LL);
    // 2147483647.5 rounds to the even 2147483648, one past the top, so it is refused, as are
    // values below the bottom and non-finite ones.
    EXPECT_EQ(WholeTwipsOffset(2147483647.5), std::nullopt);
    EXPECT_EQ(WholeTwipsOffset(-2147483649), std::nullopt);
    EXPECT_EQ(WholeTwipsOffset(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(WholeTwipsOffset(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST_F(Scrwd5Test, NoPrintsNothingAndPutsTheFocusOnExit)
{
    Form *f = openForm();
    fillEveryBox(f);
    // Focus starts on a sheet box so the move to Command2 is seen to come from the No answer.
    f->box(u"Text19"_s)->setFocus();
    messages.expect(Question, Answer::No);
    click(f, u"Command1"_s);
    processEvents();

    // createdCount counts documents the printer was asked to start, so 0 means No stops before any
    // document.
    EXPECT_EQ(printers.createdCount(), 0) << "no document is started";
    EXPECT_EQ(focused(f), u"Command2"_s);
    ASSERT_EQ(messages.shown.size(), size_t(1));
    const auto &asked = messages.shown.front();
    EXPECT_EQ(asked.title, InfoTitle);
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.icon, Icon::Question);
    EXPECT_EQ(asked.defaultButton, 1) << "No is the default";
    // Answering No leaves the typed boxes as they were.
    EXPECT_EQ(f->box(u"Text19"_s)->text(), u"Text19"_s);
}

TEST_F(Scrwd5Test, YesPrintsBothSheetsOnOnePageOfOneDocumentAllBold)
{
    Form *f = openForm();
    fillEveryBox(f);
    const PageItems page = printYes(f);

    // One Yes yields exactly one ended document with a single page holding both sheets.
    ASSERT_EQ(printers.documents().size(), size_t(1));
    const RecordedDocument doc = printers.lastDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
    // 35 filled boxes plus 44 rules and 32 captions give 111 items.
    ASSERT_EQ(page.size(), size_t(111));

    // Rules and texts in their blocks: R1–R25, P1–P47, R26–R44, P48–P67.
    for (size_t i = 0; i < page.size(); ++i) {
        // Rules occupy 0–24 and 72–90; every other index must be a text, so each sheet prints its
        // rules before its texts.
        const bool isRule = i < 25 || (i >= 72 && i < 91);
        EXPECT_EQ(std::holds_alternative<PageRule>(page[i]), isRule) << "item " << i;
    }
    for (size_t i = 0; i < page.size(); ++i) {
        if (const auto *t = std::get_if<PageText>(&page[i])) {
            EXPECT_TRUE(t->bold) << "item " << i;
            // Only the two headings differ: text(1), index 25, is 14 point and text(48), index 91,
            // is 12; all others are 10.
            const double size = i == text(1) ? 14 : i == text(48) ? 12 : 10;
            EXPECT_EQ(t->size, size) << "item " << i;
        }
    }

    expectRule(page[rule(1)], 570, 1026, 11400, 1026, "R1");
    expectRule(page[rule(12)], 2889.9, 1026, 2889.9, 2052, "R12");
    expectRule(page[rule(20)], 1995, 3591, 1995, 4104, "R20");
    expectRule(page[rule(25)], 11400, 1026, 11400, 4104, "R25");
    expectRule(page[rule(26)], 570, 4845, 11400, 4845, "R26");
    expectRule(page[rule(32)], 3420, 4845, 3420, 5871, "R32");
    expectRule(page[rule(44)], 11400, 4845, 11400, 6384, "R44");

    expectText(page[text(1)], 4560, 228, 14, u"二楼打粉生产指令单"_s, "P1");
    expectText(page[text(2)], 627, 1083, 10, u"胶料名称"_s, "P2");
    // Since each box holds its own name, P3 carrying Text1 shows that box printed at its own
    // place; a swapped position would show a wrong name.
    expectText(page[text(3)], 1482, 1083, 10, u"Text1"_s, "P3");
    expectText(page[text(4)], 2895.6, 1083, 10, u"颜料"_s, "P4");
    expectText(page[text(17)], 8755.2, 1596, 10, u"Text9"_s, "P17");
    expectText(page[text(21)], 1197, 2622, 10, u"Text11"_s, "P21");
    expectText(page[text(22)], 2468.1, 2109, 10, u"3号"_s, "P22");
    expectText(page[text(37)], 8755.2, 2622, 10, u"Text36"_s, "P37");
    expectText(page[text(41)], 10465.2, 2622, 10, u"Text38"_s, "P41");
    expectText(page[text(44)], 5215.5, 3135, 10, u"温度/时间"_s, "P44");
    expectText(page[text(45)], 6252.9, 3135, 10, u"Text39"_s, "P45");
    expectText(page[text(47)], 2052, 3648, 10, u"Text19"_s, "P47");
    expectText(page[text(48)], 4560, 4332, 12, u"一楼生产车间指令单"_s, "P48");
    expectText(page[text(52)], 4332, 4902, 10, u"Text28"_s, "P52");
    expectText(page[text(54)], 7182, 4902, 10, u"Text27"_s, "P54");
    expectText(page[text(58)], 1482, 5415, 10, u"模头℃"_s, "P58");
    expectText(page[text(59)], 3477, 5415, 10, u"Text40"_s, "P59");
    expectText(page[text(62)], 6897, 5415, 10, u"Text43"_s, "P62");
    expectText(page[text(67)], 1482, 5928, 10, u"Text30"_s, "P67");

    // Every box is printed once, as typed; the print changes no box.
    QStringList printed;
    // Collects every printed text that is a box name and compares the sorted lists, so each of the
    // 35 boxes must appear exactly once.
    for (const PageItem &item : page) {
        if (const auto *t = std::get_if<PageText>(&item); t && ChainOrder.contains(t->text))
            printed.append(t->text);
    }
    printed.sort();
    QStringList boxes = ChainOrder;
    boxes.sort();
    EXPECT_EQ(printed, boxes);
    // Text30 still holding its own name shows printing alters no box.
    EXPECT_EQ(f->box(u"Text30"_s)->text(), u"Text30"_s);
}

TEST_F(Scrwd5Test, OffsetsMoveEveryItemOfBothSheetsAndTextsArePrintedWhole)
{
    Form *f = openForm();
    fillEveryBox(f);
    // 200 characters in the note box, far wider than its frame, and a value with surrounding
    // spaces check that text reaches the printer unclipped and untrimmed.
    const QString longNote = QString(200, u'注');
    f->box(u"Text30"_s)->setText(longNote);
    f->box(u"Text43"_s)->setText(u" 180 "_s);
    const PageItems plain = printYes(f);

    // 1 mm and -2 mm become 57 and -114 twips, so every item must move by exactly that.
    saveOffsets(f, u"1"_s, u"-2"_s);
    const PageItems shifted = printYes(f);
    ASSERT_EQ(printers.documents().size(), size_t(2)) << "each Yes is a document of its own";
    ASSERT_EQ(shifted.size(), plain.size());
    // 570 + 57 = 627 and 1026 - 114 = 912.
    expectRule(shifted[rule(1)], 627, 912, 11457, 912, "R1");
    // Comparing item by item against the first print covers every rule and text of both sheets,
    // not only sampled ones.
    for (size_t i = 0; i < plain.size(); ++i) {
        if (const auto *r = std::get_if<PageRule>(&plain[i])) {
            expectRule(shifted[i], r->x1 + 57, r->y1 - 114, r->x2 + 57, r->y2 - 114, "a rule");
        } else {
            const auto &t = std::get<PageText>(plain[i]);
            expectText(shifted[i], t.x + 57, t.y - 114, t.size, t.text, "a text");
        }
    }
    expectText(plain[text(67)], 1482, 5928, 10, longNote, "the note runs on across the frame");
    expectText(plain[text(62)], 6897, 5415, 10, u" 180 "_s, "a temperature as typed");
}

TEST_F(Scrwd5Test, AnOffsetBeyondWhatAPositionHoldsIsRefusedWithAMessage)
{
    // 3000000000 is above a 32-bit int's top and -2147483649 one below its bottom, so either key
    // alone makes the print refused.
    for (const char *ini :
         {"[MyApp]\r\ntext34=3000000000\r\ntext35=0\r\n", "[MyApp]\r\ntext34=0\r\ntext35=-2147483649\r\n"}) {
        SCOPED_TRACE(ini);
        writeIni(ini);
        Form *f = openForm();
        messages.expect(Question, Answer::Yes);
        // expectAny accepts the second message whatever its text, which is checked afterwards.
        messages.expectAny();
        click(f, u"Command1"_s);
        EXPECT_EQ(printers.createdCount(), 0) << "nothing is printed";
        ASSERT_EQ(messages.shown.size(), size_t(2));
        EXPECT_EQ(messages.shown[1].title, InfoTitle);
        EXPECT_TRUE(messages.shown[1].text.contains(u"生产任务单(五)打印设置"_s)) << "says where to change it";
        // Cleared so the next case counts messages from zero.
        messages.shown.clear();
        f->unloadForm();
        processEvents();
    }

    // Typed in millimetres: 99999999 mm is far beyond a position.
    Form *f = openForm();
    // 99999999 × 57 = 5699999943 twips, past 2147483647, so the print is refused though the offset
    // came from the settings page rather than the file.
    saveOffsets(f, u"99999999"_s, u"0"_s);
    messages.expect(Question, Answer::Yes);
    messages.expectAny();
    click(f, u"Command1"_s);
    EXPECT_EQ(printers.createdCount(), 0);
}

// An offset whose twips cannot be stored is refused at "保存(&S)": the
// message names its box, nothing is written and nothing changes.
TEST_F(Scrwd5Test, AnOffsetTooLargeToStoreIsRefusedAtSave)
{
    // Starts with 570 and -114 twips in force.
    writeIni("[MyApp]\r\ntext34=570\r\ntext35=-114\r\n");
    Form *f = openForm();
    f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
    click(f, u"Command3"_s);
    type(f, u"Text32"_s, u"3"_s);
    // 1e400 lies beyond the largest double, so its twips cannot be stored; the valid 3 in the
    // other box is not stored either.
    type(f, u"Text33"_s, u"1e400"_s);
    messages.expect(u"“整体上下”的偏移太大，无法保存，请改小后再保存。"_s);
    click(f, u"Command4"_s);
    EXPECT_EQ(messages.shown.back().title, InfoTitle);

    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file keeps its earlier content.
    EXPECT_EQ(file.readAll(), QByteArray("[MyApp]\r\ntext34=570\r\ntext35=-114\r\n"));
    // The refused box stays unlocked, focused and holding what was typed, ready to be corrected.
    EXPECT_TRUE(f->box(u"Text33"_s)->isEnabled());
    EXPECT_EQ(focused(f), u"Text33"_s);
    EXPECT_EQ(f->box(u"Text33"_s)->text(), u"1e400"_s);

    f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(0);
    const PageItems page = printYes(f);
    ASSERT_FALSE(page.empty());
    // The print still uses the 570 and -114 read at opening, not the refused values.
    expectRule(page.front(), 570 + 570, 1026 - 114, 11400 + 570, 1026 - 114, "R1 at the offsets still in force");
}

TEST_F(Scrwd5Test, APrinterFailureIsTold)
{
    Form *f = openForm();
    fillEveryBox(f);
    const struct
    {
        // arrange sets up the printer failure before each click; what names the case in the trace.
        std::function<void()> arrange;
        const char *what;
    } cases[] = {
        {[this] { printers.failAt(30); }, "in the middle of the page"},
        {[this] { printers.failAtEnd(); }, "at the end of the document"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        c.arrange();
        messages.expect(Question, Answer::Yes);
        messages.expectAny();
        click(f, u"Command1"_s);
        ASSERT_EQ(messages.shown.size(), size_t(2));
        // The printer's own error text is passed on inside the failure message.
        EXPECT_EQ(messages.shown[1].text, u"打印失败：打印机出错（测试）。"_s);
        EXPECT_EQ(messages.shown[1].title, InfoTitle);
        // A failed document is never ended.
        EXPECT_FALSE(printers.lastDocument().ended);
        printers.failAt(0);
    }

    // A page pushed off any paper is refused by the printer, and told the same way.
    messages.shown.clear();
    // 20000 mm is 1140000 twips, inside the int range but off any paper, so it is the printer, not
    // the offset check, that refuses the page.
    saveOffsets(f, u"20000"_s, u"0"_s);
    messages.expect(Question, Answer::Yes);
    messages.expectAny();
    click(f, u"Command1"_s);
    ASSERT_EQ(messages.shown.size(), size_t(2));
    EXPECT_TRUE(messages.shown[1].text.startsWith(u"打印失败："_s));
}

TEST_F(Scrwd5Test, AFailedSettingsWriteIsToldTheNewOffsetsServeThePrintAndTheBoxesStayOpen)
{
    // A folder where the file should be: it is not read (the window says
    // so and uses the defaults), and no write can replace it.
    ASSERT_TRUE(QDir(folder()).mkdir(u"scrwd5.ini"_s));
    // Accepts the load warning, since a folder stands where the file should be.
    messages.expectAny();
    Form *f = openForm();
    EXPECT_EQ(f->box(u"Text32"_s)->text(), u"0"_s);
    ASSERT_EQ(messages.shown.size(), size_t(1));
    EXPECT_TRUE(messages.shown[0].text.startsWith(u"读不出打印设置，使用默认值："_s));
    messages.shown.clear();

    messages.expectAny();
    saveOffsets(f, u"10"_s, u"-2"_s);
    ASSERT_EQ(messages.shown.size(), size_t(1));
    EXPECT_TRUE(messages.shown[0].text.startsWith(u"打印设置未保存："_s)) << messages.shown[0].text.toStdString();
    // The message must run past its fixed prefix, so the write error's reason is included.
    EXPECT_GT(messages.shown[0].text.size(), QStringLiteral("打印设置未保存：").size()) << "with the reason";
    EXPECT_EQ(messages.shown[0].title, InfoTitle);
    // A failed save leaves both boxes unlocked for another try.
    EXPECT_TRUE(f->box(u"Text32"_s)->isEnabled());
    EXPECT_TRUE(f->box(u"Text33"_s)->isEnabled());

    const PageItems page = printYes(f);
    ASSERT_FALSE(page.empty());
    // R1 at 1140, 912 to 11970 shows the unsaved 570 and -114 serve the print anyway.
    expectRule(page.front(), 1140, 912, 11970, 912, "R1 at the new offsets");
}

TEST_F(Scrwd5Test, ClearEmptiesExactlyTheSheetBoxes)
{
    writeIni("[MyApp]\r\ntext34=570\r\ntext35=-114\r\n");
    Form *f = openForm();
    fillEveryBox(f);
    f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(0);
    click(f, u"Command5"_s);
    for (const QString &b : ChainOrder)
        EXPECT_TRUE(f->box(b)->text().isEmpty()) << b.toStdString();
    // Clearing leaves the offsets: Text32 and Text33 keep the millimetres, Text34 and Text35 the
    // stored twips.
    EXPECT_EQ(f->box(u"Text32"_s)->text(), u"10"_s);
    EXPECT_EQ(f->box(u"Text33"_s)->text(), u"-2"_s);
    EXPECT_EQ(f->box(u"Text34"_s)->text(), u"570"_s);
    EXPECT_EQ(f->box(u"Text35"_s)->text(), u"-114"_s);

    // Every box of the window that is not a sheet box is one of the offsets.
    QStringList others;
    for (QLineEdit *b : f->findChildren<QLineEdit *>()) {
        // Qt's internal line edits, whose object names begin with qt_, are skipped.
        if (!b->objectName().startsWith(u"qt_") && !ChainOrder.contains(b->objectName()))
            others.append(b->objectName());
    }
    others.sort();
    EXPECT_EQ(others, (QStringList{u"Text32"_s, u"Text33"_s, u"Text34"_s, u"Text35"_s}));
}

TEST_F(Scrwd5Test, EnterWalksTheSheetBoxesToPrintWithoutPrinting)
{
    Form *f = openForm();
    f->box(ChainOrder.front())->setFocus();
    processEvents();
    // Each Return moves focus one step along ChainOrder; the 35th, in Text30, lands on Command1
    // and must not press it.
    for (qsizetype i = 1; i <= ChainOrder.size(); ++i) {
        key(f, Qt::Key_Return);
        const QString expected = i < ChainOrder.size() ? ChainOrder[i] : u"Command1"_s;
        ASSERT_EQ(focused(f), expected) << "after Enter in " << ChainOrder[i - 1].toStdString();
    }
    EXPECT_EQ(printers.createdCount(), 0);
    EXPECT_TRUE(messages.shown.empty()) << "Enter in the last box asks nothing";

    // The offset boxes have no Enter of their own.
    f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
    click(f, u"Command3"_s);
    f->box(u"Text32"_s)->setFocus();
    // Return in an unlocked offset box leaves focus where it is.
    key(f, Qt::Key_Return);
    EXPECT_EQ(focused(f), u"Text32"_s);
}

TEST_F(Scrwd5Test, TabFollowsItsOwnOrderAndSkipsLockedOffsets)
{
    // Tab order on the sheet page, unlike the Enter order: boxes mostly by number, the three
    // buttons, then Text25 and Text36–Text46.
    const QStringList sheetPage = {
        u"Text1"_s,    u"Text3"_s,    u"Text4"_s,  u"Text5"_s,  u"Text7"_s,  u"Text8"_s,  u"Text9"_s,  u"Text10"_s,
        u"Text11"_s,   u"Text12"_s,   u"Text14"_s, u"Text16"_s, u"Text17"_s, u"Text18"_s, u"Text19"_s, u"Text20"_s,
        u"Text22"_s,   u"Text23"_s,   u"Text26"_s, u"Text27"_s, u"Text28"_s, u"Text29"_s, u"Text30"_s, u"Command1"_s,
        u"Command2"_s, u"Command5"_s, u"Text25"_s, u"Text36"_s, u"Text37"_s, u"Text38"_s, u"Text39"_s, u"Text40"_s,
        u"Text41"_s,   u"Text42"_s,   u"Text43"_s, u"Text44"_s, u"Text45"_s, u"Text46"_s,
    };
    Form *f = openForm();
    f->box(sheetPage.front())->setFocus();
    for (qsizetype i = 1; i < sheetPage.size(); ++i) {
        key(f, Qt::Key_Tab);
        ASSERT_EQ(focused(f), sheetPage[i]) << "after Tab in " << sheetPage[i - 1].toStdString();
    }

    f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
    processEvents();
    f->button(u"Command3"_s)->setFocus();
    // On the settings page Tab runs from Command3 to Command4 and then past the disabled offset
    // boxes.
    key(f, Qt::Key_Tab);
    EXPECT_EQ(focused(f), u"Command4"_s);
    key(f, Qt::Key_Tab);
    EXPECT_NE(focused(f), u"Text32"_s) << "a locked offset takes no focus";
    click(f, u"Command3"_s);
    f->box(u"Text32"_s)->setFocus();
    key(f, Qt::Key_Tab);
    EXPECT_EQ(focused(f), u"Text33"_s);
    key(f, Qt::Key_Tab);
    EXPECT_EQ(focused(f), u"Command3"_s);
}

TEST_F(Scrwd5Test, ReopeningStartsWithEmptyBoxesOnTheSheetPage)
{
    Form *f = openForm();
    fillEveryBox(f);
    f->at<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
    // Command2 is pressed from the settings page; the new window still opens on the sheet page
    // with empty boxes.
    click(f, u"Command2"_s);
    processEvents();
    EXPECT_FALSE(Forms::instance().get(u"scrwd5"_s)) << "退出(&X) closes the window";
    f = openForm();
    EXPECT_EQ(f->at<QTabWidget>(u"SSTab1"_s)->currentIndex(), 0);
    for (const QString &b : ChainOrder)
        EXPECT_TRUE(f->box(b)->text().isEmpty()) << b.toStdString();
}

TEST_F(Scrwd5Test, TheNextDocumentOfAnotherWindowStartsInRegularWeight)
{
    Form *f = openForm();
    fillEveryBox(f);
    (void)printYes(f);
    f->unloadForm();
    processEvents();

    Form *one = open(u"scrwd1"_s);
    ASSERT_TRUE(one);
    messages.expect(u"是否确认打印？"_s, Answer::Yes);
    // scrwd1 printing after scrwd5's bold document must get regular text, so bold weight does not
    // carry over from one document to the next.
    click(one, u"Command20"_s);
    ASSERT_EQ(printers.documents().size(), size_t(2));
    int texts = 0;
    for (const PageItem &item : printers.lastDocument().items()) {
        if (const auto *t = std::get_if<PageText>(&item)) {
            ++texts;
            EXPECT_FALSE(t->bold) << t->text.toStdString();
        }
    }
    // Guards against the loop passing vacuously on a page with no text.
    EXPECT_GT(texts, 0);
}

TEST_F(Scrwd5Test, TheMainWindowsButtonOpensItCentredOnTheMainWindow)
{
    Form *main = Forms::instance().showModeless(u"zbd"_s);
    ASSERT_TRUE(main);
    // Moving the main window off its default place makes centring on it distinguishable from
    // centring elsewhere.
    main->move(40, 30);
    processEvents();
    main->button(u"Command25"_s)->click();
    processEvents();
    Form *f = Forms::instance().get(u"scrwd5"_s);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isModal());
    const QPoint gap = f->frameGeometry().center() - main->frameGeometry().center();
    // The gap is summed over both axes and may reach 2 pixels.
    EXPECT_LE(gap.manhattanLength(), 2) << "centred on the main window";
}

} // namespace
} // namespace prdx::test
