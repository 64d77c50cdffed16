#pragma once

#include "common/Status.h"
#include "orders/sheets/RecordSheetPage.h"
#include "platform/ui/Form.h"

#include <QDateTime>
#include <memory>

namespace prdx {

class Database;
class WindowTable;

// What order forms two and seven share: a customer taken by its letter-
// initials code into the buyer box, twenty entry boxes and two dates, and
// "打印(&P)", which prints the sheet and then stores it as one order line.
// The windows differ in their layout, their captions and what they keep of
// the own company; each lays out its own controls under the shared names.
class RecordSheetForm : public Form
{
    Q_OBJECT
public:
    ~RecordSheetForm() override;

    // The sheet as the window holds it now.
    RecordSheet sheet() const;

protected:
    explicit RecordSheetForm(const QString &name);

    // Connects the shared buttons; call once the controls are built.
    void connectSheetButtons();
    // The shared part of loading: the connection, every customer in the
    // grid, both dates today.
    void openSheetData();
    Database *database() const;

    // Copies the current records into their boxes; the buyer box takes the
    // current customer's name (empty when there is none).
    virtual void showCurrentValues();
    // The sheet's heading and the captions printed around the values.
    virtual QString heading() const = 0;
    virtual RecordSheetCaptions captions() const = 0;
    // The text whose leading number is stored as the save stamp xtbh.
    virtual QString stampText(const QDateTime &now) = 0;

private:
    void searchCustomers();
    void refreshCustomers();
    void printAndStore();
    void clearEntries();

    std::unique_ptr<WindowTable> m_customers; // khb, as the grid lists it; its connection serves the window
};

} // namespace prdx
