#include "orders/sheets/ProductionNumber.h"

#include "common/Numbers.h"

namespace prdx {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigitOf(QChar c, int base)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0' < base;
    return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

} // namespace

bool StartsWithNumber(const QString &text)
{
    // NumberValue skips blanks wherever they stand, so they are dropped first.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c))
            compact.append(c);
    }
    auto at = [&](qsizetype i) { return i < compact.size() ? compact.at(i) : QChar(); };
    if (at(0) == u'&') {
        const QChar kind = at(1).toUpper();
        if (kind == u'H')
            return isDigitOf(at(2), 16);
        if (kind == u'O')
            return isDigitOf(at(2), 8);
        return false;
    }
    qsizetype i = (at(0) == u'+' || at(0) == u'-') ? 1 : 0;
    if (at(i) == u'.')
        ++i;
    return isDigitOf(at(i), 10);
}

QString StoredProductionNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    if (!StartsWithNumber(text))
        return text;
    return DecimalText(NumberValue(text));
}

} // namespace prdx
