#pragma once

#include <QString>
#include <QVariantList>

namespace prdx {

// A condition for RecordSet: "where …" with its values, in order. Every value
// a user typed is a bound parameter; only names of our own enter the text.
struct Selection
{
    QString where;
    QVariantList params;
};

} // namespace prdx
