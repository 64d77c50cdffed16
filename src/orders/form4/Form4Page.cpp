/*
 * Places order form four's values on a pre-printed form. Each text's position is a fixed base in
 * twips plus one user offset, and every text uses one font size. FormFourSettingsOf turns the
 * sixteen offset texts and the size text into settings. FormFourPageItems then lays out six header
 * texts and a 6 × 5 grid of row cells, 36 texts in all.
 */
#include "orders/form4/Form4Page.h"

#include "common/Dates.h"
#include "common/Numbers.h"

namespace prdx {

namespace {

// Base positions in twips: whole millimetres at 57 twips each.
constexpr double CustomerBaseX = 1710;
// 1995 − 1710 = 285 twips, which is 5 mm at 57 twips each; the telephone also moves with the
// CustomerX offset.
constexpr double TelephoneBaseX = 1995; // 5 mm right of the customer, same offset
constexpr double DatesBaseX = 3420;
constexpr double TermsBaseX = 5130;
constexpr double HeaderLine1BaseY = 1710;
constexpr double HeaderLine2BaseY = 2280;
constexpr std::array<double, 5> ColumnBaseX = {1710, 2850, 3990, 5130, 6270};
// Rows lie 570 twips (10 mm) apart.
constexpr std::array<double, 6> RowBaseY = {2850, 3420, 3990, 4560, 5130, 5700};
constexpr std::array<int, 5> ColumnOffset = {Column1X, Column2X, Column3X, Column4X, Column5X};
// Row 1 uses offsets[6] (Row1Y), and rows 2 to 6 use offsets[11] to offsets[15], the last entries
// of the array.
constexpr std::array<int, 6> RowOffset = {Row1Y, Row2Y, Row2Y + 1, Row2Y + 2, Row2Y + 3, Row2Y + 4};

} // namespace

double FormFourFontPoints(const QString &sizeText)
{
    // A text that reads as zero, a negative number or no number falls back to
    // FormFourDefaultPoints.
    const double points = LeadingNumber(sizeText);
    return points > 0 ? points : FormFourDefaultPoints;
}

FormFourPrintSettings FormFourSettingsOf(const QStringList &offsetTexts, const QString &sizeText)
{
    FormFourPrintSettings s;
    // Fewer than sixteen texts leave the remaining offsets at 0, and extra texts are ignored.
    for (int i = 0; i < FormFourOffsetCount && i < offsetTexts.size(); ++i)
        s.offsets[size_t(i)] = LeadingNumber(offsetTexts[i]);
    s.fontPoints = FormFourFontPoints(sizeText);
    return s;
}

QString FormFourOffsetCaption(int which)
{
    static constexpr const char16_t *Captions[FormFourOffsetCount] = {
        u"客户名称 左右", u"客户名称 上下", u"电话 上下",   u"采购时间 左右", u"运输方式 左右", u"材料 左右",
        u"材料 上下",     u"加工明细 左右", u"数量 左右",   u"单价 左右",     u"备注 左右",     u"第二行 上下",
        u"第三行 上下",   u"第四行 上下",   u"第五行 上下", u"第六行 上下",
    };
    // An index outside 0–15 gives an empty caption instead of reading past the table.
    return which >= 0 && which < FormFourOffsetCount ? QString::fromUtf16(Captions[which]) : QString();
}

PageItems FormFourPageItems(const FormFourPageData &data, const FormFourPrintSettings &settings)
{
    const auto offset = [&settings](int which) { return settings.offsets[size_t(which)]; };
    const auto text = [&settings](double x, double y, const QString &value) {
        return PageText{x, y, settings.fontPoints, value, false};
    };
    // Each header line's y is computed once and shared by its three texts.
    const double line1 = HeaderLine1BaseY + offset(HeaderLine1Y);
    const double line2 = HeaderLine2BaseY + offset(HeaderLine2Y);
    const double dates = DatesBaseX + offset(DatesX);
    const double terms = TermsBaseX + offset(TermsX);

    PageItems page;
    // 36 = 6 header texts + 6 rows × 5 columns.
    page.reserve(36);
    page.emplace_back(text(CustomerBaseX + offset(CustomerX), line1, data.customer));
    page.emplace_back(text(dates, line1, ShortDate(data.purchaseDate)));
    page.emplace_back(text(terms, line1, data.transport));
    page.emplace_back(text(TelephoneBaseX + offset(CustomerX), line2, data.telephone));
    page.emplace_back(text(dates, line2, ShortDate(data.deliveryDate)));
    page.emplace_back(text(terms, line2, data.payment));
    for (size_t r = 0; r < RowBaseY.size(); ++r) {
        // For example, row 3 lands at y = 3990 + offsets[12], and its columns then add their own x
        // offsets.
        const double y = RowBaseY[r] + offset(RowOffset[r]);
        for (size_t c = 0; c < ColumnBaseX.size(); ++c)
            page.emplace_back(text(ColumnBaseX[c] + offset(ColumnOffset[c]), y, data.rows[r][c]));
    }
    return page;
}

} // namespace prdx
