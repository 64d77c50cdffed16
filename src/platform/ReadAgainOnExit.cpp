#include "platform/ReadAgainOnExit.h"

#include <utility>

namespace prdx {

ReadAgainOnExit::ReadAgainOnExit(std::function<Status()> readAgain)
    : m_readAgain(std::move(readAgain))
{
}

ReadAgainOnExit::~ReadAgainOnExit()
{
    if (!m_readAgain)
        return;
    try {
        (void)m_readAgain();
    } catch (...) {
        // A destructor must not throw: the fault that brought us here is told.
    }
}

Status ReadAgainOnExit::now()
{
    const std::function<Status()> readAgain = std::exchange(m_readAgain, nullptr);
    return readAgain ? readAgain() : Status();
}

} // namespace prdx
