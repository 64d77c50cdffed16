/*
 * Tests readXlsSheet and XlsNumberText against .xls workbooks in the fixtures folder. Each test
 * reads one named sheet, with a given number of columns, into a list of XlsRow values that hold a
 * zero-based row number and the cell texts, and then checks the Status returned. The sheet name
 * matches without regard to case, each cell comes as its number format displays it, and a missing
 * cell stays null while an empty text does not. The failure tests fill the output list beforehand,
 * so an empty list afterwards shows that it was cleared. The fault test swaps the global
 * xlsReaderLimits() to make the reading process crash, hang or talk nonsense, and puts the usual
 * limits back before any assertion.
 */
#include "platform/XlsSheet.h"
#include "platform/XlsWorkbook.h"
#include "platform/XlsxWriter.h"
#include "support/AppFixture.h"
#include "support/ReaderChildFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace prdx::test {
namespace {

// Joins a fixture name to the folder given by the string-literal macro PRDX_FIXTURES_DIR.
QString fixture(const char *name)
{
    return QStringLiteral(PRDX_FIXTURES_DIR "/") + QString::fromUtf8(name);
}

// Turns UTF-8 source literals, such as the Chinese expected texts, into QString.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(XlsSheet, TheNamedSheetIsFoundWithoutRegardToCaseAndReadWhole)
{
    // Three spellings of one name must each find the same sheet, which is not the workbook's
    // first; reading the first sheet would give its note instead.
    for (const QString &name : {QStringLiteral("sheet1"), QStringLiteral("SHEET1"), QStringLiteral("Sheet1")}) {
        QList<XlsRow> read;
        // The third argument, 6, is how many columns are read, so every cells list has six
        // entries, even where the trailing cells are missing.
        ASSERT_TRUE(readXlsSheet(fixture("customers.xls"), name, 6, read).ok()) << name.toStdString();
        ASSERT_EQ(read.size(), 4) << "headings and three customers, not the first sheet's note";
        QList<QStringList> rows;
        for (int r = 0; r < 4; ++r) {
            // Row numbers are zero-based sheet rows; here they run 0 to 3 because no sheet row in
            // between is empty.
            EXPECT_EQ(read[r].row, r);
            rows.append(read[r].cells);
        }
        EXPECT_EQ(rows[0], (QStringList{S("客户名称"), S("账号"), S("开户行"), S("省/市"), S("市/县"), S("备注")}));
        EXPECT_EQ(rows[1], (QStringList{S("北京甲机械有限公司"), S("12345"), S("工商银行朝阳支行"), S("北京"),
                                        S("朝阳区"), S("老客户")}));
        EXPECT_EQ(rows[2], (QStringList{S("张三(个人)"), S("6222 0212 3456 7890"), QString(), S("河北"), S("2024/3/5"),
                                        QString()}));
        EXPECT_EQ(rows[3], (QStringList{S("  乙公司"), S("12.5"), S("建设银行"), QString(), S("0012"), QString()}))
            << "blanks and leading zeros of a text stay";
        // QString() equals an empty string in the list comparisons above, so only isNull tells a
        // missing cell from an empty text.
        EXPECT_TRUE(rows[2][2].isNull()) << "an empty cell has no value";
    }
}

// Each cell as its number format shows it: "m" beside hours or seconds is
// minutes, elsewhere the month; elapsed hours run past a day. An empty
// formula result is a present empty text, unlike a missing cell (null), and
// a lone U+FEFF is the cell's text, not a byte-order mark to drop.
TEST(XlsSheet, NumbersDatesTimesAndTextsReadAsTheirTexts)
{
    QList<XlsRow> read;
    // Two columns only: the label in column 0 and the cell under test in column 1.
    ASSERT_TRUE(readXlsSheet(fixture("customers.xls"), QStringLiteral("numbers"), 2, read).ok());
    QList<QStringList> rows;
    for (const XlsRow &r : read)
        rows.append(r.cells);
    const std::pair<const char *, const char16_t *> expected[] = {
        {"whole", u"12345"},
        {"fraction", u"12.5"},
        {"negative", u"-3"},
        {"sum", u"0.3"},
        {"large whole", u"6222021234567890"},
        {"huge", u"1E+20"},
        {"small", u"1E-05"},
        {"zero", u"0"},
        {"date", u"2024/3/5"},
        {"date and time", u"2024/3/5 8:04:09"},
        {"time", u"17:30:00"},
        {"text", u"0012"},
        {"hh:mm:ss", u"8:04:05"},
        {"hh:mm", u"17:30:00"},
        {"[h]:mm", u"36:30:00"},
        {"[h]:mm:ss", u"30:00:00"},
        {"[mm]:ss", u"1:02:03"},
        {"mm:ss", u"0:04:05"},
        {"mm分ss秒", u"0:04:05"},
        {"h时mm分", u"9:15:00"},
        {"hh:mm AM/PM", u"21:05:00"},
        {"yyyy-mm-dd", u"2024/3/5"},
        {"m/d/yy", u"2024/3/5"},
        {"mmm d, yyyy", u"2024/3/5"},
        {"yyyy年m月d日", u"2024/3/5"},
        {"yyyy-mm-dd hh:mm", u"2024/3/5 8:04:00"},
        {"empty formula", u""},
        {"no cell", nullptr},
        {"byte-order mark", u"\uFEFF"},
        {"mark before text", u"\uFEFF甲"},
    };
    // One heading row plus one row per expected entry; a sheet row whose cells are all empty
    // formula results is dropped and is not counted.
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)) + 1)
        << "the headings and the table; a row of empty formula results alone is no row";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto &[what, text] = expected[i];
        // The index is i + 1 to step over the heading row.
        const QString cell = rows[qsizetype(i) + 1][1];
        EXPECT_EQ(rows[qsizetype(i) + 1][0], S(what));
        // Not fromUtf16, which would drop the mark the cells keep.
        EXPECT_EQ(cell, text ? QStringView(text).toString() : QString()) << what;
        EXPECT_EQ(cell.isNull(), text == nullptr) << what << ": a missing cell is null, the empty text is not";
    }
}

TEST(XlsSheet, NumberTextsKeepWholeNumbersWithoutAPoint)
{
    // Whole values print without a point, negative zero prints as 0, and 2^53 - 1 prints in full
    // while 1e16 turns to exponent form; a fraction keeps at most 15 significant digits, as the
    // fifteen threes of 1/3 show.
    const std::pair<double, const char *> cases[] = {
        {12345.0, "12345"}, {-0.0, "0"},      {9007199254740991.0, "9007199254740991"}, {1e16, "1E+16"},
        {12.5, "12.5"},     {-0.25, "-0.25"}, {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(XlsNumberText(value), S(text)) << value;
}

TEST(XlsSheet, ASheetWithHeadingsOnlyHasOneRow)
{
    QList<XlsRow> rows;
    // A sheet holding only its heading row still gives that row, with row number 0.
    ASSERT_TRUE(readXlsSheet(fixture("headings-only.xls"), QStringLiteral("sheet1"), 5, rows).ok());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].row, 0);
    EXPECT_EQ(rows[0].cells.first(), S("客户名称"));
}

// Cells as long as the format allows come whole; a sheet that states 65,536
// rows by 256 columns gives only its rows that hold something in the
// columns read.
TEST(XlsSheet, LongCellsComeWholeAndAFarAwayCellCostsNothing)
{
    QList<XlsRow> rows;
    ASSERT_TRUE(readXlsSheet(fixture("long-cells.xls"), QStringLiteral("sheet1"), 5, rows).ok());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].cells,
              (QStringList{S("甲公司"), QString(32767, u'1'), S("银").repeated(32767), S("北京"), S("朝阳区")}));

    // The same list is reused. Getting 3 rows rather than 2 + 3 shows that readXlsSheet replaces
    // the contents instead of appending to them.
    ASSERT_TRUE(readXlsSheet(fixture("far-cell.xls"), QStringLiteral("sheet1"), 5, rows).ok());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].row, 1);
    // 65535 is the last zero-based row of the 65,536 rows the sheet states; the empty rows in
    // between are skipped.
    EXPECT_EQ(rows[2].row, 65535);
    // Columns 2 to 5 of the far row hold no cells, so they come back null.
    EXPECT_EQ(rows[2].cells, (QStringList{S("末行公司"), QString(), QString(), QString(), QString()}));
}

// Whatever the reading process does wrong, the program is told a damaged
// file, goes on, and keeps no half-read rows.
TEST(XlsSheet, AReaderThatCrashesHangsOrTalksNonsenseIsToldAsADamagedFile)
{
    struct Case
    {
        const char *what;
        QStringList arguments;
        qint64 memoryBytes;
        int milliseconds;
    };
    // A copy of the usual limits, used both to build the cases and to restore the global
    // afterwards.
    const XlsReaderLimits usual = xlsReaderLimits();
    // Only the hang gets a 1500 ms deadline, so the test does not wait out the usual one; the
    // memory case runs the real reader with empty arguments and 16 KiB.
    const Case cases[] = {
        {"crash", faultyReaderArguments(ReaderFault::Crash), usual.memoryBytes, usual.milliseconds},
        {"hang", faultyReaderArguments(ReaderFault::Hang), usual.memoryBytes, 1500},
        {"garbage", faultyReaderArguments(ReaderFault::Garbage), usual.memoryBytes, usual.milliseconds},
        {"cut short", faultyReaderArguments(ReaderFault::CutShort), usual.memoryBytes, usual.milliseconds},
        {"fails quietly", faultyReaderArguments(ReaderFault::FailsQuietly), usual.memoryBytes, usual.milliseconds},
        // The real reader, allowed too little memory for the sheet.
        {"memory", {}, 16 * 1024, usual.milliseconds},
    };
    const QString path = fixture("long-cells.xls");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // xlsReaderLimits() is assignable global state holding memory, time and the child's
        // arguments, and every later read uses it.
        xlsReaderLimits() = {c.memoryBytes, c.milliseconds, c.arguments};
        // A leftover row that a failed read must clear.
        QList<XlsRow> rows{{0, {QStringLiteral("left over")}}};
        const Status s = readXlsSheet(path, QStringLiteral("sheet1"), 5, rows);
        // Restored before the assertions, because a failing ASSERT returns from the test and would
        // otherwise leave the faulty limits for every test after it.
        xlsReaderLimits() = usual;
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.message().contains(S("已损坏"))) << s.message().toStdString();
        EXPECT_TRUE(s.message().contains(path)) << s.message().toStdString();
        EXPECT_TRUE(rows.isEmpty());
    }
    QList<XlsRow> rows;
    // After the faults, a read with the usual limits succeeds again, so no fault's effect lingers.
    EXPECT_TRUE(readXlsSheet(path, QStringLiteral("sheet1"), 5, rows).ok()) << "the next reading is whole again";
}

// Workbooks that fuzzing made (tests/fixtures/crafted): the reader refuses
// them within the bytes it has, in this process as in the child.
TEST(XlsSheet, CraftedWorkbooksAreToldAsDamaged)
{
    const QDir crafted(QStringLiteral(PRDX_FIXTURES_DIR "/crafted"));
    const QStringList files = crafted.entryList({QStringLiteral("*.xls")}, QDir::Files);
    // Guards against an empty folder, which would let the loop pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(crafted.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        XlsWorkbook book;
        // Parses the raw bytes in this process through XlsWorkbook, with no reading process
        // involved.
        EXPECT_EQ(book.open(file.readAll()), XlsWorkbook::Result::Damaged);
        QList<XlsRow> rows;
        // The same file read by path through readXlsSheet must be refused with the damaged-file
        // message as well.
        const Status s = readXlsSheet(crafted.filePath(name), QStringLiteral("sheet1"), 5, rows);
        EXPECT_TRUE(s.message().contains(S("已损坏"))) << s.message().toStdString();
    }
}

TEST(XlsSheet, EachFailureSaysWhatIsWrongAndNamesTheFullPath)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.xls"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // Plain comma-separated text saved under an .xls name.
    t.write("客户名称,账号\n甲,1\n");
    t.close();
    // A row source with no rows. writeXlsx uses it to make a genuine .xlsx file under an .xls
    // name, standing for a newer workbook saved with the old extension.
    struct NoRows : XlsxRowSource
    {
        bool next() override { return false; }
        QVariant value(int) const override { return {}; }
    } none;
    const QString newer = dir.filePath(QStringLiteral("newer.xls"));
    ASSERT_TRUE(writeXlsx(newer, {{QStringLiteral("a"), QStringLiteral("a"), 0, false}}, none).ok());

    struct Case
    {
        QString path;
        const char *says;
    };
    // Each case pairs a path with a phrase its message must contain: a missing file, a folder, a
    // workbook without sheet1 (the message lists the sheets it has), a damaged file, plain text,
    // and a newer workbook.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("khb.xls")), "找不到文件"},
        {dir.path(), "不是文件"},
        {fixture("data-sheet-only.xls"), "没有工作表“sheet1”（现有工作表：Data）"},
        {fixture("damaged.xls"), "已损坏"},
        {text, "不是 Excel 97-2003 工作簿"},
        {newer, "另存为“Excel 97-2003 工作簿(*.xls)”"},
    };
    for (const Case &c : cases) {
        QList<XlsRow> rows{{0, {QStringLiteral("left over")}}};
        const Status s = readXlsSheet(c.path, QStringLiteral("sheet1"), 5, rows);
        ASSERT_FALSE(s.ok()) << c.path.toStdString();
        EXPECT_TRUE(s.message().contains(S(c.says))) << s.message().toStdString();
        // Every message names the path exactly as it was given, not just the file name.
        EXPECT_TRUE(s.message().contains(c.path)) << "names the full path: " << s.message().toStdString();
        EXPECT_TRUE(rows.isEmpty());
    }
}

} // namespace
} // namespace prdx::test
