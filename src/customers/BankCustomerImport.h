#pragma once

#include "common/Status.h"
#include "platform/ProgramFolder.h"
#include "tables/CustomersTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace prdx {

class Database;
class JobProgress;

// BankCustomerRecord: one customer with its bank details in khb of the second
// database file. The import fills its first six columns by position; the
// sixth column's name is the file's own.
namespace BankCustomerColumn {
enum : int
{
    Name = 0,     // gsmc
    Account = 1,  // zhh
    Bank = 2,     // khh
    Province = 3, // sheng
    City = 4,     // shi
    Code = 5,     // letter-initials code of gsmc
    Count = 6,
};
}

// The bank's register in sjk.db has the name of the main one and fewer columns.
inline const QString &BankCustomerTable = CustomersTable::Name;
// The sheet the import reads, in the program's folder, and its worksheet.
inline const QString CustomerSheetFile = QString::fromLatin1(CustomerSheetFileName);
inline const QString CustomerSheetName = QStringLiteral("sheet1");

// One customer of the sheet: its row as the spreadsheet numbers it (the
// headings are row 1) and its first five cells (name, account number, bank,
// province, city); an empty cell is an empty text.
struct SheetCustomer
{
    int sheetRow = 0;
    QStringList cells;
};

// Reads the customers of the sheet at `path`: every row after the headings,
// except rows whose five cells are all empty. A missing file (with a hint
// when a .xlsx of the same name is there instead), an unreadable file, no
// worksheet "sheet1" and a sheet without customers are failures that name
// the file's full path.
[[nodiscard]] Status readCustomerSheet(const QString &path, QList<SheetCustomer> &customers);

// The six column values of a customer by position: the name as it is (no
// value when empty), "无" for an empty account number, bank, province or
// city, and the initials code of the name (no value without a name).
QVariantList bankCustomerValues(const QStringList &cells);

// Stores the customers in one transaction, unless the first one's name
// (exactly as in the sheet) is stored already: then nothing is written and
// `duplicate` is set. Later customers are not checked. A failure names the
// sheet row it happened on; nothing is then written. With `progress`, every
// customer stored is reported, and a cancel rolls the whole import back.
[[nodiscard]] Status ImportBankCustomers(Database &db, const QList<SheetCustomer> &customers, bool &duplicate,
                                         JobProgress *progress = nullptr);

} // namespace prdx
