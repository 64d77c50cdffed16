#pragma once

#include "orders/sheets/RecordSheetForm.h"

namespace prdx {

// Order form seven ("Form1"): the record sheet made for one firm, its name
// and every caption fixed. It proposes no number and stores the production
// number as the line's stamp too.
class Scrwd7 : public RecordSheetForm
{
    Q_OBJECT
public:
    Scrwd7();

    void onLoad() override;

protected:
    QString heading() const override;
    RecordSheetCaptions captions() const override;
    QString stampText(const QDateTime &now) override;

private:
    void buildLayout();
};

} // namespace prdx
