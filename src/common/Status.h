#pragma once

#include <QString>

namespace prdx {

// The outcome of an operation below the windows: ok, or a message for the user.
// Only windows turn a failure into a message box.
class [[nodiscard]] Status
{
public:
    Status() = default;
    static Status failure(QString message)
    {
        Status s;
        s.m_ok = false;
        s.m_message = std::move(message);
        return s;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString &message() const { return m_message; }

private:
    bool m_ok = true;
    QString m_message;
};

} // namespace prdx
