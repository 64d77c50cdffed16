#pragma once

#include <QString>

// The name of every window of the program: the registry opens windows by
// these names and the pickers tell their callers apart by them.
namespace prdx::window {

inline const QString Zbd = QStringLiteral("zbd"); // main window
inline const QString About = QStringLiteral("about");
inline const QString Bssz = QStringLiteral("bssz");     // own company
inline const QString Sjbf = QStringLiteral("sjbf");     // backup
inline const QString Sjhf = QStringLiteral("sjhf");     // restore
inline const QString Sjqk = QStringLiteral("sjqk");     // clearing all data
inline const QString Scrwd1 = QStringLiteral("scrwd1"); // order forms
inline const QString Scrwd2 = QStringLiteral("scrwd2");
inline const QString Scrwd3 = QStringLiteral("scrwd3");
inline const QString Scrwd4 = QStringLiteral("scrwd4");
inline const QString Scrwd5 = QStringLiteral("scrwd5");
inline const QString Scrwd6 = QStringLiteral("scrwd6");
inline const QString Scrwd7 = QStringLiteral("scrwd7");
inline const QString Scrwdcz = QStringLiteral("scrwdcz"); // order query
inline const QString Scrwdcd = QStringLiteral("scrwdcd"); // order reprint
inline const QString Scrwdxg = QStringLiteral("scrwdxg"); // order line correction
inline const QString Aggcz = QStringLiteral("aggcz");     // search by a product's 规格
inline const QString Jhgl = QStringLiteral("jhgl");       // delivery management
inline const QString Khsz1 = QStringLiteral("khsz1");     // customers
inline const QString Khsz2 = QStringLiteral("khsz2");
inline const QString Khxxdr = QStringLiteral("khxxdr"); // customer import
inline const QString Pmgg1 = QStringLiteral("pmgg1");   // products
inline const QString Pmgg2 = QStringLiteral("pmgg2");
inline const QString Pmgg3 = QStringLiteral("pmgg3");
inline const QString Pmgg4 = QStringLiteral("pmgg4");
inline const QString Mcbj = QStringLiteral("mcbj"); // lists of names, units, people, uses
inline const QString Mctj = QStringLiteral("mctj");
inline const QString Dwgl = QStringLiteral("dwgl");
inline const QString Dwtj = QStringLiteral("dwtj");
inline const QString Rygl = QStringLiteral("rygl");
inline const QString Rytj = QStringLiteral("rytj");
inline const QString Ytsz1 = QStringLiteral("ytsz1");
inline const QString Ytsz2 = QStringLiteral("ytsz2");
inline const QString Pmggxz = QStringLiteral("pmggxz"); // pickers
inline const QString Xzczr = QStringLiteral("xzczr");
inline const QString Xzdw = QStringLiteral("xzdw");
inline const QString Mc = QStringLiteral("mc");
inline const QString Xzgsmc = QStringLiteral("xzgsmc");
inline const QString Lsjlxz = QStringLiteral("lsjlxz");

} // namespace prdx::window
