#pragma once

#include <QStringList>

namespace prdx::test {

// Ways a workbook reader child can go wrong, for tests of the program's side.
enum class ReaderFault
{
    Crash,        // dies of a signal midway
    Hang,         // never answers
    Garbage,      // ends well but writes nonsense
    CutShort,     // a row, then nothing
    FailsQuietly, // exits with a failure code, having written a whole answer
};

// The child's arguments that make it misbehave so (for XlsReaderLimits::testArguments).
QStringList faultyReaderArguments(ReaderFault fault);

// When argv asks for a faulty child: behaves so and returns its exit code.
// Otherwise returns -1.
int RunFaultyReaderChild(int argc, char **argv);

} // namespace prdx::test
