#pragma once

#include "orders/sheets/RecordSheetForm.h"

namespace prdx {

// Order form two (生产任务单二): a production record sheet whose twelve
// configurable captions the user renames on the second page and which the
// window keeps in prdx.ini.
class Scrwd2 : public RecordSheetForm
{
    Q_OBJECT
public:
    Scrwd2();

    void onLoad() override;

protected:
    void showCurrentValues() override;
    QString heading() const override;
    RecordSheetCaptions captions() const override;
    QString stampText(const QDateTime &now) override;

private:
    void buildLayout();
    void setTabOrders();
    void confirmCaptions();

    QString m_companyName; // gsmc of the first company record
};

} // namespace prdx
