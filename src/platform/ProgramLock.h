#pragma once

#include "common/Status.h"

#include <QString>

namespace prdx {

// One copy of the program per data folder: the copy that runs holds a lock
// on the file prdx.lock in the folder for as long as it lives. The system
// lets the lock go when the process ends, however it ends, so a copy that
// was killed leaves nothing that blocks the next start.
class ProgramLock
{
public:
    ProgramLock() = default;
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    // Takes the lock of `folder` (created when missing). Fails with
    // "澄屿生产管理已在运行" when another copy holds it, or with the reason
    // when the lock file cannot be made.
    [[nodiscard]] Status take(const QString &folder);
    bool held() const { return m_fd >= 0; }
    // True when the failure of take() was another running copy.
    bool heldByAnother() const { return m_heldByAnother; }

private:
    int m_fd = -1;
    bool m_heldByAnother = false;
};

inline constexpr auto ProgramLockFile = "prdx.lock";

} // namespace prdx
