#pragma once

#include "platform/RecordSet.h"

#include <QString>

namespace prdx {

// The eight values of one order line that the query window keeps of its
// current line, each as text: the total and the statistics report read them.
// A field without a value gives an empty text; the delivery date shows as
// yyyy/M/d, or as stored when the stored text is no date.
struct OrderLineBuffer
{
    QString bh;
    QString mc;
    QString gg;
    QString dw;
    QString sl; // quantity as typed
    QString jhq;
    QString czr;
    QString bz;
    bool operator==(const OrderLineBuffer &) const = default;
};

// A stored date as the tracking windows show it: yyyy/M/d, or the stored text
// itself when it is no date.
QString DisplayDate(const QString &stored);

// Reads rows of a record set of order lines into buffers by field name; the column
// positions are looked up once.
class OrderLineReader
{
public:
    explicit OrderLineReader(const RecordSet &lines);

    // Row `row` (0-based) of the record set, whichever row is current.
    OrderLineBuffer read(int row) const;
    // A row of a walk over the record set (RecordSet::forEachRow).
    OrderLineBuffer read(const RecordSet::WalkedRow &row) const;
    // The quantity text of a walked row alone.
    QString quantity(const RecordSet::WalkedRow &row) const;

private:
    QString text(int row, int column) const;
    static QString text(const RecordSet::WalkedRow &row, int column);

    const RecordSet &m_lines;
    int m_bh, m_mc, m_gg, m_dw, m_sl, m_jhq, m_czr, m_bz;
};

} // namespace prdx
