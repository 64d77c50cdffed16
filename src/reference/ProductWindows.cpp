#include "reference/ProductWindows.h"

#include "platform/ui/Forms.h"
#include "reference/products/ProductAddSpec.h"
#include "reference/products/ProductAddWindow.h"
#include "reference/products/ProductManager.h"
#include "reference/products/ProductManagerSpec.h"

namespace prdx {

void registerProductWindows(Forms &forms)
{
    for (const ProductAddSpec &spec : productAddSpecs())
        forms.registerWindow(QString::fromUtf16(spec.window), [&spec] { return new ProductAddWindow(spec); });
    for (const ProductManagerSpec &spec : productManagerSpecs())
        forms.registerWindow(QString::fromUtf16(spec.window), [&spec] { return new ProductManager(spec); });
}

} // namespace prdx
