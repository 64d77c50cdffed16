/*
 * Builds a case-folded substring filter on one column, binding the code as a parameter rather than
 * splicing it in.
 */
#include "tables/CodeSearch.h"

#include "platform/Database.h"

namespace prdx {

Selection CodeContainsSelection(const QString &column, const QString &code)
{
    return {QStringLiteral("where instr(lower(%1), lower(?)) > 0").arg(QuotedIdentifier(column)), {QVariant(code)}};
}

} // namespace prdx
