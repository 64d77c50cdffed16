/*
 * Prints one form-four page: takes a printer from the services' factory, plays the page on it,
 * then ends the document.
 */
#include "orders/form4/Form4Print.h"

#include "platform/Printer.h"
#include "platform/Services.h"

namespace prdx {

Status PrintFormFourPage(const PageItems &page)
{
    PrinterFactory *factory = services().printers;
    std::unique_ptr<Printer> printer = factory ? factory->create() : nullptr;
    if (!printer)
        return Status::failure(QStringLiteral("没有可用的打印机。"));
    // A page that fails returns before endDocument is reached.
    if (Status s = PlayPage(*printer, page); !s)
        return s;
    return printer->endDocument();
}

} // namespace prdx
