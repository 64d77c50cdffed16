/*
 * Lets the test binary stand in for the workbook reader child. faultyReaderArguments builds an
 * argv of the flag and the fault's number, and RunFaultyReaderChild, given that argv, writes to
 * stdout and ends in the chosen way, or returns -1 so the caller goes on as usual.
 */
#include "support/ReaderChildFaults.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace prdx::test {

namespace {

constexpr char Flag[] = "--prdx-test-faulty-reader";

void say(const std::string &bytes)
{
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    (void)n;
}

// A whole, well-formed answer of one row of one cell, as the real reader writes it.
std::string oneRow()
{
    return std::string("PRDXXLS1") + "R" + std::string("\1\0\0\0", 4) + std::string("\1\0", 2) +
           std::string("\1\0\0\0", 4) + "x" + "E" + std::string("\1\0\0\0", 4);
}

} // namespace

QStringList faultyReaderArguments(ReaderFault fault)
{
    return {QString::fromLatin1(Flag), QString::number(int(fault))};
}

int RunFaultyReaderChild(int argc, char **argv)
{
    // Only exactly the flag followed by one number counts as this child's argv.
    if (argc != 3 || std::strcmp(argv[1], Flag) != 0)
        return -1;
    switch (ReaderFault(std::atoi(argv[2]))) {
    case ReaderFault::Crash: {
        // A zero core limit keeps the deliberate crash from leaving a core file behind.
        struct rlimit none
        {};
        ::setrlimit(RLIMIT_CORE, &none);
        say("PRDXXLS1R");
        std::raise(SIGSEGV);
        return 1;
    }
    case ReaderFault::Hang:
        for (;;)
            ::pause();
    case ReaderFault::Garbage:
        say("PRDXXLS1Q\xFF\xFF\xFF\xFF nonsense");
        return 0;
    case ReaderFault::CutShort: {
        const std::string whole = oneRow();
        // The last five bytes are dropped, so the answer stops short of its end.
        say(whole.substr(0, whole.size() - 5));
        return 0;
    }
    case ReaderFault::FailsQuietly:
        say(oneRow());
        return 1;
    }
    return 2;
}

} // namespace prdx::test
