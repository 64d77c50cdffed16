#pragma once

#include "platform/ui/Form.h"

#include <span>

namespace prdx {

// The values that make one product manager out of the one design.
struct ProductManagerSetup
{
    QString window;
    const char16_t *caption;
    const char16_t *unitLabel; // the label of the box that shows dw
    int width;                 // client size, twips
    int height;
    Form::Placement placement; // where the window opens
    // pmgg2: white, no minimise or maximise button; pmgg4: the system's colours and both.
    bool white;
    int remark2Left; // left of the 备注二 box
};

// pmgg2 and pmgg4.
std::span<const ProductManagerSetup> productManagerSetups();

} // namespace prdx
