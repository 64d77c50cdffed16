#pragma once

#include <QString>
#include <array>
#include <optional>

namespace prdx {

// The status words of a line: not delivered yet, delivered, printed.
inline constexpr char16_t NotDelivered[] = u"未交货";
inline constexpr char16_t Delivered[] = u"已交货";
inline constexpr char16_t Printed[] = u"已打印";

// How the order windows differ in the lines they store. A default template
// is order form one's: the status "未交货", the day of the save as issue date,
// each row's own delivery date, the row's operator, the header's issuer, no
// actual delivery date, the spare fields holding their own names, and every
// row with a quantity stored.
struct OrderLineTemplate
{
    // fdrq: the day of the save, or the header's issue date.
    enum class IssueDate
    {
        SaveDay,
        Header
    };
    // jhq: each row's own date, or the header's one for all rows.
    enum class DeliveryDate
    {
        EachRow,
        Header
    };
    // bz1 … bz20: the field's own name, the header's text, or the row's 7k−2 box.
    enum class Spare
    {
        OwnName,
        Header,
        RowOperator
    };
    enum class StoredRows
    {
        // Row 1, then every row whose quantity is not 0; a zero row is skipped.
        SkipZeroQuantity,
        // Row 1, then rows up to the first whose quantity is 0.
        StopAtZeroQuantity,
        // Row 1, then rows up to the first whose name reads as the number 0.
        StopAtZeroName,
        // Row 1, then every row with a box that holds more than blanks; an
        // empty row is skipped and the rows after it are still looked at.
        SkipEmptyRow,
    };

    QString status = QString::fromUtf16(NotDelivered);
    IssueDate issueDate = IssueDate::SaveDay;
    DeliveryDate delivery = DeliveryDate::EachRow;
    // The actual delivery date is the day of the save (a line stored as printed).
    bool deliveredOnSave = false;
    // czr: a fixed text in place of the row's operator, or on row 1 only.
    std::optional<QString> operatorText{};
    std::optional<QString> firstRowOperatorText{};
    // fdr: a fixed text in place of the header's issuer.
    std::optional<QString> issuerText{};
    std::array<Spare, 20> spare = ownNames();
    StoredRows storedRows = StoredRows::SkipZeroQuantity;

    static constexpr std::array<Spare, 20> ownNames()
    {
        std::array<Spare, 20> all{};
        all.fill(Spare::OwnName);
        return all;
    }
};

} // namespace prdx
