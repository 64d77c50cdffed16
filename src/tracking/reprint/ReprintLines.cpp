/*
 * Maps reprint rows to their box names and stored order lines to the header and row texts the
 * reprint window shows, and wraps the two order-line reads that window makes.
 */
#include "tracking/reprint/ReprintLines.h"

#include "common/Text.h"
#include "orders/common/OrderRowSet.h"
#include "platform/RecordSet.h"
#include "tables/OrderLinesTable.h"
#include "tracking/OrderLineBuffer.h"

#include <array>

namespace prdx {

namespace {

// The delivery-date boxes of rows 1 to 10.
constexpr std::array<int, ReprintRowCount> DeliveryBoxes = {53, 56, 60, 63, 67, 70, 71, 72, 73, 74};

} // namespace

QStringList ReprintRowBoxes(int k)
{
    const OrderRowNames r = OrderRowNamesOf(k);
    // k must be 1 to 10, since it indexes DeliveryBoxes at k − 1; for k = 1 the delivery box is
    // "Text53".
    return {r.name,         r.spec,  r.unit, r.quantity, QStringLiteral("Text%1").arg(DeliveryBoxes[size_t(k - 1)]),
            r.operatorName, r.remark};
}

ReprintLine ReprintLineOf(const RecordSet &lines)
{
    const auto text = [&](const char16_t *field) { return lines.text(QString::fromUtf16(field)); };
    ReprintLine line;
    line.number = text(u"bh");
    // Only the two dates go through DisplayDate; every other field is shown as its stored text.
    line.issueDate = DisplayDate(text(u"fdrq"));
    line.issuer = text(u"fdr");
    line.row = {text(u"mc"),  text(u"gg"), text(u"dw"), text(u"sl"), DisplayDate(text(u"jhq")),
                text(u"czr"), text(u"bz")};
    return line;
}

Status ReadFirstOrderLine(Database &db, ReprintLine &line)
{
    // Clearing first means a failed read or an empty table both leave an empty line.
    line = {};
    // One rowid is looked up, whatever the size of the table.
    std::unique_ptr<RecordSet> first;
    const Status s = OrderLinesTable::FirstLine(db, first);
    if (s && first->hasCurrent())
        line = ReprintLineOf(*first);
    return s;
}

Status FindOrderLines(Database &db, const QString &typed, std::unique_ptr<RecordSet> &found)
{
    // The typed number is trimmed here; the header states the stored numbers are matched without
    // their outer blanks too.
    return OrderLinesTable::LinesNumbered(db, WithoutOuterBlanks(typed), found);
}

} // namespace prdx
