#pragma once

#include "support/AppFixture.h"

#include <QString>
#include <QStringList>

namespace prdx::test {

// The two customer windows as the tests drive them: the box of each column,
// and how a test gets a window ready to take typed values.
struct CustomerWindowUnderTest
{
    const char16_t *window;
    bool add; // khsz1; else khsz2

    QString boxOf(int column) const;
    QString saveButton() const { return add ? QStringLiteral("Command1") : QStringLiteral("Command4"); }
};

inline QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A customer of nineteen column values that passes every check.
QStringList validCustomer(const QString &name);

class CustomerFixture : public AppFixture
{
protected:
    // Stores customers with the given names (other columns valid), in this order.
    void storeCustomers(const QStringList &names);
    void storeCustomer(const QStringList &values);
    std::vector<QStringList> customers() { return rows(QStringLiteral("khb")); }
};

} // namespace prdx::test
