/*
 * Reads customers from a worksheet and inserts them into the bank customer table.
 * readCustomerSheet comes first: it fills SheetCustomer entries holding cells padded to five and
 * the row number the user sees. ImportBankCustomers then inserts them through one prepared
 * statement, with bankCustomerValues turning cells into column values. When the first customer's
 * name is already stored, nothing is inserted and the outcome is reported through `duplicate`, not
 * as a failure.
 */
#include "customers/BankCustomerImport.h"

#include "common/Initials.h"
#include "platform/Database.h"
#include "platform/Job.h"
#include "platform/RecordSet.h"
#include "platform/XlsSheet.h"
#include "tables/CustomersTable.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

namespace prdx {

namespace {

// The cells read from each row; every kept row is padded to this count.
constexpr int SheetCells = 5;

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A workbook saved in the new format beside the missing old one: the user
// most likely saved the sheet with Excel's default format.
QString newFormatSibling(const QString &path)
{
    // Only a missing path whose suffix is "xls" in any case is checked. completeBaseName keeps
    // inner dots, so a missing "a.b.xls" looks for "a.b.xlsx" in the same folder.
    const QFileInfo info(path);
    if (info.exists() || info.suffix().compare(u"xls", Qt::CaseInsensitive) != 0)
        return {};
    const QString sibling = info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx"));
    return QFileInfo(sibling).isFile() ? sibling : QString();
}

} // namespace

Status readCustomerSheet(const QString &path, QList<SheetCustomer> &customers)
{
    // Cleared first, so on any failure the caller holds no customers; it is filled only on
    // success.
    customers.clear();
    // Checked before reading, so the user gets the save-as advice rather than the sheet reader's
    // failure for a missing file.
    if (const QString sibling = newFormatSibling(path); !sibling.isEmpty()) {
        return Status::failure(QStringLiteral("找不到文件 %1。\n文件夹中的 %2 是新版 Excel 工作簿（.xlsx），"
                                              "请在 Excel 中把它另存为“Excel 97-2003 工作簿(*.xls)”，文件名 %3")
                                   .arg(shownPath(path), QFileInfo(sibling).fileName(), QFileInfo(path).fileName()));
    }
    QList<XlsRow> rows;
    if (Status s = readXlsSheet(path, CustomerSheetName, SheetCells, rows); !s)
        return s;

    QList<SheetCustomer> out;
    for (const XlsRow &row : std::as_const(rows)) {
        // The first row holds the headings, whatever they say.
        if (row.row == 0)
            continue;
        QStringList cells = row.cells;
        bool empty = true;
        // Null cells become empty strings. A row counts as empty only when every cell read is
        // empty.
        for (QString &c : cells) {
            if (c.isNull())
                c = QStringLiteral("");
            empty = empty && c.isEmpty();
        }
        while (cells.size() < SheetCells)
            cells.append(QStringLiteral(""));
        // A row left empty between customers would store a customer of "无".
        if (!empty)
            out.append({row.row + 1, cells});
    }
    if (out.isEmpty()) {
        return Status::failure(QStringLiteral("文件 %1 的工作表“%2”中没有客户：第一行是标题，"
                                              "客户从第二行起填写")
                                   .arg(shownPath(path), CustomerSheetName));
    }
    customers = std::move(out);
    return {};
}

// Gives the name first, then each cell from Account to City in order, then the initials code. An
// empty name or code becomes NULL, while an empty cell in between becomes "无".
QVariantList bankCustomerValues(const QStringList &cells)
{
    const QString name = cells.value(BankCustomerColumn::Name);
    QVariantList values;
    values.append(name.isEmpty() ? QVariant() : QVariant(name));
    for (int i = BankCustomerColumn::Account; i <= BankCustomerColumn::City; ++i) {
        const QString cell = cells.value(i);
        values.append(cell.isEmpty() ? QStringLiteral("无") : cell);
    }
    // The code follows the name untrimmed: leading blanks stay blanks.
    const QString code = MakeInitialsCode(name);
    values.append(code.isEmpty() ? QVariant() : QVariant(code));
    return values;
}

// `duplicate` is reset on every call, and an empty list succeeds without touching the database.
Status ImportBankCustomers(Database &db, const QList<SheetCustomer> &customers, bool &duplicate, JobProgress *progress)
{
    duplicate = false;
    if (customers.isEmpty())
        return {};
    // The first six columns by position, whatever the file names them.
    QStringList columns;
    if (Status s = db.tableColumns(BankCustomerTable, columns); !s)
        return s;
    // A table with too few columns fails before any statement is built.
    if (columns.size() < BankCustomerColumn::Count)
        return Status::failure(QStringLiteral("数据表 %1 的字段不足").arg(BankCustomerTable));
    const QString insert = CustomersTable::InsertByPosition(columns, BankCustomerColumn::Count);

    return db.transaction(
        [&]() -> Status {
            // Only the first customer is looked for, by its name exactly as in the sheet.
            const QString first = customers.first().cells.value(BankCustomerColumn::Name);
            std::unique_ptr<RecordSet> added;
            // A null name is looked up as an empty string.
            if (Status s = CustomersTable::SameName(db, first.isNull() ? QStringLiteral("") : first, added); !s)
                return s;
            // Returns success with `duplicate` set, before any customer is inserted.
            if (added->recordCount() > 0) {
                duplicate = true;
                return {};
            }
            // One statement, prepared once and bound again for every customer.
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db.handle(), insert.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
                return Status::failure(SqliteLastFailure(db.handle()));
            // Finalizes the statement on every return path, including cancel and failure.
            const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owned(stmt, sqlite3_finalize);
            qint64 done = 0;
            for (const SheetCustomer &c : customers) {
                if (progress) {
                    // Reported before each customer with the count done so far, so the first
                    // report is 0 of the total.
                    progress->report(done++, customers.size());
                    if (progress->cancelled())
                        return JobCancelled();
                }
                Status s = Database::bind(stmt, bankCustomerValues(c.cells));
                // A failed step, or a failed bind with no message, takes SQLite's last error text;
                // a bind failure with a message keeps its own.
                if (s && sqlite3_step(stmt) != SQLITE_DONE)
                    s = Status::failure(SqliteLastFailure(db.handle()));
                else if (!s && s.message().isEmpty())
                    s = Status::failure(SqliteLastFailure(db.handle()));
                if (!s) {
                    return Status::failure(QStringLiteral("第 %1 行的客户“%2”无法保存：%3")
                                               .arg(c.sheetRow)
                                               .arg(c.cells.value(BankCustomerColumn::Name), s.message()));
                }
                // Reset and cleared, so the next customer is bound into a fresh statement with no
                // values left from this one.
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
            }
            return {};
        },
        progress);
}

} // namespace prdx
