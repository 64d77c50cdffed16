/*
 * Supplies customer tests with the input box of each column of a customer window, a customer row
 * filling all nineteen columns, and a way to store such rows in the khb table. storeCustomers
 * builds each row with validCustomer and hands it to storeCustomer, which turns the texts into
 * variants for the fixture's insert.
 */
#include "CustomerTestSupport.h"

#include "common/Initials.h"

namespace prdx::test {

namespace {

// Column index to box name for the window whose add is false. The order is not numeric: column 1
// is Text16 and column 8 is Text15. boxOf indexes this directly, so column must lie in 0..18.
const char16_t *const ManagementBoxes[19] = {
    u"Text1", u"Text16", u"Text2",  u"Text3",  u"Text4",  u"Text5",  u"Text6",  u"Text7",  u"Text15", u"Text8",
    u"Text9", u"Text10", u"Text11", u"Text12", u"Text13", u"Text17", u"Text14", u"Text18", u"Text19",
};

} // namespace

QString CustomerWindowUnderTest::boxOf(int column) const
{
    // The add window names every box Text1 with an index, so column 3 gives "Text1(3)"; the other
    // window looks it up, so column 1 gives "Text16".
    return add ? QStringLiteral("Text1(%1)").arg(column) : u16(ManagementBoxes[column]);
}

QStringList validCustomer(const QString &name)
{
    // The last value is derived from name with MakeInitialsCode, so the stored code always matches
    // the stored name.
    return {name,
            QStringLiteral("010"),
            QStringLiteral("12345678"),
            QStringLiteral("长安街1号"),
            QStringLiteral("北京"),
            QStringLiteral("东城"),
            QStringLiteral("王五"),
            QStringLiteral("87654321"),
            QStringLiteral("13900000000"),
            QStringLiteral("1"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("2"),
            QStringLiteral("3"),
            QStringLiteral("a@b.cn"),
            QStringLiteral("老客户"),
            QStringLiteral("中国"),
            MakeInitialsCode(name)};
}

void CustomerFixture::storeCustomers(const QStringList &names)
{
    for (const QString &n : names)
        storeCustomer(validCustomer(n));
}

void CustomerFixture::storeCustomer(const QStringList &values)
{
    QVariantList v;
    for (const QString &s : values)
        v.append(s);
    // Values go into khb in list order, each as text.
    insert(QStringLiteral("khb"), v);
}

} // namespace prdx::test
