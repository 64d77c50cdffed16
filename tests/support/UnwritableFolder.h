#pragma once

#include <QByteArray>
#include <QString>

namespace prdx::test {

// A folder in which this thread can make no file while it lasts, though the
// files already in it stay as writable as they were: the superuser too, whom
// permissions do not stop. Restored when it goes.
class UnwritableFolder
{
public:
    enum class Way
    {
        // Mode 0555; for the superuser this thread's file access runs as a
        // user who owns nothing here (setfsuid), so that permissions hold.
        Permissions,
        // Immutable (chattr +i): nobody may add a file, the superuser
        // included. Needs the superuser and a file system that has the flag.
        Immutable,
    };

    UnwritableFolder(const QString &folder, Way way);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    // False when this system cannot close the folder that way.
    bool closed() const { return m_closed; }

private:
    QByteArray m_folder;
    unsigned m_mode = 0;
    bool m_closed = false;
    bool m_otherUser = false;
    bool m_immutable = false;
};

} // namespace prdx::test
