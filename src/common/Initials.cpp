#include "common/Initials.h"
#include "common/Cp936.h"
#include "common/Text.h"

#include <QByteArray>

#include <array>
#include <atomic>

namespace prdx {

namespace {

struct Boundary
{
    unsigned code; // two-byte code page 936 value, lead byte high
    char16_t letter;
};

// InitialsBoundaryTable: GB2312 files its level-1 characters by pinyin, so a
// letter holds from its boundary character up to the next row's boundary.
constexpr std::array<Boundary, 23> InitialsBoundaryTable{{
    {0xB0A1, u'A'}, // 啊
    {0xB0C5, u'B'}, // 芭
    {0xB2C1, u'C'}, // 擦
    {0xB4EE, u'D'}, // 搭
    {0xB6EA, u'E'}, // 蛾
    {0xB7A2, u'F'}, // 发
    {0xB8C1, u'G'}, // 噶
    {0xB9FE, u'H'}, // 哈
    {0xBBF7, u'J'}, // 击
    {0xBFA6, u'K'}, // 喀
    {0xC0AC, u'L'}, // 垃
    {0xC2E8, u'M'}, // 妈
    {0xC4C3, u'N'}, // 拿
    {0xC5B6, u'O'}, // 哦
    {0xC5BE, u'P'}, // 啪
    {0xC6DA, u'Q'}, // 期
    {0xC8BB, u'R'}, // 然
    {0xC8F6, u'S'}, // 撒
    {0xCBFA, u'T'}, // 塌
    {0xCDDA, u'W'}, // 挖
    {0xCEF4, u'X'}, // 昔
    {0xD1B9, u'Y'}, // 压
    {0xD4D1, u'Z'}, // 匝
}};

// The code character of one character (one code point, as its UTF-16 text);
// a null char16_t means "the character itself".
char16_t codeOf(const QString &character)
{
    const QByteArray bytes = toCp936(character).value_or(QByteArray());
    if (bytes.size() == 2) {
        const unsigned code = (unsigned(uchar(bytes.at(0))) << 8) | uchar(bytes.at(1));
        if (code < InitialsBoundaryTable.front().code)
            return u'0';
        for (size_t i = 0; i + 1 < InitialsBoundaryTable.size(); ++i) {
            if (InitialsBoundaryTable[i].code <= code && code < InitialsBoundaryTable[i + 1].code)
                return InitialsBoundaryTable[i].letter;
        }
        return InitialsBoundaryTable.back().letter;
    }
    // One byte, or no form in code page 936 (which reads as "?"): only the
    // Latin letters have a code character of their own.
    if (character.size() == 1) {
        const char16_t c = character.at(0).unicode();
        if (c >= u'a' && c <= u'z')
            return char16_t(c - u'a' + u'A');
        if (c >= u'A' && c <= u'Z')
            return c;
    }
    return 0;
}

// codeOf for one UTF-16 unit that is no surrogate, remembered: a name of
// thousands of customers repeats the same few thousand characters, and each
// first look costs a code page conversion. Any thread may fill it; every
// thread computes the same value.
char16_t codeOfUnit(char16_t unit)
{
    // The code character plus one, so that the zero every entry starts with
    // means "not looked at yet".
    static std::array<std::atomic<char16_t>, 0x10000> known{};
    const char16_t seen = known[unit].load(std::memory_order_relaxed);
    if (seen)
        return char16_t(seen - 1);
    const char16_t c = codeOf(QString(QChar(unit)));
    known[unit].store(char16_t(c + 1), std::memory_order_relaxed);
    return c;
}

// The first character of `text` as one code point (a surrogate pair stays whole).
qsizetype firstCharacterLength(const QString &text, qsizetype from)
{
    if (from + 1 < text.size() && text.at(from).isHighSurrogate() && text.at(from + 1).isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

QString py(const QString &mystr)
{
    if (mystr.isEmpty())
        return mystr;
    const char16_t c = codeOf(mystr.left(firstCharacterLength(mystr, 0)));
    return c ? QString(QChar(c)) : mystr;
}

QString MakeInitialsCode(const QString &source)
{
    QString code;
    code.reserve(source.size());
    for (qsizetype i = 0; i < source.size();) {
        const qsizetype n = firstCharacterLength(source, i);
        const QChar unit = source.at(i);
        if (n == 1 && !unit.isSurrogate()) {
            const char16_t c = codeOfUnit(unit.unicode());
            code += c ? QChar(c) : unit;
        } else {
            const QString character = source.mid(i, n);
            const char16_t c = codeOf(character);
            if (c)
                code += QChar(c);
            else
                code += character;
        }
        i += n;
    }
    return code;
}

const InitialsVariantInfo &initialsVariantInfo(InitialsVariant variant)
{
    static const InitialsVariantInfo product{QStringLiteral("请输入品名规格的简码，如澄屿软件输入cyrj")};
    static const InitialsVariantInfo customer{QStringLiteral("请输入公司名称的字母简称，如澄屿软件输入cyrj")};
    return variant == InitialsVariant::Product ? product : customer;
}

InitialsQuery initialsQuery(InitialsVariant, const QString &typed)
{
    InitialsQuery q;
    if (typed.isEmpty()) {
        q.refused = true;
        return q;
    }
    // Only the ordinary blank is trimmed, as the user sees it.
    q.code = WithoutOuterBlanks(typed);
    return q;
}

} // namespace prdx
