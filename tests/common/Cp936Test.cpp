/*
 * Checks the conversion between QString and CP936 bytes in both directions. toCp936 returns either
 * the whole encoded text or nothing, and names the first character it could not encode. fromCp936
 * reads any bytes and puts U+FFFD where they spell no character.
 */
#include "common/Cp936.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace prdx {
namespace {

// Builds a QString from a UTF-16 literal.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

TEST(Cp936, TextsBothWays)
{
    // Each pair must hold both ways: the text encodes to the bytes, and the bytes decode back to
    // the same text.
    const std::pair<const char16_t *, QByteArray> cases[] = {
        {u"", QByteArray()},
        {u"风量", QByteArrayLiteral("\xB7\xE7\xC1\xBF")},
        {u"Ab 1=;", QByteArrayLiteral("Ab 1=;")},
        {u"（１）　", QByteArrayLiteral("\xA3\xA8\xA3\xB1\xA3\xA9\xA1\xA1")},
        {u"€", QByteArrayLiteral("\x80")},
        {u"澄屿软件\t", QByteArrayLiteral("\xB3\xCE\xD3\xEC\xC8\xED\xBC\xFE\t")},
    };
    for (const auto &[text, bytes] : cases) {
        EXPECT_EQ(toCp936(s(text)), std::optional<QByteArray>(bytes)) << s(text).toStdString();
        EXPECT_EQ(fromCp936(bytes), s(text)) << s(text).toStdString();
    }
}

TEST(Cp936, LongTextsWhole)
{
    // 3000 two-byte characters and three ASCII letters make 3000 × 2 + 3 = 6003 bytes, with none
    // dropped.
    const QString text = QString(3000, u'中') + QStringLiteral("end");
    const std::optional<QByteArray> bytes = toCp936(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 6003);
    EXPECT_EQ(fromCp936(*bytes), text);
}

TEST(Cp936, ACharacterWithoutAFormRefusesTheWholeText)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"a한b", u"한"},
        {u"风量😀", u"😀"},
        {u"ß", u"ß"},
    };
    for (const auto &[text, first] : cases) {
        // Receives the first character without a form, although the whole text is refused.
        QString unmappable;
        EXPECT_EQ(toCp936(s(text), &unmappable), std::nullopt) << s(text).toStdString();
        EXPECT_EQ(unmappable, s(first));
    }
    // Half of a surrogate pair, which UTF-8 would turn into "?".
    for (const char16_t half : {u'\xD83D', u'\xDE00'}) {
        QString unmappable;
        EXPECT_EQ(toCp936(QStringLiteral("a") + QChar(half) + QStringLiteral("b"), &unmappable), std::nullopt);
        EXPECT_EQ(unmappable, QString(QChar(half)));
    }
}

TEST(Cp936, BytesThatSpellNothingReadAsReplacements)
{
    // A byte that starts no character gives one U+FFFD, and so does a lead byte left at the very
    // end with nothing after it.
    const std::pair<QByteArray, const char16_t *> cases[] = {
        {QByteArrayLiteral("\x81"), u"\uFFFD"},
        {QByteArrayLiteral("A\xFF"), u"A\uFFFD"},
        // An unassigned pair counts once; an ASCII byte after a lead byte stays itself.
        {QByteArrayLiteral("\xA2\xE3X"), u"\uFFFDX"},
        {QByteArrayLiteral("\x81\x30"), u"\uFFFD0"},
        {QByteArrayLiteral("\xB7\xE7\xC1"), u"风\uFFFD"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(fromCp936(bytes), s(text)) << bytes.toHex().toStdString();
}

} // namespace
} // namespace prdx
