#include "customers/BankCustomerImport.h"

#include "common/Initials.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/XlsSheet.h"

#include <QDir>
#include <QFileInfo>

namespace prdx {

namespace {

constexpr int SheetCells = 5;

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A workbook saved in the new format beside the missing old one: the user
// most likely saved the sheet with Excel's default format.
QString newFormatSibling(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() || info.suffix().compare(u"xls", Qt::CaseInsensitive) != 0)
        return {};
    const QString sibling = info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx"));
    return QFileInfo(sibling).isFile() ? sibling : QString();
}

} // namespace

Status readCustomerSheet(const QString &path, QList<SheetCustomer> &customers)
{
    customers.clear();
    if (const QString sibling = newFormatSibling(path); !sibling.isEmpty()) {
        return Status::failure(QStringLiteral("找不到文件 %1。\n文件夹中的 %2 是新版 Excel 工作簿（.xlsx），"
                                              "请在 Excel 中把它另存为“Excel 97-2003 工作簿(*.xls)”，文件名 %3")
                                   .arg(shownPath(path), QFileInfo(sibling).fileName(), QFileInfo(path).fileName()));
    }
    QList<QStringList> rows;
    if (Status s = readXlsSheet(path, CustomerSheetName, rows); !s)
        return s;

    QList<SheetCustomer> out;
    // The first row holds the headings, whatever they say.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QStringList cells = rows.at(r).mid(0, SheetCells);
        bool empty = true;
        for (QString &c : cells) {
            if (c.isNull())
                c = QStringLiteral("");
            empty = empty && c.isEmpty();
        }
        while (cells.size() < SheetCells)
            cells.append(QStringLiteral(""));
        // A row left empty between customers would store a customer of "无".
        if (!empty)
            out.append({int(r) + 1, cells});
    }
    if (out.isEmpty()) {
        return Status::failure(QStringLiteral("文件 %1 的工作表“%2”中没有客户：第一行是标题，"
                                              "客户从第二行起填写")
                                   .arg(shownPath(path), CustomerSheetName));
    }
    customers = std::move(out);
    return {};
}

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

Status ImportBankCustomers(Database &db, const QList<SheetCustomer> &customers, bool &duplicate)
{
    duplicate = false;
    if (customers.isEmpty())
        return {};
    return db.transaction([&]() -> Status {
        // Only the first customer is looked for, by its name exactly as in the sheet.
        const QString first = customers.first().cells.value(BankCustomerColumn::Name);
        std::unique_ptr<RecordSet> added;
        if (Status s = CustomersTable::SameName(db, first.isNull() ? QStringLiteral("") : first, added); !s)
            return s;
        if (added->recordCount() > 0) {
            duplicate = true;
            return {};
        }
        for (const SheetCustomer &c : customers) {
            if (Status s = added->addNew(bankCustomerValues(c.cells)); !s) {
                return Status::failure(QStringLiteral("第 %1 行的客户“%2”无法保存：%3")
                                           .arg(c.sheetRow)
                                           .arg(c.cells.value(BankCustomerColumn::Name), s.message()));
            }
        }
        return {};
    });
}

} // namespace prdx
