/*
 * Checks the record sheet's page layout item by item, and the two conversions that feed its stored
 * line. expectedPage builds a whole page from a heading and a list of Items: heading and title
 * first, then the 21 rules of expectedRules, then one PageText per Item. A test therefore lists
 * only the texts that differ between forms. labelledSheet tags every field from T1 to T20, so a
 * mismatch shows which field landed in the wrong cell. The last two tests cover
 * StoredProductionNumber and the 33 positions of the line that RecordSheetLine builds.
 */
#include "orders/sheets/RecordSheetPage.h"
#include "orders/sheets/ProductionNumber.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace prdx::test {
namespace {

// n ASCII spaces. The head lines mix these with full-width ones, and the two kinds are counted
// separately.
QString blanks(int n)
{
    return QString(n, u' ');
}
// n ideographic spaces (U+3000), each as wide as one Chinese character.
QString wide(int n)
{
    return QString(n, QChar(0x3000));
}

// A sheet whose every value tells where it came from.
RecordSheet labelledSheet()
{
    RecordSheet s;
    s.heading = QStringLiteral("示例机械制造有限公司");
    s.number = QStringLiteral("T1");
    s.person = QStringLiteral("T2");
    s.orderDate = QDate(2024, 3, 5);
    s.buyer = QStringLiteral("T3");
    s.deliveryDate = QDate(2024, 12, 31);
    s.name = QStringLiteral("T4");
    s.spec = QStringLiteral("T5");
    s.unit = QStringLiteral("T6");
    s.quantity = QStringLiteral("T7");
    s.remark = QStringLiteral("T8");
    // Columns take T9 to T11 and the nine components take T12 to T20, so the tags run unbroken
    // from the number (T1) to the last component (T20).
    for (int i = 0; i < 3; ++i)
        s.columns[size_t(i)] = QStringLiteral("T%1").arg(9 + i);
    for (int i = 0; i < 9; ++i)
        s.components[size_t(i)] = QStringLiteral("T%1").arg(12 + i);
    return s;
}

// Form two's captions. The first column head is the remark caption 备注; the rest are tagged L11 to
// L22, so where each one prints shows which caption went where.
RecordSheetCaptions formTwoCaptions()
{
    RecordSheetCaptions c;
    c.columnHeads = {QStringLiteral("备注"), QStringLiteral("L11"), QStringLiteral("L12"), QStringLiteral("L13")};
    for (int i = 0; i < 9; ++i)
        c.components[size_t(i)] = QStringLiteral("L%1").arg(14 + i);
    return c;
}

// One expected text with its position. Every text of the sheet is size 12 except the heading.
struct Item
{
    double x;
    double y;
    const char16_t *text; // nullptr: the item row's heads
};

PageText text(double x, double y, const QString &value, double size = 12)
{
    // The last field is false in every expected text here.
    return PageText{x, y, size, value, false};
}

// The rules of both sheets, in drawing order.
PageItems expectedRules()
{
    PageItems rules;
    // Twelve horizontal rules from x 855 to 11115, 399 apart. k = 0 gives y 2280 and k = 11 gives
    // 2280 + 4389 = 6669, the bottom that the full-height vertical rules reach.
    for (int k = 0; k < 12; ++k)
        rules.emplace_back(PageRule{855, 2280.0 + 399 * k, 11115, 2280.0 + 399 * k});
    // Vertical rules as x, top, bottom. 855, 8493 and 11115 run the full height; the others stop
    // at a row line. For example, 3420 starts at 3078, the third horizontal rule (2280 + 2 × 399).
    const double down[][3] = {{855, 2280, 6669},   {1995, 2280, 3078}, {4275, 2280, 2679},
                              {5928, 2280, 2679},  {8493, 2280, 6669}, {9633, 2280, 3876},
                              {11115, 2280, 6669}, {3420, 3078, 6669}, {5985, 3876, 6669}};
    for (const auto &d : down)
        rules.emplace_back(PageRule{d[0], d[1], d[0], d[2]});
    return rules;
}

// The sheet as the layout gives it: heading and title, the rules, then the
// items P3 on; a text of the layout spelled out.
PageItems expectedPage(const QString &heading, const std::vector<Item> &items)
{
    PageItems page;
    // The heading is the only size-14 text. The title that follows is the same whatever the
    // heading.
    page.emplace_back(text(3990, 855, heading, 14));
    page.emplace_back(text(4560, 1425, QStringLiteral("生产任务记录表")));
    const PageItems rules = expectedRules();
    page.insert(page.end(), rules.begin(), rules.end());
    // Seven blanks, 名称, three wide blanks, eight blanks, one wide, ten
    // blanks, 规格型号, six blanks, three wide, eight blanks, 单位, two wide,
    // one blank, one wide, 数量, two blanks.
    const QString itemHeads = blanks(7) + QStringLiteral("名称") + wide(3) + blanks(8) + wide(1) + blanks(10) +
                              QStringLiteral("规格型号") + blanks(6) + wide(3) + blanks(8) + QStringLiteral("单位") +
                              wide(2) + blanks(1) + wide(1) + QStringLiteral("数量") + blanks(2);
    // A null text expands to the 62-character item heads line.
    for (const Item &i : items)
        page.emplace_back(text(i.x, i.y, i.text ? QString::fromUtf16(i.text) : itemHeads));
    return page;
}

// The 15 items both forms share. Texts sit 57 right of and 57 below their cell's corner (855 + 57
// = 912, 2280 + 57 = 2337). Dates print as year/month/day without leading zeros, and row 3135
// holds the item heads.
const std::vector<Item> HeaderItems = {
    {912, 2337, u"生产编号:"},   {2052, 2337, u"T1"},        {4332, 2337, u"生产部负责人:"},
    {5985, 2337, u"T2"},         {8550, 2337, u"下单日期:"}, {9690, 2337, u"2024/3/5"},
    {912, 2736, u"购货单位:"},   {2052, 2736, u"T3"},        {8550, 2736, u"交货日期:"},
    {9690, 2736, u"2024/12/31"}, {912, 3135, nullptr},       {912, 3534, u"T4"},
    {4332, 3534, u"T5"},         {8835, 3534, u"T6"},        {9975, 3534, u"T7"},
};

// Prepends the shared header, so each form lists only what comes after it.
std::vector<Item> withHeader(std::vector<Item> rest)
{
    std::vector<Item> all = HeaderItems;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST(RecordSheetPageTest, FormTwoPrintsItsRulesAndItsFortyThreeTextsInTheirOrder)
{
    // After the header, form two prints its four column heads, then the remark and three column
    // values, then the components in two columns. L14 to L18 run down the left at x 912 with
    // values at 3477; L19 to L22 run down the right at 6042 with values at 8607.
    const PageItems expected =
        expectedPage(QStringLiteral("示例机械制造有限公司"),
                     withHeader({
                         {912, 3933, u"备注"}, {3477, 3933, u"L11"}, {6042, 3933, u"L12"}, {8607, 3933, u"L13"},
                         {912, 4332, u"T8"},   {3477, 4332, u"T9"},  {6042, 4332, u"T10"}, {8607, 4332, u"T11"},
                         {912, 4731, u"L14"},  {3477, 4731, u"T12"}, {912, 5130, u"L15"},  {3477, 5130, u"T13"},
                         {912, 5529, u"L16"},  {3477, 5529, u"T14"}, {912, 5928, u"L17"},  {3477, 5928, u"T15"},
                         {912, 6327, u"L18"},  {3477, 6327, u"T16"}, {6042, 4731, u"L19"}, {8607, 4731, u"T17"},
                         {6042, 5130, u"L20"}, {8607, 5130, u"T18"}, {6042, 5529, u"L21"}, {8607, 5529, u"T19"},
                         {6042, 5928, u"L22"}, {8607, 5928, u"T20"},
                     }));
    // 21 rules plus 43 texts: heading, title, 15 header items and 26 more.
    ASSERT_EQ(expected.size(), 21u + 43u);

    const PageItems page = RecordSheetPage(formTwoCaptions(), labelledSheet());
    ASSERT_EQ(page.size(), expected.size());
    // Compared one by one, so each failure names its item index.
    for (size_t i = 0; i < page.size(); ++i)
        EXPECT_EQ(page[i], expected[i]) << "item " << i;
}

TEST(RecordSheetPageTest, FormSevenPrintsOneHeadAcrossItsFifthRowAndItsFixedCaptions)
{
    // Two blanks, 特殊要求, eight wide blanks, 风量(m3/h), five wide, one
    // blank, one wide, 风压(Pa), three wide, two blanks, one wide, two
    // blanks, 主轴转数(r/min), one blank.
    const QString fanHeads = blanks(2) + QStringLiteral("特殊要求") + wide(8) + QStringLiteral("风量(m3/h)") + wide(5) +
                             blanks(1) + wide(1) + QStringLiteral("风压(Pa)") + wide(3) + blanks(2) + wide(1) +
                             blanks(2) + QStringLiteral("主轴转数(r/min)") + blanks(1);
    // 55 characters on one line, with no break.
    ASSERT_EQ(fanHeads.size(), 55);
    RecordSheetCaptions captions;
    // Form seven has a single column head. Nothing prints at 3477, 6042 or 8607 on the head row,
    // while the column values T9 to T11 still print below it.
    captions.columnHeads = {fanHeads};
    captions.components = {QStringLiteral("风机本体"), QStringLiteral("传动"),       QStringLiteral("电机厂家"),
                           QStringLiteral("连轴器"),   QStringLiteral("槽轮"),       QStringLiteral("支架"),
                           QStringLiteral("叶轮"),     QStringLiteral("电动执行器"), QStringLiteral("调节风门")};
    RecordSheet sheet = labelledSheet();
    sheet.heading = QStringLiteral("江南恒岚风机制造有限公司");

    PageItems expected = expectedPage(
        sheet.heading,
        withHeader({
            {912, 3933, u"P18"},  {912, 4332, u"T8"},        {3477, 4332, u"T9"},  {6042, 4332, u"T10"},
            {8607, 4332, u"T11"}, {912, 4731, u"风机本体"},  {3477, 4731, u"T12"}, {912, 5130, u"传动"},
            {3477, 5130, u"T13"}, {912, 5529, u"电机厂家"},  {3477, 5529, u"T14"}, {912, 5928, u"连轴器"},
            {3477, 5928, u"T15"}, {912, 6327, u"槽轮"},      {3477, 6327, u"T16"}, {6042, 4731, u"支架"},
            {8607, 4731, u"T17"}, {6042, 5130, u"叶轮"},     {8607, 5130, u"T18"}, {6042, 5529, u"电动执行器"},
            {8607, 5529, u"T19"}, {6042, 5928, u"调节风门"}, {8607, 5928, u"T20"},
        }));
    // Index 38 = heading and title (2) + rules (21) + header items (15), the first item after the
    // header. Its text is set here because fanHeads is built at run time, while an Item holds only
    // a literal.
    std::get<PageText>(expected[2 + 21 + 15]).text = fanHeads;
    // 40 texts: 2 + 15 + 23.
    ASSERT_EQ(expected.size(), 21u + 40u);

    EXPECT_EQ(RecordSheetPage(captions, sheet), expected);
}

TEST(RecordSheetPageTest, TheItemHeadsAreOneLineOfSixtyTwoCharacters)
{
    // 62 = 42 blanks + 10 wide blanks + the 10 characters of 名称, 规格型号, 单位 and 数量.
    EXPECT_EQ(RecordSheetItemHeads.size(), 62);
    EXPECT_EQ(RecordSheetItemHeads.count(QChar(0x3000)), 10);
    EXPECT_EQ(RecordSheetItemHeads.count(u' '), 42);
    EXPECT_FALSE(RecordSheetItemHeads.contains(u'\n'));
}

TEST(RecordSheetPageTest, ProductionNumbersAreStoredAsTheirNumberUnlessTheTextBeginsWithNone)
{
    // Each pair is the typed text and the stored text. As the cases show: leading zeros and zeros
    // trailing the point go, and text after the leading number is dropped (12号 gives 12). Empty or
    // blank gives 0, &H reads hex (&H1F gives 31), and inner blanks are skipped (1 2 gives 12). A
    // D exponent is written out in full, and text that does not start with a number is kept as
    // typed.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"0012", u"12"},
        {u"12号", u"12"},
        {u"12.50", u"12.5"},
        {u"", u"0"},
        {u"No.12", u"No.12"},
        {u"  ", u"0"},
        {u" 7 ", u"7"},
        {u"-3", u"-3"},
        {u".5", u"0.5"},
        {u"0", u"0"},
        {u"00", u"0"},
        {u"&H1F", u"31"},
        {u"&Hzz", u"&Hzz"},
        {u"1 2", u"12"},
        {u"-", u"-"},
        {u"甲12", u"甲12"},
        {u"20240305080409", u"20240305080409"},
        {u"2.5D20", u"250000000000000000000"},
        // Typed with the input method in full-width mode: read as the same number.
        {u"\uFF10\uFF10\uFF11\uFF12", u"12"},
        {u"\uFF0D\uFF13", u"-3"},
        {u"\uFF0E\uFF15", u"0.5"},
    };
    // The failure names the typed text, since several cases store the same value.
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(StoredProductionNumber(QString::fromUtf16(typed)), QString::fromUtf16(stored))
            << "typed \"" << QString::fromUtf16(typed).toStdString() << '"';
}

TEST(RecordSheetPageTest, TheLineHoldsTheTwelveValuesInOrderAndNothingAfterThem)
{
    RecordSheet sheet = labelledSheet();
    sheet.number = QStringLiteral("0012");
    // The second argument becomes position 0 of the line.
    const OrderLineRecord line = RecordSheetLine(sheet, QStringLiteral("20240305080409"));
    const QVariantList v = line.byPosition();
    ASSERT_EQ(v.size(), 33);
    // Positions 0 to 13 are: the stamp, then the number as StoredProductionNumber gives it (0012
    // becomes 12), then the order date in ISO form. Name, spec, unit, quantity, delivery date,
    // person and remark follow, then the fixed text fdr, a null, 未交货 and the buyer.
    const QVariantList head = {QStringLiteral("20240305080409"),
                               QStringLiteral("12"),
                               QStringLiteral("2024-03-05"),
                               QStringLiteral("T4"),
                               QStringLiteral("T5"),
                               QStringLiteral("T6"),
                               QStringLiteral("T7"),
                               QStringLiteral("2024-12-31"),
                               QStringLiteral("T2"),
                               QStringLiteral("T8"),
                               QStringLiteral("fdr"),
                               QVariant(),
                               QStringLiteral("未交货"),
                               QStringLiteral("T3")};
    EXPECT_EQ(v.mid(0, 14), head);
    // Positions 14 to 25 hold the three columns and the nine components, T9 to T20. The message
    // names them bz2 to bz13 (2 + i).
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(v.at(14 + i), QStringLiteral("T%1").arg(9 + i)) << "bz" << 2 + i;
    // Positions 26 to 32, named bz14 to bz20, stay null.
    for (int i = 26; i < 33; ++i)
        EXPECT_TRUE(v.at(i).isNull()) << "bz" << i - 12;
}

} // namespace
} // namespace prdx::test
