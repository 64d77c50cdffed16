#include "reference/products/ProductAddSetup.h"

#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

const ProductAddField AddFields[] = {
    {0, u"编 号", 240},
    {1, u"货 号", 840, true},
    {2, u"品 名", 1440, true},
    {3, u"规 格", 2040, true},
    {4, u"单 位", 2640, true},
    // the row of unit buttons stands between 单位 and 单价
    {5, u"单 价", 3720},
    {6, u"备 注", 4320},
    {10, u"备注一", 4920},
    {11, u"备注二", 5520},
    {7, u"录入人", 6120},
    {8, u"录入时间", 6720},
};

// pmgg3 stores sheet-cutting details in the same columns.
const ProductAddField CuttingFields[] = {
    {0, u"编 号", 240},     {1, u"货 号", 840}, {2, u"品 名", 1440}, {3, u"规 格", 2040},  {4, u"开料尺寸", 2640},
    {5, u"开料数量", 3240}, {6, u"色次", 3840}, {10, u"开数", 4440}, {7, u"录入人", 5040}, {8, u"录入时间", 5640},
};

const ProductAddSetup Windows[] = {
    {window::Pmgg1, u"品名规格添加", 5715, 8445, Form::Placement::CentreScreen, true, AddFields, nullptr, 7680},
    {window::Pmgg3, u"名称添加二", 5220, 7845, Form::Placement::SystemDefault, false, CuttingFields, u"颜色", 6600},
};

} // namespace

std::span<const ProductAddSetup> productAddSetups()
{
    return Windows;
}

} // namespace prdx
