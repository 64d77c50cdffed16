#include "common/Initials.h"
#include "platform/RecordSet.h"
#include "support/AppFixture.h"
#include "tables/CustomersTable.h"
#include "tables/ProductsTable.h"

#include <QString>
#include <gtest/gtest.h>

namespace prdx {
namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

TEST(Py, EachCharacterThroughTheBoundaryTable)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        // Boundary characters belong to their own row, the one before a boundary to the row before.
        {u"啊", u"A"},
        {u"澳", u"A"},
        {u"芭", u"B"},
        {u"擦", u"C"},
        {u"孕", u"Y"},
        {u"压", u"Y"},
        {u"匝", u"Z"},
        {u"座", u"Z"},
        {u"亍", u"Z"},
        {u"鑫", u"Z"},
        // Extension characters: below 啊 gives 0, between boundaries the row's letter.
        {u"盃", u"0"},
        {u"繞", u"K"},
        // Filed under the reading chang.
        {u"长", u"C"},
        // Full-width blank, letters, digits and brackets give 0.
        {u"　", u"0"},
        {u"Ａ", u"0"},
        {u"４", u"0"},
        {u"（", u"0"},
        // Latin letters give their capitals; I, U and V come only from them.
        {u"a", u"A"},
        {u"z", u"Z"},
        {u"i", u"I"},
        {u"u", u"U"},
        {u"v", u"V"},
        {u"Q", u"Q"},
        // Everything else comes back as it was.
        {u" ", u" "},
        {u"7", u"7"},
        {u"(", u"("},
        {u"'", u"'"},
        {u"%", u"%"},
        {u"é", u"0"}, // a pinyin letter with a tone mark: a GB2312 symbol row
        {u"ß", u"ß"},
        {u"한", u"한"},
        {u"😀", u"😀"},
        {u"€", u"€"},
    };
    for (const auto &[character, code] : cases)
        EXPECT_EQ(py(s(character)), s(code)) << s(character).toStdString();
}

TEST(Py, LooksOnlyAtTheFirstCharacterAndLeavesItsArgument)
{
    const QString text = QStringLiteral("a啊");
    EXPECT_EQ(py(text), QStringLiteral("A"));
    EXPECT_EQ(text, QStringLiteral("a啊"));
    EXPECT_EQ(py(QStringLiteral("澄屿")), QStringLiteral("C"));
}

TEST(MakeInitialsCode, WholeNames)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"澄屿软件", u"CYRJ"},
        {u"ABC公司123", u"ABCGS123"},
        {u"张三(个人)", u"ZS(GR)"},
        {u"Ａ４纸箱", u"00ZX"},
        {u"Ａ４", u"00"},
        {u"鑫达纸业", u"ZDZY"},
        {u"长江", u"CJ"},
        {u"  纸 箱 ", u"  Z X "},
        {u"100%棉_白", u"100%M_B"},
        {u"O'Neil", u"O'NEIL"},
        {u"", u""},
        {u"笑😀脸", u"X😀L"},
    };
    for (const auto &[name, code] : cases) {
        const QString result = MakeInitialsCode(s(name));
        EXPECT_EQ(result, s(code)) << s(name).toStdString();
        EXPECT_EQ(result.size(), s(name).size()) << s(name).toStdString();
    }
}

TEST(InitialsQuery, RefusesOnlyAnEmptyBox)
{
    EXPECT_TRUE(initialsQuery(InitialsVariant::Product, QString()).refused);
    const InitialsQuery blanks = initialsQuery(InitialsVariant::Product, QStringLiteral("   "));
    EXPECT_FALSE(blanks.refused);
    EXPECT_EQ(blanks.code, QString());
    const InitialsQuery typed = initialsQuery(InitialsVariant::Product, QStringLiteral(" cyrj "));
    EXPECT_EQ(typed.code, QStringLiteral("cyrj"));
    // Only the ordinary blank is trimmed.
    EXPECT_EQ(initialsQuery(InitialsVariant::Product, QStringLiteral("\tcy ")).code, QStringLiteral("\tcy"));
}

TEST(InitialsQuery, VariantTexts)
{
    EXPECT_EQ(initialsVariantInfo(InitialsVariant::Product).refusalText,
              QStringLiteral("请输入品名规格的简码，如澄屿软件输入cyrj"));
    EXPECT_EQ(initialsVariantInfo(InitialsVariant::Customer).refusalText,
              QStringLiteral("请输入公司名称的字母简称，如澄屿软件输入cyrj"));
}

// The selection on a real table: which stored codes a typed text finds.
class InitialsQueryOnTable : public test::AppFixture
{
protected:
    QStringList found(InitialsVariant variant, const QString &typed)
    {
        const bool product = variant == InitialsVariant::Product;
        const InitialsQuery q = initialsQuery(variant, typed);
        EXPECT_FALSE(q.refused);
        const Selection condition =
            product ? ProductsTable::CodeContains(q.code) : CustomersTable::CodeContains(q.code);
        RecordSet rs(&db(), product ? ProductsTable::Name : CustomersTable::Name);
        const Status st = rs.setSource(condition.where, condition.params);
        EXPECT_TRUE(st.ok()) << st.message().toStdString();
        QStringList codes;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            codes << rs.text(product ? ProductsTable::CodeColumn : CustomersTable::ColumnName(CustomerColumn::Code));
        return codes;
    }

    void addProduct(const QString &code)
    {
        QVariantList v(20, QStringLiteral("x"));
        v[9] = code;
        insert(QStringLiteral("pmgg"), v);
    }
};

TEST_F(InitialsQueryOnTable, ProductCodes)
{
    addProduct(QStringLiteral("CYRJ"));
    addProduct(QStringLiteral("100%M"));
    addProduct(QStringLiteral("A_B"));
    addProduct(QStringLiteral("O'NEIL"));
    addProduct(QStringLiteral("AXB"));
    addProduct(QStringLiteral("10M"));
    addProduct(QStringLiteral("C\\D"));
    insert(QStringLiteral("pmgg"), QVariantList(20, QVariant())); // a product without a code

    const std::pair<const char16_t *, QStringList> cases[] = {
        {u"cyrj", {QStringLiteral("CYRJ")}},
        {u"CYRJ", {QStringLiteral("CYRJ")}},
        {u"yr", {QStringLiteral("CYRJ")}},
        {u" cyrj ", {QStringLiteral("CYRJ")}},
        {u"澄屿", {}},
        {u"%", {QStringLiteral("100%M")}},
        {u"0%m", {QStringLiteral("100%M")}},
        {u"_", {QStringLiteral("A_B")}},
        {u"'", {QStringLiteral("O'NEIL")}},
        {u"o'n", {QStringLiteral("O'NEIL")}},
        {u"\\", {QStringLiteral("C\\D")}},
        {u"\"", {}},
        {u"x') or 1=1 --", {}},
        // Blanks only: every product with a stored code.
        {u"   ",
         {QStringLiteral("CYRJ"), QStringLiteral("100%M"), QStringLiteral("A_B"), QStringLiteral("O'NEIL"),
          QStringLiteral("AXB"), QStringLiteral("10M"), QStringLiteral("C\\D")}},
    };
    for (const auto &[typed, codes] : cases)
        EXPECT_EQ(found(InitialsVariant::Product, s(typed)), codes) << s(typed).toStdString();
}

// A pasted text is searched for whole: a NUL inside it does not end it, and a
// text longer than any LIKE pattern SQLite takes simply finds nothing.
TEST_F(InitialsQueryOnTable, ThePastedTextIsSearchedForWhole)
{
    addProduct(QStringLiteral("AB"));
    addProduct(QStringLiteral("ABCD"));
    const QString withNul = QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("Z");
    EXPECT_EQ(found(InitialsVariant::Product, withNul), QStringList{});
    addProduct(withNul + QStringLiteral("9"));
    EXPECT_EQ(found(InitialsVariant::Product, withNul), QStringList{withNul + QStringLiteral("9")});
    EXPECT_EQ(found(InitialsVariant::Product, QString(60000, u'A')), QStringList{});
}

TEST_F(InitialsQueryOnTable, CustomerCodes)
{
    QVariantList v(19, QStringLiteral("x"));
    v[0] = QStringLiteral("澄屿软件");
    v[18] = MakeInitialsCode(v[0].toString());
    insert(QStringLiteral("khb"), v);
    EXPECT_EQ(found(InitialsVariant::Customer, QStringLiteral("cyrj")), QStringList{QStringLiteral("CYRJ")});
    EXPECT_EQ(found(InitialsVariant::Customer, QStringLiteral("rjx")), QStringList{});
}

} // namespace
} // namespace prdx
