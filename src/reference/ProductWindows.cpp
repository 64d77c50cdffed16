/*
 * Registers a window factory for every product add setup and then for every product manager setup.
 * Each factory creates a new window from its setup entry when the registry asks for that window's
 * name.
 */
#include "reference/ProductWindows.h"

#include "platform/ui/Forms.h"
#include "reference/products/ProductAddSetup.h"
#include "reference/products/ProductAddWindow.h"
#include "reference/products/ProductManager.h"
#include "reference/products/ProductManagerSetup.h"

namespace prdx {

void registerProductWindows(Forms &forms)
{
    for (const ProductAddSetup &setup : productAddSetups())
        forms.registerWindow(setup.window, [&setup] { return new ProductAddWindow(setup); });
    for (const ProductManagerSetup &setup : productManagerSetups())
        forms.registerWindow(setup.window, [&setup] { return new ProductManager(setup); });
}

} // namespace prdx
