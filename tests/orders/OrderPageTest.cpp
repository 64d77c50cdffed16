/*
 * Checks the one-sheet order page that OrderPageItems builds from OrderPageData, and how
 * PrintPages plays it onto the fixture's recording printer. expectedPage restates the layout as
 * literal rules and texts in item order, and each test compares built or printed items against it,
 * whole, by index or by position lookup. Print tests read back what was recorded per document:
 * operation counts, the ended and failed flags and the items drawn. OrderPageTwoCopiesItems is
 * checked as the same items followed by a copy 7700 lower, all on one page of one document.
 */
#include "orders/form1/OrderPage.h"
#include "platform/RecordingPrinter.h"
#include "support/AppFixture.h"
#include "support/PageCompare.h"

#include <cmath>

namespace prdx::test {
namespace {

// One print action of one sheet; without a PDF there is nothing to tell.
Status print(const PageItems &sheet)
{
    // notice is an out parameter of PrintPages; every print in these tests requires it to stay
    // empty.
    QString notice;
    const Status s = PrintPages({sheet}, notice);
    EXPECT_TRUE(notice.isEmpty());
    return s;
}

// An order with every kind of value: blanks kept, leading zeros, a unit
// character in a quantity, a row left empty between filled ones.
OrderPageData sampleOrder()
{
    OrderPageData d;
    d.heading = QStringLiteral("华东精密机械有限公司");
    d.orderNumber = QStringLiteral("0012");
    d.issueDate = QDate(2024, 3, 5);
    d.issuer = QStringLiteral("张三");
    // Every row gets a delivery date first, so rows left empty still print one: 2024-3-5 comes out
    // as 2024/3/5.
    for (auto &row : d.rows)
        row.delivery = QDate(2024, 3, 5);
    // Row 1 has a unit character in its quantity and a remark with blanks at both ends, both of
    // which must print unchanged.
    d.rows[0] = {QStringLiteral("齿轮"), QStringLiteral("M2 Z30"), QStringLiteral("个"),    QStringLiteral("5件"),
                 QDate(2024, 12, 25),    QStringLiteral("李四"),   QStringLiteral(" 加急 ")};
    // Row 3 is filled while row 2 stays empty; its remark is an empty string, so that one box
    // prints nothing.
    d.rows[2] = {QStringLiteral("轴"),
                 QStringLiteral("Φ20×300"),
                 QStringLiteral("根"),
                 QStringLiteral("12"),
                 QDate(2025, 1, 9),
                 QStringLiteral("王五"),
                 QString()};
    return d;
}

// The page written out as its tables give it, literally.
PageItems expectedPage(const OrderPageData &d)
{
    PageItems page;
    // Twelve horizontal rules spaced 399 apart, from 2280 down to 2280 + 11 × 399 = 6669, each
    // spanning x 855 to 11115.
    for (double y : {2280, 2679, 3078, 3477, 3876, 4275, 4674, 5073, 5472, 5871, 6270, 6669})
        page.emplace_back(PageRule{855, y, 11115, y});
    // Nine vertical rules over the same y range, making 21 rules, all ahead of every text.
    for (double x : {855, 1425, 3135, 4845, 5529, 6213, 7638, 8778, 11115})
        page.emplace_back(PageRule{x, 2280, x, 6669});
    // Texts default to size 12 and are never bold; only the heading passes 14.
    const auto t = [&](double x, double y, const QString &s, double size = 12) {
        page.emplace_back(PageText{x, y, size, s, false});
    };
    t(3990, 855, d.heading, 14);
    t(4560, 1425, QStringLiteral("生产任务单"));
    // Each label and its value share y 1995; the fullwidth colon belongs to the label text.
    t(855, 1995, QStringLiteral("单号\uFF1A"));
    t(1710, 1995, d.orderNumber);
    t(8094, 1995, QStringLiteral("发单日期\uFF1A"));
    // Dates use yyyy/M/d, so a month or day below ten loses its leading zero.
    t(9234, 1995, d.issueDate.toString(u"yyyy/M/d"));
    t(912, 2337, QStringLiteral("序号"));
    // Heads are padded with ideographic and ordinary spaces exactly as they must print;
    // comparisons are character for character.
    t(1767, 2337, QStringLiteral("名\u3000\u3000称"));
    t(3477, 2337, QStringLiteral("规 \u3000 格"));
    t(4902, 2337, QStringLiteral("单 位"));
    t(5586, 2337, QStringLiteral("数 量"));
    t(6384, 2337, QStringLiteral("交 货 期"));
    t(7809, 2337, QStringLiteral("操作人"));
    t(9177, 2337, QStringLiteral("备      注"));
    // Row baselines start at 2736, 456 below the top rule, and step by 399 like the rules.
    const double rowY[] = {2736, 3135, 3534, 3933, 4332, 4731, 5130, 5529, 5928, 6327};
    // Numbers 1 to 9 share x 1083; number 10 is placed on its own at 1026, 57 further left.
    for (int k = 0; k < 9; ++k)
        t(1083, rowY[k], QString::number(k + 1));
    t(1026, 6327, QStringLiteral("10"));
    t(8151, 6840, QStringLiteral("发单人\uFF1A"));
    t(9006, 6840, d.issuer);
    // Seven boxes per row in column order, 70 in all; with the 26 texts before them the page holds
    // 96 texts.
    for (int k = 0; k < 10; ++k) {
        const OrderPageRow &r = d.rows[size_t(k)];
        t(1482, rowY[k], r.name);
        t(3192, rowY[k], r.spec);
        t(4902, rowY[k], r.unit);
        t(5586, rowY[k], r.quantity);
        t(6270, rowY[k], r.delivery.toString(u"yyyy/M/d"));
        t(7695, rowY[k], r.operatorName);
        t(8835, rowY[k], r.remark);
    }
    return page;
}

class OrderPageTest : public AppFixture
{};

TEST_F(OrderPageTest, ThePageHasExactlyTheRulesAndItemsOfItsLayoutInTheirOrder)
{
    const OrderPageData d = sampleOrder();
    const PageItems page = OrderPageItems(d);
    // The comparison is item by item in order, so rules must come first and texts must follow the
    // order of expectedPage.
    expectSamePageItems(page, expectedPage(d));

    // Traced from expectedPage: 12 + 9 rules; 6 header texts, 8 heads, 10 numbers, 2 issuer texts
    // and 70 row boxes make 96 texts.
    const PageItemCount count = countPageItems(page);
    EXPECT_EQ(count.rules, 21);
    EXPECT_EQ(count.texts, 96);
}

TEST_F(OrderPageTest, HeadsKeepTheirBlanksAndTheNumbersStandWhereTheyShould)
{
    const PageItems page = OrderPageItems(sampleOrder());
    // std::get throws if the index holds a rule, so every index used here must be 21 or more.
    const auto textAt = [&](size_t index) { return std::get<PageText>(page.at(index)); };
    // The heads follow the 21 rules and the six header items.
    EXPECT_EQ(textAt(21 + 7).text, QString::fromUtf16(u"名\u3000\u3000称"));
    EXPECT_EQ(textAt(21 + 13).text, QStringLiteral("备      注"));
    // Six ordinary spaces stand between the two characters; collapsing them would change this
    // count.
    EXPECT_EQ(textAt(21 + 13).text.count(u' '), 6);
    EXPECT_EQ(textAt(21 + 8).text, QString::fromUtf16(u"规 \u3000 格"));

    const PageText heading = textAt(21);
    EXPECT_EQ(heading.size, 14);
    EXPECT_EQ(heading.x, 3990);
    EXPECT_EQ(heading.y, 855);
    // From index 22 on, heads, labels and row boxes alike are size 12 and not bold; only the
    // heading at 21 differs.
    for (size_t i = 22; i < page.size(); ++i) {
        EXPECT_EQ(textAt(i).size, 12) << describePageItem(page[i]).toStdString();
        EXPECT_FALSE(textAt(i).bold) << describePageItem(page[i]).toStdString();
    }
    for (int n = 1; n <= 10; ++n) {
        // Numbers follow the eight heads, so number n sits at 34 + n: 35 for 1 up to 44 for 10.
        const PageText number = textAt(21 + 13 + size_t(n));
        EXPECT_EQ(number.text, QString::number(n));
        EXPECT_EQ(number.x, n == 10 ? 1026 : 1083);
    }
}

TEST_F(OrderPageTest, PrintingPlaysThePageOntoOneDocumentAndEndsIt)
{
    const OrderPageData d = sampleOrder();
    ASSERT_TRUE(print(OrderPageItems(d)).ok());

    // printers is the fixture's recording printer; one print action must open exactly one
    // document.
    const std::vector<RecordedDocument> docs = printers.documents();
    ASSERT_EQ(docs.size(), 1u);
    const RecordedDocument &doc = docs.front();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
    EXPECT_EQ(doc.operations.back().op, PrinterOp::EndDocument);
    EXPECT_EQ(doc.count(PrinterOp::SetBold), 0) << "a page without bold never sets bold";
    // A single sheet never asks for a second page.
    EXPECT_EQ(doc.count(PrinterOp::NewPage), 0);
    // An empty box prints nothing; everything else as laid out.
    expectSamePageItems(doc.items(), withoutEmptyTexts(expectedPage(d)));
    // Every item sets its own position and size, also for an empty box.
    EXPECT_EQ(doc.count(PrinterOp::SetCurrentX), 96);
    EXPECT_EQ(doc.count(PrinterOp::SetCurrentY), 96);
    EXPECT_EQ(doc.count(PrinterOp::SetFontSize), 96);
    // Each of the 21 rules is drawn exactly once.
    EXPECT_EQ(doc.count(PrinterOp::DrawLine), 21);
}

TEST_F(OrderPageTest, ValuesPrintAsTypedAndDatesInTheShortForm)
{
    OrderPageData d = sampleOrder();
    // Two-digit months and days check that the short form keeps them whole: 2024/11/7 and
    // 2025/10/1.
    d.issueDate = QDate(2024, 11, 7);
    d.rows[9].delivery = QDate(2025, 10, 1);
    ASSERT_TRUE(print(OrderPageItems(d)).ok());
    const PageItems printed = printers.lastDocument().items();

    // Looks up a printed text by exact coordinates; when nothing printed there it returns a marker
    // rather than an empty string, so a missing item cannot pass for an empty text.
    const auto find = [&](double x, double y) -> QString {
        for (const PageItem &item : printed) {
            if (const auto *t = std::get_if<PageText>(&item); t && t->x == x && t->y == y)
                return t->text;
        }
        return QStringLiteral("<nothing>");
    };
    EXPECT_EQ(find(9234, 1995), QStringLiteral("2024/11/7"));
    // Row 1 sits at y 2736 and row 10 at 6327, the first and last row baselines.
    EXPECT_EQ(find(6270, 2736), QStringLiteral("2024/12/25"));
    EXPECT_EQ(find(6270, 6327), QStringLiteral("2025/10/1"));
    EXPECT_EQ(find(1710, 1995), QStringLiteral("0012"));
    EXPECT_EQ(find(5586, 2736), QStringLiteral("5件"));
    // The remark keeps both of its blanks.
    EXPECT_EQ(find(8835, 2736), QStringLiteral(" 加急 "));
    // Row 2 is empty: its number and delivery date print, its boxes do not.
    EXPECT_EQ(find(1083, 3135), QStringLiteral("2"));
    EXPECT_EQ(find(6270, 3135), QStringLiteral("2024/3/5"));
    EXPECT_EQ(find(1482, 3135), QStringLiteral("<nothing>"));
    EXPECT_EQ(find(5586, 3135), QStringLiteral("<nothing>"));
}

TEST_F(OrderPageTest, AnEmptyOrderPrintsRulesLabelsNumbersAndDates)
{
    // A default-constructed order leaves the heading, number, issuer and every row box empty; only
    // the dates are set, so only they and the fixed labels print.
    OrderPageData d;
    d.issueDate = QDate(2024, 3, 5);
    for (auto &row : d.rows)
        row.delivery = QDate(2024, 3, 5);
    ASSERT_TRUE(print(OrderPageItems(d)).ok());
    const PageItems printed = printers.lastDocument().items();
    QStringList texts;
    for (const PageItem &item : printed) {
        if (const auto *t = std::get_if<PageText>(&item))
            texts.append(t->text);
    }
    // Title, two header labels, the issue date, eight heads, ten numbers,
    // the issuer label and ten delivery dates.
    EXPECT_EQ(texts.size(), 1 + 2 + 1 + 8 + 10 + 1 + 10);
    // Eleven copies of 2024/3/5: the issue date plus ten delivery dates.
    EXPECT_EQ(texts.count(QStringLiteral("2024/3/5")), 11);
    // Everything that is not text is a rule, and there are still 21 of them.
    EXPECT_EQ(printed.size() - size_t(texts.size()), 21u);
}

TEST_F(OrderPageTest, TwoCopiesAreOneDocumentOfOnePageWithTheSecondSet7700Lower)
{
    const OrderPageData d = sampleOrder();
    ASSERT_TRUE(print(OrderPageTwoCopiesItems(d)).ok());

    const std::vector<RecordedDocument> docs = printers.documents();
    ASSERT_EQ(docs.size(), 1u);
    const RecordedDocument &doc = docs.front();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount(), 1);
    // The second copy lands on the same page, with no page break between the copies.
    EXPECT_EQ(doc.count(PrinterOp::NewPage), 0);
    EXPECT_EQ(doc.count(PrinterOp::EndDocument), 1);
    EXPECT_EQ(doc.operations.back().op, PrinterOp::EndDocument);

    const PageItems first = withoutEmptyTexts(expectedPage(d));
    const PageItems printed = doc.items();
    // The lower copy repeats exactly the non-empty items of the upper one, so the item count
    // doubles.
    ASSERT_EQ(printed.size(), 2 * first.size());
    expectSamePageItems(PageItems(printed.begin(), printed.begin() + long(first.size())), first);
    for (size_t i = 0; i < first.size(); ++i) {
        const PageItem &upper = printed[i];
        const PageItem &lower = printed[i + first.size()];
        // Each lower item is paired with the upper item at the same index; std::get throws if a
        // rule is paired with a text.
        if (const auto *r = std::get_if<PageRule>(&upper)) {
            const auto &r2 = std::get<PageRule>(lower);
            EXPECT_EQ(r2.x1, r->x1);
            EXPECT_EQ(r2.x2, r->x2);
            EXPECT_EQ(r2.y1 - r->y1, 7700) << describePageItem(upper).toStdString();
            EXPECT_EQ(r2.y2 - r->y2, 7700) << describePageItem(upper).toStdString();
        } else {
            const auto &t = std::get<PageText>(upper);
            const auto &t2 = std::get<PageText>(lower);
            EXPECT_EQ(t2.text, t.text);
            EXPECT_EQ(t2.x, t.x);
            EXPECT_EQ(t2.size, t.size);
            EXPECT_EQ(t2.y - t.y, 7700) << describePageItem(upper).toStdString();
        }
    }
    // Landmarks of the sheet.
    const PageItems lower(printed.begin() + long(first.size()), printed.end());
    // The first horizontal rule moved down: 2280 + 7700 = 9980.
    EXPECT_EQ(describePageItem(lower.front()), QStringLiteral("rule (855,9980)-(11115,9980)"));
    // Index 20 is the last vertical rule, running from 9980 to 6669 + 7700 = 14369.
    EXPECT_EQ(describePageItem(lower[20]), QStringLiteral("rule (11115,9980)-(11115,14369)"));
    // Index 21 is the heading, moved from y 855 to 8555.
    EXPECT_EQ(describePageItem(lower[21]), QStringLiteral("text \"华东精密机械有限公司\" at (3990,8555) size 14"));
}

TEST_F(OrderPageTest, APrinterFailureAbortsTheDocumentAndIsReported)
{
    // The first operation, one in the first copy's rows, one in the second
    // copy, and the end of the document.
    for (int failAt : {1, 150, 600, -1}) {
        // Drops the previous round's documents before a new failure is armed, so lastDocument
        // below belongs to this round.
        printers.clear();
        if (failAt == -1)
            printers.failAtEnd();
        else
            printers.failAt(failAt);
        const Status s = print(OrderPageTwoCopiesItems(sampleOrder()));
        EXPECT_FALSE(s.ok()) << failAt;
        // A failure comes with a message, not only a false status.
        EXPECT_FALSE(s.message().isEmpty()) << failAt;
        const RecordedDocument doc = printers.lastDocument();
        EXPECT_TRUE(doc.failed) << failAt;
        EXPECT_FALSE(doc.ended) << failAt;
        EXPECT_EQ(doc.count(PrinterOp::EndDocument), 0) << failAt;
        // With failure at operation N the document holds N - 1 operations: the failing one is not
        // recorded and none follow it. The end-of-document case has no fixed N and is not counted.
        if (failAt > 0) {
            EXPECT_EQ(int(doc.operations.size()), failAt - 1) << "nothing is tried after the failure";
        }
    }
}

TEST_F(OrderPageTest, TwoPrintActionsAreTwoDocuments)
{
    OrderPageData d = sampleOrder();
    ASSERT_TRUE(print(OrderPageItems(d)).ok());
    // Changing the number between the two actions shows that the second document carries the data
    // as it stood at its own print.
    d.orderNumber = QStringLiteral("0013");
    ASSERT_TRUE(print(OrderPageTwoCopiesItems(d)).ok());
    const std::vector<RecordedDocument> docs = printers.documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_TRUE(docs[0].ended);
    EXPECT_TRUE(docs[1].ended);
    // The second document must be the first copy followed by the same items shifted by (0, 7700).
    expectSamePageItems(docs[1].items(), [&] {
        PageItems both = withoutEmptyTexts(expectedPage(d));
        const PageItems lower = Shifted(both, 0, 7700);
        both.insert(both.end(), lower.begin(), lower.end());
        return both;
    }());
}

TEST_F(OrderPageTest, WithoutAPrinterServiceNothingIsPrintedAndTheActionFails)
{
    // With no printer service the action fails; the print helper still requires that no notice is
    // given.
    services().printers = nullptr;
    EXPECT_FALSE(print(OrderPageItems(sampleOrder())).ok());
}

} // namespace
} // namespace prdx::test
