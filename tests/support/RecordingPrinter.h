#pragma once

#include "platform/PrintPage.h"
#include "platform/Printer.h"
#include "platform/PrinterOperations.h"
#include "platform/Services.h"

#include <QString>
#include <memory>
#include <vector>

namespace prdx {

// What one document received, for tests.
struct RecordedDocument
{
    std::vector<PrinterOperation> operations; // every operation that succeeded, in order
    bool opened = false;                      // a first operation was tried
    bool ended = false;                       // endDocument succeeded
    bool failed = false;                      // an operation failed: the document was aborted
    bool aborted = false; // the print action gave the document up (its pages failed or were stopped)
    QString name;         // the name the print action gave the document
    // Each page as the printer saw it: every text with the position, size
    // and weight in force when it was printed, and every line.
    std::vector<PageItems> pages() const;
    // Every item of every page, in order.
    PageItems items() const;
    int pageCount() const;
    int count(PrinterOp op) const;
};

// A printer that keeps every operation in order. It can be told to fail at
// its Nth operation (1 is the first), as a print system does. Like the real
// printer it refuses, at the end of the document, an item that cannot be on
// paper (RefusalOf).
class RecordingPrinter : public OperationPrinter
{
public:
    // failAtOperation: 0 never, -1 at endDocument, N at the Nth operation.
    explicit RecordingPrinter(int failAtOperation = 0);

    // Shared, so that it outlives the printer that the print action dropped.
    std::shared_ptr<const RecordedDocument> document() const { return m_document; }
    void abort() override;
    void setDocumentName(const QString &name) override { m_document->name = name; }

private:
    Status take(PrinterOperation operation) override;

    std::shared_ptr<RecordedDocument> m_document = std::make_shared<RecordedDocument>();
    int m_failAt = 0;
    int m_attempts = 0;
};

// Hands out recording printers and keeps what each of them received.
class RecordingPrinterFactory : public PrinterFactory
{
public:
    std::unique_ptr<Printer> create() override;

    // The next printer created fails at its Nth operation (0: never).
    void failAt(int operation) { m_failAt = operation; }
    // The next printer created fails when the document is ended.
    void failAtEnd() { m_failAt = -1; }

    // The documents opened so far (a printer that received no operation
    // opened none), oldest first.
    std::vector<RecordedDocument> documents() const;
    // The most recent document; empty when none was opened.
    RecordedDocument lastDocument() const;
    int createdCount() const { return static_cast<int>(m_printers.size()); }
    void clear() { m_printers.clear(); }

private:
    std::vector<std::shared_ptr<const RecordedDocument>> m_printers;
    int m_failAt = 0;
};

// Hands out recording printers that, like the real printer without a default
// printer, have `notice` (where the PDF went) to tell once their document has
// ended, and nothing before.
class NoticePrinterFactory : public PrinterFactory
{
public:
    explicit NoticePrinterFactory(QString notice)
        : m_notice(std::move(notice))
    {
    }
    std::unique_ptr<Printer> create() override;

private:
    QString m_notice;
};

} // namespace prdx
