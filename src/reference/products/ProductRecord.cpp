#include "reference/products/ProductRecord.h"

#include "common/Numbers.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"

#include <cmath>

namespace prdx {

QString NextProductNumber(const QString &last)
{
    // The number is a whole number; a stray fraction is dropped rather than
    // proposing "42.5".
    return DecimalText(std::trunc(NumberValue(last)) + 1);
}

Status LastProductNumber(Database &db, QString &number)
{
    // Only the last row is needed; reading the whole catalogue would grow with it.
    RecordSet last(&db, ProductTable, QStringLiteral("where rowid = (select max(rowid) from pmgg)"));
    if (Status s = last.refresh(); !s.ok())
        return s;
    last.moveLast();
    number = last.hasCurrent() ? last.text(QStringLiteral("pmggbh")) : QString();
    return {};
}

Status AddProductRecord(Database &db, const QStringList &texts)
{
    QVariantList values;
    for (const QString &text : texts)
        values.append(text.isEmpty() ? QVariant() : QVariant(text));
    RecordSet records(&db, ProductTable);
    return records.addNew(values);
}

} // namespace prdx
