#pragma once

#include "common/Numbers.h"

#include <QString>
#include <QtGlobal>
#include <string>

namespace prdx {

// The exact sum of numbers as their texts spell them (NumberReading), done on
// the decimal digits: ten thousand times 0.1 is 1000, where adding doubles
// gives 1000.00000000016. A number beyond a double's range counts as
// NumberValue reads it (the largest number, or 0).
class DecimalSum
{
public:
    void add(const NumberReading &number);

    // The sum as plain decimal text ("1000", "0.0000001", "-2.5") when it has
    // at most 15 significant digits and its first digit stands between 10^14
    // and 10^-15; any other sum as DecimalText writes the double nearest to it.
    QString text() const;
    // The double nearest to the sum.
    double value() const;

private:
    __extension__ typedef __int128 Units;

    // The sum as sign, digits and power of ten.
    NumberReading exact() const;
    // Counts everything in units of 10^power, below the units of now.
    void lowerPower(qint64 power);
    // Moves m_units into the digits of m_positive or m_negative.
    void spill();

    // The sum is (m_units + m_positive - m_negative) × 10^m_power. A sum of
    // quantities fits in m_units; what outgrows it goes on in decimal digits
    // (most significant first).
    Units m_units = 0;
    qint64 m_power = 0; // never above 0: whole numbers need no scaling down
    std::string m_positive;
    std::string m_negative;
};

} // namespace prdx
