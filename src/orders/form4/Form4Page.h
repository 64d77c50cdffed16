#pragma once

#include "platform/PrintPage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace prdx {

// Order form four prints its order's bare values on a pre-printed form: 36
// texts, each at a base position in whole millimetres shifted by one of
// sixteen offsets, all in one font size; no rule, no caption, no number.

inline constexpr int FormFourOffsetCount = 16;
// The size when the size in force reads as no positive number.
inline constexpr double FormFourDefaultPoints = PagePoints;

// The offsets by key: text61 is offsets[0] … text76 is offsets[15].
enum FormFourOffset : int
{
    CustomerX = 0, // text61: customer and telephone across
    HeaderLine1Y,  // text62: customer, purchase date, transport down
    HeaderLine2Y,  // text63: telephone, delivery date, payment down
    DatesX,        // text64
    TermsX,        // text65: transport and payment across
    Column1X,      // text66: 材料/规格/型号
    Row1Y,         // text67
    Column2X,      // text68: 加工明细
    Column3X,      // text69: 数量
    Column4X,      // text70: 单价
    Column5X,      // text71: 备注
    Row2Y,         // text72 … text76: rows 2 to 6
};

// The settings in force while the window is open.
struct FormFourPrintSettings
{
    std::array<double, FormFourOffsetCount> offsets{}; // twips
    double fontPoints = FormFourDefaultPoints;
};

// The font size a size text gives: its number when that is positive, else 12
// points (a new install holds the key's own name "text77").
double FormFourFontPoints(const QString &sizeText);

// The settings from the texts held in force: sixteen offsets, each read as
// the number it begins with, and the size text.
FormFourPrintSettings FormFourSettingsOf(const QStringList &offsetTexts, const QString &sizeText);

// The name of an offset as its settings page shows it: the row and the
// direction ("客户名称 左右").
QString FormFourOffsetCaption(int which);

// What the page prints, as the window holds it.
struct FormFourPageData
{
    QString customer;
    QDate purchaseDate;
    QString transport;
    QString telephone;
    QDate deliveryDate;
    QString payment;
    // Six rows of 材料/规格/型号, 加工明细, 数量, 单价, 备注.
    std::array<std::array<QString, 5>, 6> rows{};
};

// The 36 texts in printing order: the first header line, the second, then
// each row left to right. Every row is printed, filled or not.
PageItems FormFourPageItems(const FormFourPageData &data, const FormFourPrintSettings &settings);

} // namespace prdx
