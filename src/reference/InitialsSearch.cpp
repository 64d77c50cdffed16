/*
 * Runs a search by code initials over customers or products. The search box's text becomes a
 * query, then a code selection, which is applied to the record set. When nothing matches, the user
 * chooses between searching again and seeing all rows. The two wrapper functions run the same
 * search and differ only in which outcomes redraw the current record. Database errors go through
 * told, which shows the message and says whether it did.
 */
#include "reference/InitialsSearch.h"

#include "platform/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "tables/CustomersTable.h"
#include "tables/ProductsTable.h"

#include <QLineEdit>
#include <QWidget>

namespace prdx {

namespace {

bool told(const Status &s)
{
    if (s.ok())
        return false;
    MessageBox::show(s.message(), QStringLiteral("信息提示"), Buttons::Ok, Icon::Critical);
    return true;
}

} // namespace

void SelectAllRows(RecordSet &records)
{
    (void)told(records.setSource(QString()));
}

InitialsSearchOutcome InitialsSearch(InitialsVariant variant, RecordSet &records, QLineEdit *searchBox,
                                     QWidget *focusAfterNo)
{
    const InitialsQuery query = initialsQuery(variant, searchBox->text());
    // A refused query leaves the record set as it was and puts the focus back in the search box.
    if (query.refused) {
        MessageBox::show(initialsVariantInfo(variant).refusalText, QStringLiteral("信息提示"), Buttons::Ok,
                         Icon::Information);
        searchBox->setFocus(Qt::OtherFocusReason);
        return InitialsSearchOutcome::Refused;
    }
    const Selection codes = variant == InitialsVariant::Product ? ProductsTable::CodeContains(query.code)
                                                                : CustomersTable::CodeContains(query.code);
    // On Failed, the record set is left as the failed setSource left it, and nothing is redrawn.
    if (told(records.setSource(codes.where, codes.params)))
        return InitialsSearchOutcome::Failed;
    if (records.recordCount() > 0)
        return InitialsSearchOutcome::Found;

    // The product windows ask in the customer search's words.
    const Answer again = MessageBox::show(QStringLiteral("没有查询到客户，是否重新查询？"), QStringLiteral("客户查询"),
                                          Buttons::YesNo, Icon::Question, 0);
    // Yes empties the box and reloads all rows but does not redraw, leaving the user to type a new
    // search.
    if (again == Answer::Yes) {
        searchBox->clear();
        searchBox->setFocus(Qt::OtherFocusReason);
        SelectAllRows(records);
        return InitialsSearchOutcome::NotFoundRetry;
    }
    // No also reloads all rows, then moves the focus only when a widget was given.
    SelectAllRows(records);
    if (focusAfterNo)
        focusAfterNo->setFocus(Qt::OtherFocusReason);
    return InitialsSearchOutcome::NotFoundAll;
}

void InitialsSearchShowing(InitialsVariant variant, RecordSet &records, QLineEdit *searchBox, QWidget *focusAfterNo,
                           const std::function<void()> &showCurrent)
{
    // Only Found and NotFoundAll redraw the current record.
    switch (InitialsSearch(variant, records, searchBox, focusAfterNo)) {
    case InitialsSearchOutcome::Found:
    case InitialsSearchOutcome::NotFoundAll:
        showCurrent();
        break;
    case InitialsSearchOutcome::Refused:
    case InitialsSearchOutcome::NotFoundRetry:
    case InitialsSearchOutcome::Failed:
        break;
    }
}

InitialsSearchOutcome InitialsSearchUnlessRefused(InitialsVariant variant, RecordSet &records, QLineEdit *searchBox,
                                                  QWidget *focusAfterNo, const std::function<void()> &showCurrent)
{
    const InitialsSearchOutcome outcome = InitialsSearch(variant, records, searchBox, focusAfterNo);
    // Unlike InitialsSearchShowing, this redraws after NotFoundRetry and Failed too.
    if (outcome != InitialsSearchOutcome::Refused)
        showCurrent();
    return outcome;
}

} // namespace prdx
