/*
 * Turns rows of an order-line record set into OrderLineBuffer values. The reader looks up its
 * eight column positions once, when it is built. It then reads either a numbered row or a walked
 * row, turning each value into text and the delivery date into its display form.
 */
#include "tracking/OrderLineBuffer.h"

#include "common/Dates.h"

namespace prdx {

QString DisplayDate(const QString &stored)
{
    // A text that parses as a date shows in the short form; any other text shows unchanged.
    const QDate d = ParseDate(stored);
    return d.isValid() ? ShortDate(d) : stored;
}

OrderLineReader::OrderLineReader(const RecordSet &lines)
    : m_lines(lines)
    , m_bh(lines.columnIndex(QStringLiteral("bh")))
    , m_mc(lines.columnIndex(QStringLiteral("mc")))
    , m_gg(lines.columnIndex(QStringLiteral("gg")))
    , m_dw(lines.columnIndex(QStringLiteral("dw")))
    , m_sl(lines.columnIndex(QStringLiteral("sl")))
    , m_jhq(lines.columnIndex(QStringLiteral("jhq")))
    , m_czr(lines.columnIndex(QStringLiteral("czr")))
    , m_bz(lines.columnIndex(QStringLiteral("bz")))
{
}

QString OrderLineReader::text(int row, int column) const
{
    const QVariant v = m_lines.value(row, column);
    // A null value reads as an empty text.
    return v.isNull() ? QString() : v.toString();
}

OrderLineBuffer OrderLineReader::read(int row) const
{
    return {text(row, m_bh),  text(row, m_mc), text(row, m_gg),
            text(row, m_dw),  text(row, m_sl), DisplayDate(text(row, m_jhq)),
            text(row, m_czr), text(row, m_bz)};
}

QString OrderLineReader::text(const RecordSet::WalkedRow &row, int column)
{
    // A negative column index reads as an empty text.
    return column < 0 ? QString() : row.text(column);
}

OrderLineBuffer OrderLineReader::read(const RecordSet::WalkedRow &row) const
{
    return {text(row, m_bh),  text(row, m_mc), text(row, m_gg),
            text(row, m_dw),  text(row, m_sl), DisplayDate(text(row, m_jhq)),
            text(row, m_czr), text(row, m_bz)};
}

QString OrderLineReader::quantity(const RecordSet::WalkedRow &row) const
{
    return text(row, m_sl);
}

} // namespace prdx
