#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

namespace prdx {

// What the tracking windows search order lines by. Each value is taken as the
// user typed it; the search trims it.
struct OrderLineCriteria
{
    // Field of scrwb and the text it must contain. An empty text still asks
    // the field for some text, so a field without a value is not found.
    std::vector<std::pair<QString, QString>> contains;
    // Delivery dates (jhq) from the first to the last day, both included.
    std::optional<std::pair<QDate, QDate>> delivery;
    // Status word (zt) compared exactly.
    std::optional<QString> status;
};

// A condition for RecordSet: "where …" with its values, in order. Every
// value the user typed is a bound parameter; only field names of our own
// enter the text.
struct OrderLineSearch
{
    QString where;
    QVariantList params;
};

// Contains matches as `like ?` bound to '%' + trimmed value + '%' (a typed %
// or _ stays a wildcard; SQLite's like ignores the case of Latin letters), the
// delivery range as text comparisons on the stored yyyy-MM-dd form that
// include the whole last day (also a stored value carrying a time), and the
// status as `= ?`; all joined by and.
OrderLineSearch BuildOrderLineSearch(const OrderLineCriteria &criteria);

} // namespace prdx
