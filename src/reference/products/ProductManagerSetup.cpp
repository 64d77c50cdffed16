/*
 * Two product-manager setups, pmgg2 then pmgg4, kept in one fixed table.
 */
#include "reference/products/ProductManagerSetup.h"

#include "platform/ui/WindowNames.h"

namespace prdx {

namespace {

const ProductManagerSetup Managers[] = {
    {window::Pmgg2, u"品名规格管理", u"单  位", 10350, 8295, Form::Placement::CentreScreen, true, 8040},
    {window::Pmgg4, u"名称管理2", u"开料尺寸", 10215, 7770, Form::Placement::SystemDefault, false, 7920},
};

} // namespace

std::span<const ProductManagerSetup> productManagerSetups()
{
    // The array converts to a span over both entries and lives as long as the program.
    return Managers;
}

} // namespace prdx
