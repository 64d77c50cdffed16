#pragma once

#include "platform/ui/Form.h"

namespace prdx {

// The about box. "确定" (also Enter and Esc) hides it and brings the main
// window to the front; it stays loaded. Its close box unloads it.
class About : public Form
{
    Q_OBJECT
public:
    About();

    void onActivate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
};

} // namespace prdx
