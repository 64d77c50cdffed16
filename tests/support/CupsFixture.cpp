#include "support/CupsFixture.h"

#include "platform/ProgramFolder.h"

#include <QDir>

namespace prdx::test {

void CupsFixture::SetUp()
{
    AppFixture::SetUp();
    cups = std::make_unique<PrivateCups>(folder());
    ASSERT_TRUE(cups->failure().isEmpty()) << cups->failure().toStdString();
    services().printers = &realPrinters;
}

void CupsFixture::TearDown()
{
    cups.reset();
    AppFixture::TearDown();
}

QStringList CupsFixture::printsFolderFiles() const
{
    return QDir(path(QString::fromLatin1(PrintsFolder))).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace prdx::test
