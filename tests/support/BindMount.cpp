/*
 * Mounts the given folder by bind at a new subfolder of its own temporary folder, keeping the path
 * only when mounting succeeds.
 */
#include "support/BindMount.h"

#include <QDir>
#include <QFile>
#include <sys/mount.h>

namespace prdx::test {

BindMount::BindMount(const QString &folder)
{
    if (!m_dir.isValid())
        return;
    const QString at = m_dir.filePath(QStringLiteral("mounted"));
    if (!QDir().mkdir(at))
        return;
    if (::mount(QFile::encodeName(folder).constData(), QFile::encodeName(at).constData(), nullptr, MS_BIND, nullptr) ==
        0)
        m_path = at;
}

BindMount::~BindMount()
{
    if (!m_path.isEmpty())
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

} // namespace prdx::test
