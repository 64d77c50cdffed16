#pragma once

#include "common/Status.h"
#include "platform/ui/Conventions.h"
#include "tables/CustomersTable.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace prdx {

class Database;

// The two windows that check a customer before storing it; they differ in
// titles, two texts and how a required box counts as empty.
enum class CustomerWindow
{
    Add,        // khsz1: a required box is empty when it holds no character
    Management, // khsz2: a required box is empty when it holds only blanks
};

// The checks of a customer save, in their order: for each of the 18 typed
// columns its emptiness (a message, or the question for an optional one),
// then its length as typed. `boxOfColumn` names the box of each column.
QVector<FieldCheck> customerFieldChecks(CustomerWindow window, const QStringList &boxOfColumn);
// The titles and icon of those checks' messages.
CheckStyle customerCheckStyle(CustomerWindow window);

// The first step of a save in both windows: the code box takes the
// initials code of the name as typed, then the checks run. False: a check
// failed and was told, and nothing may be written.
bool CheckCustomerBoxes(Form *form, CustomerWindow window, const QStringList &boxOfColumn);

// Adds one customer from its nineteen column texts by position, as typed (an
// empty text leaves its column without a value), unless a customer of the
// same name (exactly as typed) is stored: then nothing is written and
// `duplicate` is set. The test and the add are one transaction.
[[nodiscard]] Status AddCustomerRecord(Database &db, const QStringList &texts, bool &duplicate);

} // namespace prdx
