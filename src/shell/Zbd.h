#pragma once

#include "platform/ui/Form.h"

namespace prdx {

// The main window.
class Zbd : public Form
{
    Q_OBJECT
public:
    Zbd();
};

} // namespace prdx
