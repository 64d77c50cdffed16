#include "support/LoaderHold.h"

#include "platform/RecordSetLoader.h"
#include "platform/WritePriority.h"

#include <chrono>

namespace prdx::test {

LoaderHold::LoaderHold(Where where)
{
    RecordSetLoader::TestHooks hooks;
    (where == Where::Reading ? hooks.reading : hooks.starting) = [this, where] { hold(where); };
    RecordSetLoader::setTestHooks(std::move(hooks));
}

LoaderHold::~LoaderHold()
{
    release();
    RecordSetLoader::setTestHooks({});
}

void LoaderHold::hold(Where where)
{
    std::unique_lock lock(m_mutex);
    if (m_released)
        return;
    ++m_holding;
    m_changed.notify_all();
    // A write's announcement reaches the readers through a flag, not through
    // this condition: it is looked at in short turns. A loader that has not
    // started reading holds no lock and has nothing to give way with. The
    // bound only ends a test that went wrong (a write that never asked the
    // readers to give way).
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto givesWay = [where] { return where == Where::Reading && BackgroundReading::yield(); };
    while (!m_released && !givesWay() && std::chrono::steady_clock::now() < bound)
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
