#pragma once

#include "platform/ui/Form.h"
#include "reference/lists/ListAddSetup.h"

namespace prdx {

// Adds one entry at a time to a one-column list: an entry box, an add button
// and an exit button. The add refuses an empty box and a text the list
// already holds; otherwise it stores the text as typed.
class ListAddWindow : public Form
{
    Q_OBJECT
public:
    explicit ListAddWindow(const ListAddSetup &setup);

    void onActivate() override;

private:
    void addListEntry();
    void leave();

    const ListAddSetup &m_setup;
};

} // namespace prdx
