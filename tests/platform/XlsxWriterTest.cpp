/*
 * Tests writeXlsx, which writes a row source's rows under one caption row into a single-sheet
 * .xlsx file; each result is read back with the test XlsxReader, whose rows and columns count from
 * 1. The row sources here hand out rows through next() and value(column), and report their row
 * count beforehand or -1 when it is unknown. The tests check cell kinds (texts stay text, a date
 * column holds date serials), the column width, and how an existing target, FIFO, link or
 * read-only file is treated. On any failure the old target must stay byte for byte and no
 * temporary file may remain in the folder. The last test feeds the writer from a RecordSet through
 * RecordSetRows.
 */
#include "platform/XlsxWriter.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetRows.h"
#include "support/AppFixture.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

namespace prdx::test {
namespace {

using Cell = XlsxReader::Cell;

// Rows held in memory; a null QVariant is no value.
class ListRows : public XlsxRowSource
{
public:
    // With countKnown false, rowCount reports -1, as a source that cannot count its rows ahead
    // would.
    explicit ListRows(QList<QVariantList> rows, bool countKnown = true)
        : m_rows(std::move(rows))
        , m_countKnown(countKnown)
    {
    }
    qint64 rowCount() const override { return m_countKnown ? m_rows.size() : -1; }
    // m_row starts at -1, so the first next() moves to row 0; value() is only meaningful after
    // next() has returned true.
    bool next() override { return ++m_row < m_rows.size(); }
    // QVariantList::value gives a null QVariant for a column past the end of the row, so short
    // rows leave their trailing cells empty.
    QVariant value(int column) const override { return m_rows.at(m_row).value(column); }
    // Equals the number of next() calls made so far, counting the final one that returned false.
    int rowsTaken() const { return m_row + 1; }

private:
    QList<QVariantList> m_rows;
    bool m_countKnown;
    qsizetype m_row = -1;
};

// `count` rows of one short text, made as they are asked for.
class ManyRows : public XlsxRowSource
{
public:
    // count is how many rows next() really delivers; claimed is what rowCount() reports, so a test
    // can claim a number of rows it never delivers.
    ManyRows(qint64 count, qint64 claimed)
        : m_count(count)
        , m_claimed(claimed)
    {
    }
    qint64 rowCount() const override { return m_claimed; }
    bool next() override { return ++m_row < m_count; }
    QVariant value(int) const override { return QStringLiteral("x"); }
    qint64 m_count;
    qint64 m_claimed;
    // Public so a test can read how far the writer pulled: after n calls to next(), m_row is n -
    // 1.
    qint64 m_row = -1;
};

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Gives an empty array when the file cannot be opened, so a comparison with the expected bytes
// then fails.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class XlsxWriterTest : public ::testing::Test
{
protected:
    // Every target lies in a fresh temporary folder, so files() sees only what the writer left
    // behind.
    QString target(const QString &name = QStringLiteral("out.xlsx")) const { return m_dir.filePath(name); }
    // Every file in the folder, hidden ones too: a leftover temporary file shows here.
    QStringList files(const QString &folder = {}) const
    {
        return QDir(folder.isEmpty() ? m_dir.path() : folder)
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
    // value; a failed load is recorded and the empty reader is returned.
    XlsxReader read(const QString &path)
    {
        XlsxReader reader;
        EXPECT_TRUE(reader.load(path)) << reader.error().toStdString();
        return reader;
    }

    QTemporaryDir m_dir;
    // The fields are caption, field name, width and date flag. The width of 16 is read back as
    // column 1's width, and the flag makes the third column a date column, as the date test shows.
    const QVector<XlsxColumn> m_columns = {{S("系统编号"), QStringLiteral("xtbh"), 16, false},
                                           {S("编号"), QStringLiteral("bh"), 0, false},
                                           {S("计划期"), QStringLiteral("jhq"), 11, true},
                                           {S("备注"), QStringLiteral("bz"), 0, false}};
};

TEST_F(XlsxWriterTest, CaptionsThenOneRowPerSourceRowInOrderAndNothingAfter)
{
    // The second row has a null date and an empty remark, which must both become empty cells.
    ListRows rows({{QStringLiteral("20240305080409"), QStringLiteral("0012"), QStringLiteral("2024-03-05"), S("急件")},
                   {QStringLiteral("20240305080410"), QStringLiteral("0013"), QVariant(), QString()},
                   {QStringLiteral("20240306090000"), QStringLiteral("1"), QStringLiteral("2024-12-31"), S("第三行")}});
    ASSERT_TRUE(writeXlsx(target(), m_columns, rows).ok());

    XlsxReader x = read(target());
    EXPECT_EQ(x.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(x.rowTexts(1, 4), (QStringList{S("系统编号"), S("编号"), S("计划期"), S("备注")}));
    // Only the first two cells are compared, because the date cell reads back as a serial rather
    // than as its stored text.
    EXPECT_EQ(x.rowTexts(2, 4).mid(0, 2), (QStringList{QStringLiteral("20240305080409"), QStringLiteral("0012")}));
    EXPECT_EQ(x.rowTexts(3, 2), (QStringList{QStringLiteral("20240305080410"), QStringLiteral("0013")}));
    EXPECT_EQ(x.rowTexts(4, 2), (QStringList{QStringLiteral("20240306090000"), QStringLiteral("1")}));
    EXPECT_EQ(x.cell(4, 4).text, S("第三行"));
    EXPECT_EQ(x.lastRow(), 4) << "row 5 stays empty";
    for (int row = 2; row <= 4; ++row) {
        // Digit strings such as the 14-digit system numbers and "0012" are written as text, never
        // as numbers.
        EXPECT_EQ(x.cell(row, 1).kind, Cell::Text) << "a 14-digit number stays text, row " << row;
        EXPECT_EQ(x.cell(row, 2).kind, Cell::Text) << "leading zeros stay, row " << row;
    }
    // A null QVariant and an empty QString both leave the cell empty.
    EXPECT_EQ(x.cell(3, 3).kind, Cell::Empty) << "no value";
    EXPECT_EQ(x.cell(3, 4).kind, Cell::Empty) << "empty text";
    // Accepts any width between 15.9 and 17 for the requested 16 rather than an exact value.
    EXPECT_DOUBLE_EQ(x.columnWidth(1) > 15.9 && x.columnWidth(1) < 17 ? 1 : 0, 1) << x.columnWidth(1);
    // files() also lists hidden files, so a leftover temporary file would show up here.
    EXPECT_EQ(files(), QStringList{QStringLiteral("out.xlsx")}) << "no temporary file is left";
}

TEST_F(XlsxWriterTest, AStoredDateInADateColumnIsADateCellAnyOtherTextStaysText)
{
    struct Case
    {
        const char *stored;
        bool isDate;
        const char *date; // as the reader reads the serial back
    };
    // Dates are accepted only as zero-padded yyyy-mm-dd, optionally followed by a time after a
    // space or a T (17:30 reads back as 17:30:00), and must be real calendar dates. 1900-03-01 and
    // 9999-12-31 are accepted; 1899-12-31, February 30 and 29 in a non-leap year, slashes,
    // unpadded parts, hour 25 and trailing text all stay text.
    const Case cases[] = {
        {"2024-03-05", true, "2024-03-05"},
        {"2024-03-05 08:04:09", true, "2024-03-05 08:04:09"},
        {"2024-03-05T17:30", true, "2024-03-05 17:30:00"},
        {"2024-02-29", true, "2024-02-29"},
        {"1900-03-01", true, "1900-03-01"},
        {"9999-12-31", true, "9999-12-31"},
        {"2024-02-30", false, ""},
        {"2024/3/5", false, ""},
        {"2024-3-5", false, ""},
        {"2024-03-05 25:00:00", false, ""},
        {"2023-02-29", false, ""},
        {"1899-12-31", false, ""},
        {"2024-03-05x", false, ""},
        {"下周一", false, ""},
    };
    QList<QVariantList> list;
    for (const Case &c : cases)
        list.append({QString(), QString(), S(c.stored), S(c.stored)});
    ListRows rows(list);
    ASSERT_TRUE(writeXlsx(target(), m_columns, rows).ok());

    XlsxReader x = read(target());
    int row = 2;
    for (const Case &c : cases) {
        const Cell cell = x.cell(row, 3);
        if (c.isDate) {
            EXPECT_EQ(cell.kind, Cell::Number) << c.stored;
            // Every date cell carries the yyyy/m/d format, even when a time was stored with it.
            EXPECT_EQ(cell.format, QStringLiteral("yyyy/m/d")) << c.stored;
            EXPECT_EQ(x.dateText(row, 3), S(c.date)) << c.stored;
        } else {
            EXPECT_EQ(cell.kind, Cell::Text) << c.stored;
            EXPECT_EQ(cell.text, S(c.stored));
        }
        EXPECT_EQ(x.cell(row, 4).kind, Cell::Text) << "a column that is no date column keeps dates as text";
        ++row;
    }
}

TEST_F(XlsxWriterTest, TextsComeBackExactlyAsStored)
{
    // Texts a writer could alter: leading zeros, surrounding blanks, a string shaped like the xlsx
    // _xHHHH_ character escape, XML special characters, a line break, a number and a formula
    // look-alike, and a text of the maximum length.
    const QStringList texts = {QStringLiteral("0012"),
                               QStringLiteral("  two blanks  "),
                               QStringLiteral("_x0041_"),
                               QStringLiteral("a<b>&\"c'"),
                               S("第一行\n第二行"),
                               QStringLiteral("1E+5"),
                               S("φ50×2.5 不锈钢"),
                               QStringLiteral("=SUM(A1:A2)"),
                               QString(XlsxMaxTextLength, u'长')};
    QList<QVariantList> list;
    for (const QString &t : texts)
        list.append({t, QVariant(), QVariant(), t});
    ListRows rows(list);
    ASSERT_TRUE(writeXlsx(target(), m_columns, rows).ok());

    XlsxReader x = read(target());
    for (int i = 0; i < texts.size(); ++i) {
        // i + 2 steps past the caption row to reach the first data row.
        EXPECT_EQ(x.cell(i + 2, 1).kind, Cell::Text) << i;
        EXPECT_EQ(x.cell(i + 2, 1).text, texts[i]) << i;
    }
}

TEST_F(XlsxWriterTest, AnExistingTargetIsReplacedWhole)
{
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is far larger than the new export, so a write that did not truncate would leave
    // trailing bytes that would break the read.
    old.write(QByteArray(100000, 'z'));
    old.close();
    ListRows rows({{QStringLiteral("1"), QStringLiteral("2"), QVariant(), QVariant()}});
    ASSERT_TRUE(writeXlsx(target(), m_columns, rows).ok());
    XlsxReader x = read(target());
    EXPECT_EQ(x.lastRow(), 2);
    EXPECT_EQ(files(), QStringList{QStringLiteral("out.xlsx")});
}

// The export target as the user may have it: a FIFO is refused at once (never
// opened, so nothing waits for a reader) and stays; a link writes the linked
// file and stays a link; a read-only file is refused and kept as it was.
TEST_F(XlsxWriterTest, AFifoIsRefusedALinkIsFollowedAndPermissionsAreKept)
{
    ListRows one({{QStringLiteral("1"), QStringLiteral("2"), QVariant(), QVariant()}});
    // The FIFO must be refused without ever being opened, since opening it for writing would wait
    // for a reader.
    ASSERT_EQ(::mkfifo(QFile::encodeName(target()).constData(), 0644), 0);
    const Status refused = writeXlsx(target(), m_columns, one);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("不是普通文件"))) << refused.message().toStdString();
    // The path still exists but is no regular file, so it is still the FIFO.
    EXPECT_TRUE(QFileInfo::exists(target()) && !QFileInfo(target()).isFile()) << "the FIFO stays";
    EXPECT_TRUE(files().isEmpty()) << "no temporary file stays (a FIFO is no regular file)";
    ASSERT_TRUE(QFile::remove(target()));

    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("kept")));
    const QString linked = m_dir.filePath(QStringLiteral("kept/real.xlsx"));
    {
        QFile old(linked);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(linked).constData(), 0640), 0);
    // A relative link, which resolves against the link's own folder to kept/real.xlsx.
    ASSERT_TRUE(QFile::link(QStringLiteral("kept/real.xlsx"), target()));
    ListRows two({{QStringLiteral("1"), QStringLiteral("2"), QVariant(), QVariant()}});
    ASSERT_TRUE(writeXlsx(target(), m_columns, two).ok());
    EXPECT_TRUE(QFileInfo(target()).isSymLink());
    EXPECT_EQ(read(linked).lastRow(), 2);
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(linked).constData(), &st), 0);
    // The linked file keeps the 0640 mode it had before the export.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_TRUE(QFile::remove(target()));

    {
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A file marked read-only for everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), 0444), 0);
    ListRows three({{QStringLiteral("1"), QStringLiteral("2"), QVariant(), QVariant()}});
    const Status readOnly = writeXlsx(target(), m_columns, three);
    ASSERT_FALSE(readOnly.ok());
    // The whole message is checked, including the full path.
    EXPECT_EQ(readOnly.message(), QStringLiteral("文件 %1 是只读的，未写入").arg(target()));
    EXPECT_EQ(readAll(target()), QByteArray("old"));
    ASSERT_EQ(::stat(QFile::encodeName(target()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(files(), QStringList{QStringLiteral("out.xlsx")}) << "no temporary file stays";
}

// A failure while writing: the old target stays byte for byte, no temporary file remains.
TEST_F(XlsxWriterTest, ATextLongerThanACellHoldsFailsAndLeavesTheOldFileAsItWas)
{
    const QByteArray before("an earlier export");
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(before);
    old.close();

    // One character over the cell limit.
    const QString tooLong(XlsxMaxTextLength + 1, u'x');
    // Characters outside the basic plane take two places in a cell, as a spreadsheet counts.
    QString emoji;
    // Each emoji takes two UTF-16 units, so XlsxMaxTextLength / 2 + 1 of them exceed the limit:
    // with 32767 that is 16384 emoji, or 32768 units.
    for (int i = 0; i < XlsxMaxTextLength / 2 + 1; ++i)
        emoji += S("😀");
    for (const QString &text : {tooLong, emoji}) {
        // The long text sits in the third row, so the failure comes after two rows have been
        // written; the message counts data rows and says row 3, not sheet row 4.
        ListRows rows({{QStringLiteral("1"), QString(), QString(), QString()},
                       {QStringLiteral("2"), QString(), QString(), QString()},
                       {QStringLiteral("3"), QString(), QString(), text}});
        const Status s = writeXlsx(target(), m_columns, rows);
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.message().contains(QStringLiteral("32767"))) << s.message().toStdString();
        EXPECT_TRUE(s.message().contains(S("备注"))) << "names the column";
        EXPECT_TRUE(s.message().contains(S("第 3 行"))) << s.message().toStdString();
        // The earlier export is unchanged, even though the write had started.
        EXPECT_EQ(readAll(target()), before);
        EXPECT_EQ(files(), QStringList{QStringLiteral("out.xlsx")});
    }
}

TEST_F(XlsxWriterTest, MoreRowsThanASheetHoldsAreRefused)
{
    // Known beforehand: refused before a single row is asked for.
    ManyRows counted(0, XlsxMaxDataRows + 1);
    // The source claims XlsxMaxDataRows + 1 rows but delivers none; 1048575 is the sheet's row
    // limit less the caption row.
    Status s = writeXlsx(target(), m_columns, counted);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("1048575"))) << s.message().toStdString();
    // next() was never called, so the refusal came from rowCount() alone.
    EXPECT_EQ(counted.m_row, -1);
    EXPECT_TRUE(files().isEmpty());

    // Exactly as many as a sheet holds is no reason to refuse.
    ManyRows atLimit(0, XlsxMaxDataRows);
    // The claim is exactly XlsxMaxDataRows rows; since none are delivered, only a caption row is
    // written.
    EXPECT_TRUE(writeXlsx(target(), m_columns, atLimit).ok());
    ASSERT_TRUE(QFile::remove(target()));

    // Not known beforehand: refused when the row past the last one comes.
    ManyRows uncounted(XlsxMaxDataRows + 1, -1);
    // A single short column keeps the million-row file small.
    s = writeXlsx(target(), {{QStringLiteral("x"), QStringLiteral("x"), 0, false}}, uncounted);
    ASSERT_FALSE(s.ok());
    // next() was called XlsxMaxDataRows + 1 times, and the last call delivered the row past the
    // limit, which is then refused.
    EXPECT_EQ(uncounted.m_row, XlsxMaxDataRows);
    // Neither a partial target nor a temporary file remains.
    EXPECT_TRUE(files().isEmpty()) << "never a cut file";
}

TEST_F(XlsxWriterTest, ATargetThatCannotBeWrittenFailsWithItsReasonAndLeavesNothing)
{
    ListRows rows({{QStringLiteral("1"), QString(), QString(), QString()}});

    // The program's folder, as the path box holds it after each activation.
    Status s = writeXlsx(m_dir.path(), m_columns, rows);
    // A folder as the target is refused, and the message says it is a folder.
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(S("文件夹"))) << s.message().toStdString();
    EXPECT_TRUE(files().isEmpty());

    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder/out.xlsx"));
    s = writeXlsx(missing, m_columns, rows);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(S("不存在"))) << s.message().toStdString();
    // Missing parent folders are not created.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("no"))));

    // An empty path fails as well.
    s = writeXlsx(QString(), m_columns, rows);
    EXPECT_FALSE(s.ok());
}

TEST_F(XlsxWriterTest, AReadOnlyFolderFailsWithItsReason)
{
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Owner read and execute without write, so nothing can be created inside the folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString readOnly = folder;
    // Permissions do not stop the superuser; a folder of a read-only file system does.
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        // /sys is tried instead, since it is read-only for every user where it is mounted.
        readOnly = QStringLiteral("/sys");
        if (QFile sysProbe(readOnly + QStringLiteral("/prdx-probe")); sysProbe.open(QIODevice::WriteOnly)) {
            sysProbe.remove();
            // The test skips when even /sys accepts a new file.
            GTEST_SKIP() << "no folder here is read-only for this user";
        }
    }
    const QStringList before = files(readOnly);
    ListRows rows({{QStringLiteral("1"), QString(), QString(), QString()}});
    const Status s = writeXlsx(readOnly + QStringLiteral("/out.xlsx"), m_columns, rows);
    // Write permission is restored before any assertion, so QTemporaryDir can still remove the
    // folder if an ASSERT returns early.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(readOnly)) << s.message().toStdString();
    // The message must be longer than the path by more than 12 characters, so it states a reason
    // and not just the path.
    EXPECT_GT(s.message().size(), readOnly.size() + 12) << "and says why: " << s.message().toStdString();
    EXPECT_EQ(files(readOnly), before);
}

// The query window feeds the export from its record set: the rows in the
// record set's order, each column from its field, dates as dates.
class RecordSetExportTest : public AppFixture
{};

TEST_F(RecordSetExportTest, TheRecordSetsRowsGoOutInItsOrderWithTheirDates)
{
    // A scrwb row of 33 values. Going by the read-back, position 0 fills xtbh, 1 fills bh, 7 fills
    // jhq and 11 fills sjjhq.
    QVariantList line(33);
    line[0] = QStringLiteral("20240305080409");
    line[1] = QStringLiteral("0012");
    line[7] = QStringLiteral("2024-03-05");
    insert(QStringLiteral("scrwb"), line);
    // The list is reused, so the third row keeps the second row's xtbh and dates and differs only
    // in bh.
    line[0] = QStringLiteral("20240305080410");
    line[1] = QStringLiteral("0013");
    line[7] = QStringLiteral("2024-04-01");
    line[11] = QStringLiteral("2024-04-02");
    insert(QStringLiteral("scrwb"), line);
    line[1] = QStringLiteral("0014");
    insert(QStringLiteral("scrwb"), line);

    // The filter leaves out bh 0014, so two rows remain, in the record set's order.
    RecordSet records(&db(), QStringLiteral("scrwb"), QStringLiteral("where bh <> ?"), {QStringLiteral("0014")});
    ASSERT_TRUE(records.refresh().ok());
    const QVector<XlsxColumn> columns = {{S("系统编号"), QStringLiteral("xtbh"), 0, false},
                                         {S("编号"), QStringLiteral("bh"), 0, false},
                                         {S("计划期"), QStringLiteral("jhq"), 0, true},
                                         {S("实际交货期"), QStringLiteral("sjjhq"), 0, true}};
    // RecordSetRows adapts the record set to the writer's row source, taking each column's value
    // from its field.
    RecordSetRows source(records, columns);
    const QString file = path(QStringLiteral("lines.xlsx"));
    ASSERT_TRUE(writeXlsx(file, columns, source).ok());

    XlsxReader x;
    ASSERT_TRUE(x.load(file)) << x.error().toStdString();
    // Captions plus the two filtered rows.
    EXPECT_EQ(x.lastRow(), 3);
    EXPECT_EQ(x.rowTexts(2, 2), (QStringList{QStringLiteral("20240305080409"), QStringLiteral("0012")}));
    EXPECT_EQ(x.rowTexts(3, 2), (QStringList{QStringLiteral("20240305080410"), QStringLiteral("0013")}));
    EXPECT_EQ(x.dateText(2, 3), QStringLiteral("2024-03-05"));
    // The first row never had sjjhq set, so its cell stays empty.
    EXPECT_EQ(x.cell(2, 4).kind, Cell::Empty) << "sjjhq without value";
    EXPECT_EQ(x.dateText(3, 4), QStringLiteral("2024-04-02"));
    // Exporting walks the rows but leaves the record set's current position at 0.
    EXPECT_EQ(records.absolutePosition(), 0) << "the window's current row is left where it was";
}

} // namespace
} // namespace prdx::test
