#pragma once

#include "platform/ui/Form.h"

#include <span>

namespace prdx {

// One shown box of a product add window: the box Text1(index) with its label.
struct ProductAddField
{
    int index; // the box Text1(index), holding column `index`
    const char16_t *label;
    int top;             // twips
    bool marked = false; // a red "*" beside it (the decorated window only)
};

// The values that make one product add window out of the one design.
struct ProductAddSetup
{
    QString window;
    const char16_t *caption;
    int width; // client size, twips
    int height;
    Form::Placement placement; // where the window opens
    // pmgg1: white, no minimise or maximise button, unit buttons, the red
    // asterisks and the note; pmgg3: the system's colours and none of them.
    bool decorated;
    std::span<const ProductAddField> fields;
    // A hidden fixed text in Text1(11) (pmgg3 has no 备注二 box), or nullptr.
    const char16_t *fixedColour;
    int buttonTop;
};

// pmgg1 and pmgg3.
std::span<const ProductAddSetup> productAddSetups();

} // namespace prdx
