#pragma once

#include <QString>

namespace prdx::bench {

// Program folders with generated data, made once and kept under the build
// folder: later runs find them there. Each holds prdx.db and sjk.db.
//  - order lines: scrwb with `lines` order lines, ten to an order, fifty
//    orders a working day, with Chinese names and specifications, numbers
//    as text and dates;
//  - products: pmgg with `products` products;
//  - empty: the databases as a new user gets them.
QString orderLinesFolder(int lines);
QString productsFolder(int products);
// The first `first` lines of orderLinesFolder(lines) alone: what a window
// shows at its first paint over the whole table, and nothing more.
QString firstLinesFolder(int lines, int first);
QString emptyFolder();

// A fresh folder under the build folder (on the same disk as the data)
// holding a copy of the program folder `from`. It is removed when the
// process ends or the next copy is made.
QString copyOfFolder(const QString &from);

// The issue dates of the generated order lines: line i was issued on
// firstIssueDay().addDays(i / LinesPerDay).
inline constexpr int LinesPerDay = 500;

} // namespace prdx::bench
