#pragma once

namespace prdx {

// Shows the wait cursor for as long as it lives: a search, a report or a job
// on a long table takes a moment, and the user sees that it is working. The
// cursor is given back on every way out, a throw included.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // Gives the cursor back before the end of the scope (a window that shows
    // its own progress has come); once only.
    void restore();

private:
    bool m_held = true;
};

} // namespace prdx
