#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QLineEdit;

namespace prdx {

// A box of a print-settings page where an offset is typed in millimetres,
// with the name a message gives it.
struct TypedOffset
{
    QLineEdit *box;
    QString caption;
};

// The stored forms (twips) of the offsets typed in `boxes`, in their order.
// An offset too large to store is refused before anything is written: a
// message under `title` names its box, the focus goes into that box, and
// nothing is returned.
std::optional<QStringList> StoredOffsetsOrTell(const std::vector<TypedOffset> &boxes, const QString &title);

} // namespace prdx
