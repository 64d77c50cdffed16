#include "tracking/OrderLineSearch.h"

#include "common/Dates.h"
#include "common/Text.h"
#include "platform/Database.h"

#include <QStringList>

namespace prdx {

OrderLineSearch BuildOrderLineSearch(const OrderLineCriteria &criteria)
{
    QStringList conditions;
    OrderLineSearch search;
    for (const auto &[field, value] : criteria.contains) {
        const QString text = WithoutOuterBlanks(value);
        if (text.contains(QChar(0))) {
            // A like pattern ends at a NUL, so a pasted "AB\0Z" would find
            // "AB": such a text is looked for whole, as plain text.
            conditions.append(QStringLiteral("instr(lower(%1), lower(?)) > 0").arg(QuotedIdentifier(field)));
            search.params.append(text);
        } else {
            conditions.append(QuotedIdentifier(field) + QStringLiteral(" like ?"));
            search.params.append(u'%' + text + u'%');
        }
    }
    if (criteria.delivery) {
        // From the first day's start up to, not including, the day after the
        // last: "2024-03-05 10:30" still falls on the 5th. A first day after
        // the last selects nothing.
        conditions.append(QStringLiteral("\"jhq\" >= ? and \"jhq\" < ?"));
        search.params.append(StoredDate(criteria.delivery->first));
        search.params.append(StoredDate(criteria.delivery->second.addDays(1)));
    }
    if (criteria.status) {
        conditions.append(QStringLiteral("\"zt\" = ?"));
        search.params.append(*criteria.status);
    }
    if (!conditions.isEmpty())
        search.where = QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    return search;
}

} // namespace prdx
