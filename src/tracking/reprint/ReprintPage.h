#pragma once

#include "platform/PrintPage.h"

#include <QString>
#include <array>

namespace prdx {

inline constexpr int ReprintRowCount = 10;

// One row of the reprint window as its boxes show it: every value a text,
// the delivery date too.
struct ReprintRow
{
    QString name;
    QString spec;
    QString unit;
    QString quantity;
    QString delivery;
    QString operatorName;
    QString remark;
    bool operator==(const ReprintRow &) const = default;
};

// What the reprinted order prints: the texts of the window's boxes at the
// click, unchanged.
struct ReprintPageData
{
    QString heading;     // Text46, the own company's name
    QString orderNumber; // Text25
    QString issueDate;   // Text75, the stored issue date as shown
    QString issuer;      // Text32
    std::array<ReprintRow, ReprintRowCount> rows;
};

// The 21 rules and 96 texts of the reprinted order, in printing order: the
// ruled table of order form one's page, with the heads, the title and the
// row numbers one inset inside their cells.
PageItems ReprintPageItems(const ReprintPageData &data);

} // namespace prdx
