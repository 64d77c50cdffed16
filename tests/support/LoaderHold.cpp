#include "support/LoaderHold.h"

#include "platform/WritePriority.h"

#include <chrono>

namespace prdx::test {

LoaderHold::LoaderHold()
{
    BackgroundReading::setHold([this] { hold(); });
}

LoaderHold::~LoaderHold()
{
    release();
    BackgroundReading::setHold({});
}

void LoaderHold::hold()
{
    std::unique_lock lock(m_mutex);
    if (m_released)
        return;
    ++m_holding;
    m_changed.notify_all();
    // A write's announcement reaches the readers through a flag, not through
    // this condition: it is looked at in short turns. The bound only ends a
    // test that went wrong (a write that never asked the readers to give way).
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!m_released && !BackgroundReading::yield() && std::chrono::steady_clock::now() < bound)
        m_changed.wait_for(lock, std::chrono::milliseconds(2));
    --m_holding;
}

bool LoaderHold::waitUntilHeld()
{
    std::unique_lock lock(m_mutex);
    // Generous: it only bounds a test that went wrong.
    return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_holding > 0; });
}

void LoaderHold::release()
{
    const std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

} // namespace prdx::test
