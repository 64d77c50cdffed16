#pragma once

#include "common/Status.h"

#include <functional>

namespace prdx {

// Puts what a window lists back in step with what is stored, on every way out
// of a write: a rollback (a returned failure, or a throw that the program
// catches and survives) would otherwise leave a record set listing rows that
// are gone, or a grid let go of for the write. Like the transaction's own
// guard, it acts when it goes unless told otherwise: `readAgain` (read the
// record set again, bind the grid again) runs then, once. A fault of its own
// while an exception is on its way is dropped: the one on its way is told.
class ReadAgainOnExit
{
public:
    explicit ReadAgainOnExit(std::function<Status()> readAgain);
    ~ReadAgainOnExit();
    ReadAgainOnExit(const ReadAgainOnExit &) = delete;
    ReadAgainOnExit &operator=(const ReadAgainOnExit &) = delete;

    // Reads again now, on the ordinary way out, and returns how that went.
    [[nodiscard]] Status now();
    // What is listed is already what is stored (the write committed).
    void dismiss() { m_readAgain = nullptr; }

private:
    std::function<Status()> m_readAgain;
};

} // namespace prdx
