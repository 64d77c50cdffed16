#pragma once

#include <QString>
#include <QTemporaryDir>

namespace prdx::test {

// A second path to a folder through a bind mount, as another mount of the
// same disk gives it: no text of the path leads back to the folder. Unmounted
// when it goes. Mounting needs the system's permission (root in CI, and not
// in every container): path() is empty when it was refused.
class BindMount
{
public:
    explicit BindMount(const QString &folder);
    ~BindMount();
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace prdx::test
