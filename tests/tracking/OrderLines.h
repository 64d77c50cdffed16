/*
 * Builds the value list for one scrwb row as the order tests insert it. The first thirteen slots
 * hold fixed texts for the fields in Names, in the same order. Slots 13 to 32 hold bz1 to bz20.
 * Any field named in changes is then overwritten.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <utility>

namespace prdx::test {

// One line of scrwb as the order windows store it, every field a text, with
// some fields replaced. A null QVariant stores no value.
inline QVariantList orderLine(std::initializer_list<std::pair<const char *, QVariant>> changes = {})
{
    static const char *const Names[] = {"xtbh", "bh",  "fdrq", "mc",  "gg",    "dw", "sl",
                                        "jhq",  "czr", "bz",   "fdr", "sjjhq", "zt"};
    // Slot i holds the value for Names[i]: sjjhq, the actual delivery day, starts with no value;
    // jhq 2024-03-05 is the fixture's today.
    QVariantList v = {QStringLiteral("20240305080409"),
                      QStringLiteral("1"),
                      QStringLiteral("2024-03-05"),
                      QStringLiteral("齿轮"),
                      QStringLiteral("M8"),
                      QStringLiteral("个"),
                      QStringLiteral("1"),
                      QStringLiteral("2024-03-05"),
                      QStringLiteral("张三"),
                      QStringLiteral("加急"),
                      QStringLiteral("李四"),
                      QVariant(),
                      QStringLiteral("未交货")};
    // Each bz field stores its own name, for example bz14 holds "bz14", so a grid cell can be
    // matched to its field.
    for (int k = 1; k <= 20; ++k)
        v.append(QStringLiteral("bz%1").arg(k));
    for (const auto &[name, value] : changes) {
        const QString field = QString::fromLatin1(name);
        int position = -1;
        for (int i = 0; i < 13; ++i) {
            if (field == QLatin1String(Names[i]))
                position = i;
        }
        // A name not in Names maps by its number: bz14 goes to slot 12 + 14 = 26, which holds
        // "bz14". A name that matches nothing changes nothing.
        if (position < 0 && field.startsWith(u"bz") && field.size() > 2)
            position = 12 + field.mid(2).toInt();
        if (position >= 0)
            v[position] = value;
    }
    return v;
}

} // namespace prdx::test
