#pragma once

#include "platform/Services.h"
#include "platform/ui/QtPrinter.h"
#include "support/AppFixture.h"
#include "support/PrivateCups.h"

#include <QStringList>
#include <memory>

namespace prdx::test {

// A test whose print actions go to the real printer: a private CUPS server
// (PrivateCups) with its paused default queue, reached through the
// program's own printers (QtPrinterFactory).
class CupsFixture : public AppFixture
{
public:
    void SetUp() override;
    void TearDown() override;

    // The files in prints/, hidden ones included: where a document waits
    // before it goes to the printer.
    QStringList printsFolderFiles() const;

    std::unique_ptr<PrivateCups> cups;
    QtPrinterFactory realPrinters;
};

// The program's printers, but the print server ends once the printer has
// been chosen, before the document is handed over.
class ServerGoneAfterChoosing : public PrinterFactory
{
public:
    explicit ServerGoneAfterChoosing(PrivateCups &cups)
        : m_cups(cups)
    {
    }
    std::unique_ptr<Printer> create() override
    {
        std::unique_ptr<Printer> chosen = m_real.create();
        m_cups.stop();
        return chosen;
    }

private:
    PrivateCups &m_cups;
    QtPrinterFactory m_real;
};

} // namespace prdx::test
