#pragma once

namespace prdx {

// Shows the wait cursor for as long as it lives: a search or a report on a
// long table takes a moment, and the user sees that it is working.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace prdx
